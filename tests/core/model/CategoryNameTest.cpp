#include "model/Category.h"

#include <gtest/gtest.h>

namespace {

Category category(QMap<QString, QString> names, std::optional<QString> presetID = std::nullopt)
{
    Category c;
    c.id = "cat_1";
    c.kind = "expense";
    c.names = std::move(names);
    c.symbol = "pencil";
    c.presetID = std::move(presetID);
    return c;
}

TEST(CategoryNameTest, NameFollowsTheResolvedLocaleThenFallbacks)
{
    const Category chineseEnglish = category({ { "zh-CN", "A" }, { "en-US", "B" } });
    const Category vietIndo = category({ { "vi-VN", "V" }, { "id-ID", "I" } });
    const Category unnamed = category({});
    // Names left as the catalog made them: the English name comes from the catalog.
    const Category fromPreset = category({ { "zh-CN", "办公文具" },
                                           { "id-ID", "Alat tulis kantor" },
                                           { "vi-VN", "Văn phòng phẩm" } },
                                         "stationery");
    // Edited names: the catalog no longer speaks for the category.
    const Category editedPreset
        = category({ { "zh-CN", "文具" }, { "id-ID", "Alat tulis kantor" } }, "stationery");
    // Keys outside the four, one of them beyond U+FFFF: the smallest by code point wins.
    const Category oddKeys = category({ { QString::fromUtf8("\xf0\x9f\x98\x80"), "emoji" },
                                        { QString::fromUtf8("\xef\xbc\xa1"), "fullwidth" } });

    struct Case
    {
        const Category *category;
        const char *locale;
        const char *name;
    };
    const Case cases[] = {
        { &chineseEnglish, "en-US", "B" },
        { &chineseEnglish, "en-GB", "B" },
        { &chineseEnglish, "en", "B" },
        { &chineseEnglish, "id-ID", "A" },
        { &chineseEnglish, "fr-FR", "A" },
        { &vietIndo, "zh-CN", "I" },
        { &vietIndo, "en-US", "I" },
        { &vietIndo, "vi", "V" },
        { &unnamed, "en-US", "expense" },
        { &unnamed, "zh-CN", "expense" },
        { &fromPreset, "en-US", "Office stationery" },
        { &fromPreset, "de-DE", "办公文具" },
        { &editedPreset, "en-AU", "文具" },
        { &oddKeys, "zh-CN", "fullwidth" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.category->name(c.locale), QString::fromUtf8(c.name)) << c.locale;
}

} // namespace
