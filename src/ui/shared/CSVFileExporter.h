#pragma once

#include "shared/DividendCSVDocument.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Offers a CSV document for saving: a save dialog proposing a file name, then a whole-or-nothing
// write. The chooser is replaceable so tests and the gallery need no dialog.
class CSVFileExporter
{
public:
    // Gets the parent, the dialog title and the proposed name; gives the chosen path, or none
    // when the user cancelled.
    using Chooser = std::function<std::optional<QString>(QWidget *parent, const QString &title,
                                                         const QString &proposedName)>;

    enum class Outcome { saved, cancelled, failed };

    explicit CSVFileExporter(Chooser chooser = {});

    // `proposedName` without extension ("capital" proposes "capital.csv").
    Outcome save(QWidget *parent, const QString &title, const QString &proposedName,
                 const DividendCSVDocument &document) const;

    // Only the choice of a path, with the name proposed as given.
    [[nodiscard]] std::optional<QString> choose(QWidget *parent, const QString &title,
                                                const QString &proposedName) const;

    // The platform's save dialog, filtered to CSV files.
    [[nodiscard]] static std::optional<QString> systemChooser(QWidget *parent, const QString &title,
                                                              const QString &proposedName);

private:
    Chooser m_chooser;
};
