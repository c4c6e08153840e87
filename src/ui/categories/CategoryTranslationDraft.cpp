/*
 * Holds a category's names from the opening of its form until they are sent. make fixes which
 * languages can be edited and which one is the main one; setName writes only to those and
 * serializedNames cleans only those, so names in other languages pass through untouched.
 */
#include "categories/CategoryTranslationDraft.h"

#include "language/AppLanguage.h"
#include "rules/ShownName.h"

CategoryTranslationDraft CategoryTranslationDraft::make(const QMap<QString, QString> &names,
                                                        const QStringList &enabledLocales,
                                                        const QString &appLocale)
{
    CategoryTranslationDraft draft;
    // Walking the supported list instead of the caller's gives a fixed order and drops duplicates:
    // { en-US, fr-FR, zh-CN } becomes { zh-CN, en-US }.
    for (const QString &locale : AppLanguage::supportedLocales()) {
        if (enabledLocales.contains(locale))
            draft.enabledLocales.append(locale);
    }
    // Without this fallback, first() below would be called on an empty list.
    if (draft.enabledLocales.isEmpty())
        draft.enabledLocales = { AppLanguage::kChinese };
    const QString resolved = AppLanguage::locale(appLocale);
    draft.primaryLocale
        = draft.enabledLocales.contains(resolved) ? resolved : draft.enabledLocales.first();
    draft.names = names;
    return draft;
}

void CategoryTranslationDraft::setName(const QString &locale, const QString &text)
{
    if (enabledLocales.contains(locale))
        names.insert(locale, text);
}

QMap<QString, QString> CategoryTranslationDraft::serializedNames() const
{
    QMap<QString, QString> result = names;
    for (const QString &locale : enabledLocales) {
        if (!result.contains(locale))
            continue;
        const QString trimmed = ShownName::trimmed(result.value(locale));
        // A name nobody can see counts as none, like a name of spaces.
        if (ShownName::isBlank(trimmed))
            result.remove(locale);
        else
            result.insert(locale, trimmed);
    }
    return result;
}
