/*
 * Builds name maps in three languages and picks the name to show for a locale; presets and icons
 * both name themselves through pick(), with their id as the last resort.
 */
#include "catalog/CatalogNames.h"

#include "catalog/EnterpriseCategoryIcon.h"
#include "catalog/EnterpriseCategoryPreset.h"
#include "language/AppLanguage.h"

namespace CatalogNames {

QMap<QString, QString> names(const char *zh, const char *id, const char *vi)
{
    return { { kChinese, QString::fromUtf8(zh) },
             { kIndonesian, QString::fromUtf8(id) },
             { kVietnamese, QString::fromUtf8(vi) } };
}

QString pick(const QMap<QString, QString> &names, const QString &locale, const QString &fallback)
{
    const auto resolved = names.constFind(AppLanguage::locale(locale));
    // An entry that exists is returned even when its text is empty; a missing key alone moves on
    // to Chinese.
    if (resolved != names.cend())
        return *resolved;
    const auto chinese = names.constFind(kChinese);
    if (chinese != names.cend())
        return *chinese;
    return fallback;
}

} // namespace CatalogNames

QString EnterpriseCategoryPreset::name(const QString &locale) const
{
    return CatalogNames::pick(names, locale, id);
}

QString EnterpriseCategoryIcon::name(const QString &locale) const
{
    return CatalogNames::pick(names, locale, id);
}
