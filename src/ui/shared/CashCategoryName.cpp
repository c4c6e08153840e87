/*
 * Turns a category key into a label by trying three sources in turn: the reserved keys, the given
 * category list, then the uncategorized word. Reserved keys take their words from ReportCopy,
 * while the fallback comes from L.
 */
#include "shared/CashCategoryName.h"

#include "foundation/L.h"
#include "rules/CategoryDirectory.h"
#include "shared/ReportCopy.h"

#include <algorithm>

QString cashCategoryName(const std::optional<QString> &categoryID,
                         const QList<Category> &categories, const QString &locale)
{
    // Whole keys only: a company category that happens to carry a reserved key is still named
    // by the report word, and "__cash_" alone reserves nothing.
    static const QHash<QString, QString> reserved{
        { QStringLiteral("__cash_distribution"), QStringLiteral("distribution") },
        { QStringLiteral("__cash_capitalContribution"), QStringLiteral("capitalContribution") },
        { QStringLiteral("__cash_transfer"), QStringLiteral("transfer") },
        { QStringLiteral("__cash_exchange"), QStringLiteral("exchange") },
        { QStringLiteral("__cash_refund"), QStringLiteral("historicalRefund") },
        { QStringLiteral("__cash_other"), QStringLiteral("other") },
    };
    const QString uncategorized = QStringLiteral("uncategorized");
    if (!categoryID)
        return L{ locale }(uncategorized);
    // Tested before the list, so a reserved key wins over a category with the same id.
    // "__cash_refund", for example, gives the report word "historicalRefund".
    if (const auto word = reserved.constFind(*categoryID); word != reserved.cend())
        return ReportCopy::text(*word, locale);
    const auto found = std::find_if(categories.cbegin(), categories.cend(),
                                    [&](const Category &c) { return c.id == *categoryID; });
    // The end test must come first, as `found` can't be read when nothing matched.
    if (found == categories.cend() || found->names.isEmpty())
        return L{ locale }(uncategorized);
    // The directory gets the whole list, not just the match, to build the path name.
    return CategoryDirectory(categories).pathName(*found, locale);
}
