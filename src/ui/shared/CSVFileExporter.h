#pragma once

#include "shared/DividendCSVDocument.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Offers a CSV document for saving: a save dialog proposing a file name, then a whole-or-nothing
// write. The dialog runs no event loop of its own: the answer comes later, and never when the
// parent went first. The chooser is replaceable so tests and the gallery need no dialog.
class CSVFileExporter
{
public:
    // The chosen path, or none when the user cancelled.
    using Answer = std::function<void(const std::optional<QString> &path)>;
    // Gets the parent, the dialog title and the proposed name; answers once, now or later.
    using Chooser = std::function<void(QWidget *parent, const QString &title,
                                       const QString &proposedName, Answer answer)>;
    // A chooser that answers at once with what it returns (tests and the gallery).
    using ImmediateChooser = std::function<std::optional<QString>(
        QWidget *parent, const QString &title, const QString &proposedName)>;

    enum class Outcome { saved, cancelled, failed };

    explicit CSVFileExporter(Chooser chooser = {});
    explicit CSVFileExporter(ImmediateChooser chooser);

    // `proposedName` without extension ("capital" proposes "capital.csv"). `done` hears the
    // outcome once the user has answered.
    void save(QWidget *parent, const QString &title, const QString &proposedName,
              const DividendCSVDocument &document, std::function<void(Outcome)> done) const;

    // Only the choice of a path, with the name proposed as given.
    void choose(QWidget *parent, const QString &title, const QString &proposedName,
                Answer answer) const;

    // The platform's save dialog, filtered to CSV files.
    static void systemChooser(QWidget *parent, const QString &title, const QString &proposedName,
                              Answer answer);

private:
    Chooser m_chooser;
};
