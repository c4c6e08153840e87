#include "shared/CSVFileExporter.h"

#include <QFileDialog>

CSVFileExporter::CSVFileExporter(Chooser chooser)
    : m_chooser(chooser ? std::move(chooser) : Chooser(&CSVFileExporter::systemChooser))
{
}

CSVFileExporter::Outcome CSVFileExporter::save(QWidget *parent, const QString &title,
                                               const QString &proposedName,
                                               const DividendCSVDocument &document) const
{
    const std::optional<QString> path
        = m_chooser(parent, title, proposedName + QStringLiteral(".csv"));
    if (!path || path->isEmpty())
        return Outcome::cancelled;
    return document.writeTo(*path) ? Outcome::saved : Outcome::failed;
}

std::optional<QString> CSVFileExporter::choose(QWidget *parent, const QString &title,
                                               const QString &proposedName) const
{
    return m_chooser(parent, title, proposedName);
}

std::optional<QString> CSVFileExporter::systemChooser(QWidget *parent, const QString &title,
                                                      const QString &proposedName)
{
    const QString path
        = QFileDialog::getSaveFileName(parent, title, proposedName, QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
