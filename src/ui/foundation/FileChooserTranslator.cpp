#include "foundation/FileChooserTranslator.h"

#include "foundation/FileDialogCopy.h"
#include "language/AppLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>

#include <array>
#include <cstring>

namespace {

// Where the chooser's widgets ask for their texts: the dialog, its file model and the type names
// of its icon provider, the dialog's standard buttons, the file name field; and a spin box, whose
// menu adds its own entries to its field's. A text asked in any other context (an item view's, a
// message box's) is left to whoever else answers it.
constexpr std::array kContexts{
    "QFileDialog",    "QFileSystemModel", "QAbstractFileIconProvider", "QFileIconProvider",
    "QPlatformTheme", "QLineEdit",        "QAbstractSpinBox"
};

bool chooserContext(const char *context)
{
    if (!context)
        return false;
    for (const char *known : kContexts) {
        if (std::strcmp(context, known) == 0)
            return true;
    }
    return false;
}

} // namespace

FileChooserTranslator &FileChooserTranslator::instance()
{
    static FileChooserTranslator translator;
    return translator;
}

void FileChooserTranslator::speak(const QString &locale)
{
    FileChooserTranslator &translator = instance();
    translator.setLocale(locale);
    // Installed on each application once; a test run or the gallery may make another.
    static QPointer<QCoreApplication> installedOn;
    if (QCoreApplication::instance() && installedOn != QCoreApplication::instance()) {
        installedOn = QCoreApplication::instance();
        QCoreApplication::installTranslator(&translator);
    }
}

void FileChooserTranslator::setLocale(const QString &locale)
{
    const QString language = AppLanguage::locale(locale);
    {
        QReadLocker reading(&m_lock);
        if (language == m_locale)
            return;
    }
    std::unique_ptr<QTranslator> qt;
    if (language != AppLanguage::kEnglish) {
        qt = std::make_unique<QTranslator>();
        if (!qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            qt.reset();
    }
    QWriteLocker writing(&m_lock);
    m_locale = language;
    m_qt = std::move(qt);
}

QString FileChooserTranslator::translate(const char *context, const char *sourceText,
                                         const char *disambiguation, int n) const
{
    if (!chooserContext(context) || !sourceText)
        return {};
    QReadLocker reading(&m_lock);
    // Only what the table lists: Qt's translation of anything else (a key sequence such as
    // "Alt+Left") would need its other contexts too.
    const std::optional<QString> own
        = FileDialogCopy::find(QString::fromUtf8(sourceText), m_locale);
    if (!own)
        return {};
    if (m_qt) {
        QString qt = m_qt->translate(context, sourceText, disambiguation, n);
        if (!qt.isEmpty())
            return qt;
    }
    return *own;
}
