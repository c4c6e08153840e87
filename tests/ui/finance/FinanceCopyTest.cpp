/*
 * Checks the finance wording table two ways: by walking its rows for blank texts, and by looking
 * up keys with a locale to see which language and which fallback come back. The lookups also reach
 * keys kept outside the finance table.
 */
#include "shared/FinanceCopy.h"

#include <gtest/gtest.h>

TEST(FinanceCopyTest, EveryRowHasFourTexts)
{
    const WordTable &table = FinanceCopy::table();
    // An exact count, so adding or dropping a row fails here until the number is changed with it.
    EXPECT_EQ(table.rows().size(), 112);
    for (auto it = table.rows().cbegin(); it != table.rows().cend(); ++it) {
        const LocalizedText &t = it.value();
        for (const char *text : { t.zh, t.id, t.vi, t.en })
            EXPECT_TRUE(text && *text) << it.key().toStdString();
    }
}

TEST(FinanceCopyTest, TheColumnFollowsTheLocalePrefixAndMissingKeysFallThrough)
{
    struct Case
    {
        const char *key;
        const char *locale;
        const char *expected;
    };
    // The prefix is case-sensitive: "EN-us" gets the Chinese text, as do "fr-FR" and an empty
    // locale. A region is optional, since "vi" alone selects Vietnamese.
    const Case cases[] = {
        { "net", "en-US", "Surplus" },
        { "net", "fr-FR", "结余" },
        { "net", "id-ID", "Selisih" },
        { "net", "vi", "Chênh lệch" },
        { "noComparison", "vi-VN", "Chưa có số liệu so sánh" },
        { "noComparison", "en-GB", "No comparable data yet" },
        { "noComparison", "EN-us", "暂无可比数据" },
        { "noComparison", "", "暂无可比数据" },
        { "netReceipts", "en-US", "Income" },
        { "netReceipts", "zh-CN", "收入" },
        { "netReceipts", "id-ID", "Pemasukan" },
        { "netReceipts", "vi-VN", "Thu" },
        { "opening", "en-US", "Opening balances added this period" },
        // A key of the ledger table, and one of no table at all.
        { "summary", "en-US", "Summary" },
        { "visibleAccounts", "id-ID", "Semua akun yang dapat dilihat" },
        { "noSuchKeyAnywhere", "en-US", "Unnamed item" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FinanceCopy::text(QString::fromUtf8(c.key), QString::fromUtf8(c.locale)),
                  QString::fromUtf8(c.expected))
            << c.key << " " << c.locale;
    }
    EXPECT_EQ(FinanceCopy::text("globalRules", "vi-VN"), FinanceCopy::text("rules", "vi-VN"));
}
