/*
 * Rewrites the size, type and date cells of a file list in a chosen locale. Painting comes in
 * through initStyleOption(), which asks text() for every column but the name. widestTexts() runs
 * sample values through the same formatters, so the widths it leads to match what is painted.
 */
#include "foundation/FileDetailDelegate.h"

#include "foundation/FileDialogCopy.h"

#include <QFileSystemModel>

namespace {

// The file model's columns, in Qt's order.
enum Column { sizeColumn = 1, typeColumn = 2, dateColumn = 3 };

} // namespace

FileDetailDelegate::FileDetailDelegate(const QString &locale, QObject *parent)
    : QStyledItemDelegate(parent), m_localeName(locale), m_locale(locale)
{
}

QString FileDetailDelegate::text(const QModelIndex &index) const
{
    // Over another model, a proxy included, the cast gives null and the cell keeps that model's
    // own text.
    const auto *files = qobject_cast<const QFileSystemModel *>(index.model());
    if (!files)
        return index.data().toString();
    const bool file = !files->isDir(index);
    if (index.column() == sizeColumn && file)
        return m_locale.formattedDataSize(files->size(index));
    if (index.column() == typeColumn && file) {
        const QString suffix = files->fileInfo(index).suffix();
        // `notes.csv` gives "CSV File" in English; without a suffix "%1 File" would leave a gap,
        // so the plain word is used.
        if (suffix.isEmpty())
            return FileDialogCopy::find(QStringLiteral("File"), m_localeName).value_or(QString());
        return typeText(suffix.toUpper());
    }
    if (index.column() == dateColumn)
        return m_locale.toString(files->lastModified(index), QLocale::ShortFormat);
    return index.data().toString();
}

QString FileDetailDelegate::typeText(const QString &suffix) const
{
    return FileDialogCopy::find(QStringLiteral("%1 File"), m_localeName)
        .value_or(QString())
        .arg(suffix);
}

QStringList FileDetailDelegate::widestTexts(int column) const
{
    switch (column) {
    // 1023 stays in bytes; 1023 * 1024 + 1000 is 1048552, just short of 1 MiB, and prints as
    // 1023.98 KiB.
    case sizeColumn:
        // The longest numbers before a unit changes, in bytes and in the larger units.
        return { m_locale.formattedDataSize(1023), m_locale.formattedDataSize(1023 * 1024 + 1000) };
    case typeColumn:
        return { typeText(QStringLiteral("JPEG")) };
    case dateColumn: {
        // Two-digit days, months and hours, morning and evening.
        const QDate day(2026, 12, 28);
        return { m_locale.toString(QDateTime(day, QTime(10, 58)), QLocale::ShortFormat),
                 m_locale.toString(QDateTime(day, QTime(23, 58)), QLocale::ShortFormat) };
    }
    default:
        return {};
    }
}

void FileDetailDelegate::initStyleOption(QStyleOptionViewItem *option,
                                         const QModelIndex &index) const
{
    // The base class fills the option from the model, so it has to run before the text is
    // replaced.
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() != 0)
        option->text = text(index);
}
