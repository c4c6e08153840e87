#include "language/AppLanguage.h"
#include "language/WordTable.h"

#include <gtest/gtest.h>

namespace {

TEST(AppLanguageTest, ResolveTakesTheFirstSupportedLanguageInListOrder)
{
    struct Case
    {
        QStringList list;
        QString expected;
    } cases[] = {
        { {}, "zh-CN" },
        { { "fr-FR", "de" }, "zh-CN" },
        { { "", "-", "" }, "zh-CN" },
        { { "fr-FR", "en-GB", "id" }, "en-US" },
        { { "en-GB" }, "en-US" },
        { { "id" }, "id-ID" },
        { { "vi-VN" }, "vi-VN" },
        { { "zh-Hant-TW" }, "zh-CN" },
        { { "zh_HK" }, "zh-CN" },
        { { "ZH" }, "zh-CN" },
        { { "EN" }, "en-US" },
        { { "en_GB" }, "en-US" },
        { { "in-ID" }, "zh-CN" },
        { { "english" }, "zh-CN" },
        { { "-en" }, "en-US" },
        { { "fr", "vi_VN", "en" }, "vi-VN" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppLanguage::resolve(c.list), c.expected) << c.list.join(',').toStdString();
}

TEST(AppLanguageTest, ResourceCodes)
{
    EXPECT_EQ(AppLanguage::resourceCode("en-GB"), "en");
    EXPECT_EQ(AppLanguage::resourceCode("vi-VN"), "vi");
    EXPECT_EQ(AppLanguage::resourceCode("id"), "id");
    EXPECT_EQ(AppLanguage::resourceCode("fr-FR"), "zh-Hans");
    EXPECT_EQ(AppLanguage::resourceCode("zh-CN"), "zh-Hans");
    EXPECT_EQ(AppLanguage::supportedLocales(),
              (QStringList{ "zh-CN", "en-US", "id-ID", "vi-VN" }));
}

TEST(WordTableTest, PicksTheColumnByLocalePrefixAndReportsMissingKeys)
{
    const WordTable table{ { "save", { "保存", "Simpan", "Lưu", "Save" } } };
    EXPECT_EQ(table.find("save", "id-ID"), "Simpan");
    EXPECT_EQ(table.find("save", "vi"), QString::fromUtf8("Lưu"));
    EXPECT_EQ(table.find("save", "en-GB"), "Save");
    EXPECT_EQ(table.find("save", "fr-FR"), QString::fromUtf8("保存"));
    EXPECT_EQ(table.find("save", ""), QString::fromUtf8("保存"));
    EXPECT_FALSE(table.find("other", "en-US"));
    EXPECT_EQ(table.textOrKey("other", "en-US"), "other");
}

} // namespace
