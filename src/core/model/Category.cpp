/*
 * Finds a category's display name through a chain of fallbacks, each tried only when the ones
 * before gave nothing.
 */
#include "model/Category.h"

#include "catalog/EnterpriseCategoryCatalog.h"
#include "language/AppLanguage.h"
#include "language/CodePointOrder.h"

#include <algorithm>

QString Category::name(const QString &locale) const
{
    const QString resolved = AppLanguage::locale(locale);
    if (const auto it = names.constFind(resolved); it != names.cend())
        return *it;
    if (resolved == AppLanguage::kEnglish) {
        if (auto english = EnterpriseCategoryCatalog::englishName(*this))
            return *english;
    }
    if (const auto it = names.constFind(AppLanguage::kChinese); it != names.cend())
        return *it;
    if (names.isEmpty())
        return kind;
    auto smallest = names.cbegin();
    // QMap sorts its keys by UTF-16 units, which can differ from code point order, so the first
    // key need not be the smallest.
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (codePointLess(it.key(), smallest.key()))
            smallest = it;
    }
    return smallest.value();
}
