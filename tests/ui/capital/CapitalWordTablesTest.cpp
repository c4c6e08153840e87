/*
 * Pins how the capital pages look up their words: the locale picks the column, an unknown key
 * comes back as itself, and some keys give the same text as the dividend pages.
 */
#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"

#include <gtest/gtest.h>

TEST(CapitalWordTablesTest, ColumnByLocalePrefixAndFallThrough)
{
    struct Case
    {
        const char *locale;
        // "en" and "en-US" both read English, while an empty, unlisted or upper-case locale such
        // as "EN-US" falls through to Chinese.
        const char *title;
    } cases[] = { { "en-US", "Capital" }, { "en", "Capital" }, { "id-ID", "Modal" },
                  { "vi", "Vốn" },        { "zh-CN", "资本" }, { "", "资本" },
                  { "EN-US", "资本" },    { "fr-FR", "资本" } };
    for (const Case &c : cases)
        EXPECT_EQ(CapitalCopy::text("title", QLatin1String(c.locale)), QString::fromUtf8(c.title))
            << c.locale;

    // The exact sizes mean that adding or removing a row has to be matched here.
    EXPECT_EQ(CapitalCopy::table().rows().size(), 92);
    EXPECT_EQ(CapitalAnalysisCopy::table().rows().size(), 13);
    EXPECT_EQ(CapitalCopy::text("nope", "en-US"), QStringLiteral("nope"));
    EXPECT_EQ(CapitalAnalysisCopy::text("nope", "vi-VN"), QStringLiteral("nope"));
    EXPECT_EQ(CapitalAnalysisCopy::text("notSet", "en-US"), QStringLiteral("Not set"));
    // Both tables hold this key with different texts, so a lookup that went to the wrong one would
    // show.
    EXPECT_EQ(CapitalAnalysisCopy::text("contributionHint", "en-US"),
              QStringLiteral("Recorded contributions and ownership percentages are maintained "
                             "separately; ownership is not inferred from amounts."));
    EXPECT_EQ(CapitalCopy::text("contributionHint", "en-US"),
              QStringLiteral("Record funds actually contributed to the company by shareholders "
                             "or partners."));
}

TEST(CapitalWordTablesTest, WordsSharedWithTheDividendPagesReadTheDividendTexts)
{
    for (const char *key : { "allocationPeriod", "entitlement", "visibilityHint", "currency",
                             "amount", "account", "receipt" }) {
        for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" })
            EXPECT_EQ(CapitalCopy::text(key, QLatin1String(locale)),
                      DividendsCopy::text(key, QLatin1String(locale)))
                << key << ' ' << locale;
    }
    // Two lookups that both returned the bare key would agree in the loop above, so two real texts
    // are checked as well.
    EXPECT_EQ(CapitalCopy::text("account", "en-US"), QStringLiteral("Fund account"));
    EXPECT_EQ(CapitalCopy::text("receipt", "vi"), QStringLiteral("Chứng từ"));
}
