#include "model/Category.h"

#include "catalog/EnterpriseCategoryCatalog.h"
#include "language/AppLanguage.h"

#include <algorithm>

namespace {

// QString's own order compares UTF-16 code units, which puts characters past U+FFFF before
// U+E000..U+FFFF; the fallback name is chosen by code points.
bool codePointLess(const QString &a, const QString &b)
{
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    return std::lexicographical_compare(left.cbegin(), left.cend(), right.cbegin(), right.cend());
}

} // namespace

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
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (codePointLess(it.key(), smallest.key()))
            smallest = it;
    }
    return smallest.value();
}
