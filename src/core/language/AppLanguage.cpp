/*
 * Reduces language identifiers in various spellings to one of the four locale constants. resolve()
 * holds the matching rule, and the other lookups build on it. A further language needs a branch
 * both there and in resourceCode(), which otherwise falls through to the Chinese folder.
 */
#include "language/AppLanguage.h"

#include <QLocale>

namespace AppLanguage {

const QStringList &supportedLocales()
{
    static const QStringList locales{ kChinese, kEnglish, kIndonesian, kVietnamese };
    return locales;
}

QString resolve(const QStringList &preferredLocalizations)
{
    for (const QString &identifier : preferredLocalizations) {
        QString text = identifier;
        text.replace(QLatin1Char('_'), QLatin1Char('-'));
        // "zh_Hans_CN" becomes "zh", "hans", "cn", and the first piece decides. An empty
        // identifier leaves no pieces and the next one is tried.
        const QStringList pieces = text.toLower().split(QLatin1Char('-'), Qt::SkipEmptyParts);
        if (pieces.isEmpty())
            continue;
        const QString &language = pieces.first();
        if (language == QLatin1String("zh"))
            return kChinese;
        if (language == QLatin1String("en"))
            return kEnglish;
        if (language == QLatin1String("id"))
            return kIndonesian;
        if (language == QLatin1String("vi"))
            return kVietnamese;
    }
    return kChinese;
}

QString locale(const QString &identifier)
{
    // Every text lookup asks this of the interface locale, nearly always the same one: the last
    // answer is kept.
    thread_local QString lastIdentifier;
    thread_local QString lastLocale;
    // The null test marks a thread's first call; without it, an empty identifier would equal the
    // initial lastIdentifier and return a null text.
    if (lastLocale.isNull() || identifier != lastIdentifier) {
        lastLocale = resolve(QStringList{ identifier });
        lastIdentifier = identifier;
    }
    return lastLocale;
}

QString runningLocale()
{
    return resolve(QLocale::system().uiLanguages());
}

QString resourceCode(const QString &identifier)
{
    const QString resolved = locale(identifier);
    if (resolved == kEnglish)
        return QStringLiteral("en");
    if (resolved == kIndonesian)
        return QStringLiteral("id");
    if (resolved == kVietnamese)
        return QStringLiteral("vi");
    return QStringLiteral("zh-Hans");
}

} // namespace AppLanguage
