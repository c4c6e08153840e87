#pragma once

#include <QLocale>
#include <QStyledItemDelegate>

// The cells of the chooser's detail list in the chooser's language. Qt's file model writes a
// file's size and date in the desktop's language (QLocale::system()) and names its type from the
// MIME database in the default locale's, which is English ("4 bytes", "16 Dec 2026", "CSV
// document") wherever the desktop's language is not the interface's. Here the size and the date
// are written by the interface locale and a file's type is "<EXTENSION> file" in its words; a
// folder's type stays the model's, which Qt asks the chooser's translator for.
class FileDetailDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    FileDetailDelegate(const QString &locale, QObject *parent);

    // What the cell at `index` shows.
    [[nodiscard]] QString text(const QModelIndex &index) const;
    // Texts as wide as the widest a column after the name shows for a file: a size, a type, a
    // date and time; for sizing the list before its folder is read.
    [[nodiscard]] QStringList widestTexts(int column) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // Qt's "%1 File" in the chooser's language, for a file of `suffix`.
    [[nodiscard]] QString typeText(const QString &suffix) const;

    QString m_localeName;
    QLocale m_locale;
};
