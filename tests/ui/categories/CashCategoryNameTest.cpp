/*
 * Checks the name shown for a cash category id. Reserved ids read a fixed report word in the
 * viewer's language, other ids are looked up among the company's categories, and whatever finds no
 * name reads as uncategorized.
 */
#include "shared/CashCategoryName.h"

#include <gtest/gtest.h>

namespace {

Category namedCategory(const char *id, QMap<QString, QString> names)
{
    Category category;
    category.id = QString::fromLatin1(id);
    category.kind = QStringLiteral("expense");
    category.names = std::move(names);
    return category;
}

} // namespace

TEST(CashCategoryNameTest, ReservedKeysCategoriesAndEverythingElse)
{
    // The list holds the awkward cases on purpose: two categories share the id "rent", where the
    // first one wins, "blank" has no name in any language, and the last one carries a reserved id.
    const QList<Category> categories{
        namedCategory("rent", { { "zh-CN", "房租" }, { "en-US", "Rent" } }),
        namedCategory("rent", { { "en-US", "Second rent" } }),
        namedCategory("blank", {}),
        namedCategory("__cash_transfer", { { "en-US", "A company category" } }),
    };
    struct Case
    {
        // No id, the bare prefix "__cash_", an unknown word after it such as "__cash_gift", and an
        // id missing from the list, "deleted", all end as uncategorized.
        std::optional<QString> id;
        const char *locale;
        const char *expected;
    };
    const Case cases[] = {
        { std::nullopt, "en-US", "Uncategorized" },
        { QStringLiteral("__cash_refund"), "en-US", "Historical refund adjustment" },
        { QStringLiteral("__cash_other"), "en-US", "Other fund movements" },
        { QStringLiteral("__cash_distribution"), "en-US", "Dividend advances, payments & returns" },
        { QStringLiteral("__cash_capitalContribution"), "zh-CN", "股东出资" },
        { QStringLiteral("__cash_exchange"), "vi-VN", "Biến động đổi tiền" },
        // A company category that carries a reserved key is still named by the report word.
        { QStringLiteral("__cash_transfer"), "en-US", "Internal transfers" },
        { QStringLiteral("__cash_"), "en-US", "Uncategorized" },
        { QStringLiteral("__cash_gift"), "id-ID", "Tanpa kategori" },
        { QStringLiteral("blank"), "en-US", "Uncategorized" },
        { QStringLiteral("deleted"), "zh-CN", "未分类" },
        { QStringLiteral("rent"), "en-US", "Rent" },
        { QStringLiteral("rent"), "zh-CN", "房租" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cashCategoryName(c.id, categories, QString::fromLatin1(c.locale)),
                  QString::fromUtf8(c.expected))
            << c.id.value_or("(none)").toStdString() << " " << c.locale;
    }
}
