#pragma once

#include "shared/DividendCSVDocument.h"

#include <QString>

#include <functional>
#include <optional>

class FileChooser;
class QWidget;

// Offers a CSV document for saving: a save dialog proposing a file name, then a whole-or-nothing
// write. The dialog runs no event loop of its own: the answer comes later, and never when the
// parent went first. The chooser is replaceable so tests and the gallery need no dialog.
class CSVFileExporter
{
public:
    // The chosen path, or none when the user cancelled; says whether the file is written there,
    // which is when the chooser remembers its folder.
    using Answer = std::function<bool(const std::optional<QString> &path)>;
    // Gets the parent, the dialog title, the proposed name and the locale of the chooser's own
    // words; answers once, now or later. Returns the choice while it is still open, for its page
    // to withdraw, or none when it has answered already.
    using Chooser = std::function<FileChooser *(QWidget *parent, const QString &title,
                                                const QString &proposedName, const QString &locale,
                                                Answer answer)>;
    // A chooser that answers at once with what it returns (tests and the gallery).
    using ImmediateChooser = std::function<std::optional<QString>(
        QWidget *parent, const QString &title, const QString &proposedName)>;

    enum class Outcome { saved, cancelled, failed };

    explicit CSVFileExporter(Chooser chooser = {});
    explicit CSVFileExporter(ImmediateChooser chooser);

    // `proposedName` without extension ("capital" proposes "capital.csv"). `done` hears the
    // outcome once the user has answered. Returns the choice while it is open: withdrawing it
    // closes the dialog, writes nothing and leaves `done` unheard.
    FileChooser *save(QWidget *parent, const QString &title, const QString &proposedName,
                      const QString &locale, const DividendCSVDocument &document,
                      std::function<void(Outcome)> done) const;

    // Only the choice of a path, with the name proposed as given.
    FileChooser *choose(QWidget *parent, const QString &title, const QString &proposedName,
                        const QString &locale, Answer answer) const;

    // The platform's save dialog, filtered to CSV files.
    static FileChooser *systemChooser(QWidget *parent, const QString &title,
                                      const QString &proposedName, const QString &locale,
                                      Answer answer);

private:
    Chooser m_chooser;
};
