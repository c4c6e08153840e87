/*
 * Checks the lookup of settings wording by key and locale, where the start of the locale picks the
 * language and the Chinese text serves when none matches.
 */
#include "shared/FinancialSettingsCopy.h"

#include <gtest/gtest.h>

namespace {

TEST(FinancialSettingsCopyTest, ColumnByCaseSensitivePrefixAndTheKeyWhenMissing)
{
    struct Case
    {
        const char *locale;
        const char *text;
    } cases[] = {
        { "zh-CN", "确认原请求结果" },
        { "id-ID", "Periksa hasil permintaan" },
        { "vi-VN", "Kiểm tra kết quả yêu cầu cũ" },
        { "en-US", "Check original request result" },
        { "en-GB", "Check original request result" },
        { "ID-ID", "确认原请求结果" },
        { "fr-FR", "确认原请求结果" },
        { "", "确认原请求结果" },
    };
    // "en-GB" gets English through its prefix, while "ID-ID" misses "id" because case counts and
    // falls back to Chinese.
    for (const Case &c : cases)
        EXPECT_EQ(FinancialSettingsCopy::text("retry", c.locale), QString::fromUtf8(c.text))
            << c.locale;
    // An unknown key comes back as it is, so a missing wording shows on screen instead of leaving
    // a gap.
    EXPECT_EQ(FinancialSettingsCopy::text("noSuchKey", "en-US"), "noSuchKey");
}

TEST(FinancialSettingsCopyTest, HoldsTheWorkspaceFramesSettingsWords)
{
    EXPECT_EQ(FinancialSettingsCopy::text("settings", "vi-VN"), QString::fromUtf8("Cài đặt"));
    EXPECT_EQ(FinancialSettingsCopy::text("notInitialized", "en-US"),
              "Start date not yet confirmed");
    EXPECT_EQ(FinancialSettingsCopy::text("setup", "id-ID"), "Mulai pembukuan");
}

} // namespace
