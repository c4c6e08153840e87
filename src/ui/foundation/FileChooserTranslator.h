#pragma once

#include <QReadWriteLock>
#include <QString>
#include <QTranslator>

#include <memory>

// Qt's file dialog in the interface language. Qt's widgets ask the application's translators for
// each text they show; this one answers for the texts the chooser shows (FileDialogCopy's rows,
// asked in the contexts of the dialog's widgets), first as Qt's own translation of its words has
// them (the Qt installation's qtbase_<language>.qm), then, where Qt ships none, as the word table
// has them. It is installed on the application once, by the first call, and stays: the window
// sets the interface language on it, and a chooser sets its own before its dialog is built, so a
// change of language sends no LanguageChange through every widget of the application. The file
// name field's menu is a QLineEdit's like every field's, so those speak the interface language
// too, and so do the entries a spin box (a date field) adds to its field's menu.
class FileChooserTranslator final : public QTranslator
{
public:
    // The chooser's texts are in the language of `locale` from now on, also those a dialog that
    // is up asks for again (column heads, menus). The first call installs the translator.
    static void speak(const QString &locale);

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    [[nodiscard]] bool isEmpty() const override { return false; }

private:
    FileChooserTranslator() = default;
    static FileChooserTranslator &instance();
    void setLocale(const QString &locale);

    // Qt asks for some texts from the file list's background thread (the type of a folder).
    mutable QReadWriteLock m_lock;
    QString m_locale;
    // Qt's own translation for m_locale; none for English or where the installation has none.
    std::unique_ptr<QTranslator> m_qt;
};
