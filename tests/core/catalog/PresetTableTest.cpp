/*
 * Locks the built-in table of 173 category presets: order, kinds, group sizes, unique ids, names
 * in four languages and shared symbols. Several tests address presets by their index, so an
 * insertion shifts the positions that follow and breaks them on purpose or not. The last test
 * leaves the table's contents aside and covers how a preset picks a name for a locale.
 */
#include "catalog/EnterpriseCategoryCatalog.h"
#include "support/InterfaceLocales.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using EnterpriseCategoryCatalog::presets;

TEST(PresetTableTest, HoldsTheKindsInTheirBlocks)
{
    ASSERT_EQ(presets().size(), 173);
    for (qsizetype i = 0; i < presets().size(); ++i) {
        // Income presets stand in two blocks, 66 to 80 (15 presets) and 161 to 172 (12 presets),
        // which gives the 27 of the income group. Expenses fill the places before and between
        // them, 66 + 80 = 146.
        const bool income = (i >= 66 && i <= 80) || i >= 161;
        EXPECT_EQ(presets()[i].kind, income ? "income" : "expense") << i;
        // Compares two truth values, so it works both ways: an income preset must be in the income
        // group, and no expense may be.
        EXPECT_EQ(presets()[i].group == "income", income) << i;
    }
    EXPECT_EQ(presets()[0].id, "goods");
    EXPECT_EQ(presets()[65].id, "other-expense");
    EXPECT_EQ(presets()[66].id, "sales-income");
    EXPECT_EQ(presets()[117].id, "signage");
    EXPECT_EQ(presets()[172].id, "subscription-income");
}

TEST(PresetTableTest, GroupsHoldTheirPresetCounts)
{
    const QList<QPair<QString, int>> expected{
        { "purchase", 15 },  { "office", 19 },    { "people", 17 },    { "premises", 18 },
        { "travel", 13 },    { "logistics", 16 }, { "marketing", 13 }, { "software", 14 },
        { "aftersales", 8 }, { "fees", 9 },       { "other", 4 },      { "income", 27 },
    };
    QMap<QString, int> counts;
    for (const EnterpriseCategoryPreset &preset : presets())
        ++counts[preset.group];
    // The loop below looks only at the groups listed, so this count is what reveals a preset in an
    // additional group.
    EXPECT_EQ(counts.size(), 12);
    for (const auto &[group, count] : expected)
        EXPECT_EQ(counts.value(group), count) << group.toStdString();
}

TEST(PresetTableTest, IdsAreUniqueAndEveryPresetHasFourNames)
{
    QSet<QString> ids;
    QSet<QString> symbols;
    for (const EnterpriseCategoryPreset &preset : presets()) {
        EXPECT_FALSE(ids.contains(preset.id)) << preset.id.toStdString();
        ids.insert(preset.id);
        symbols.insert(preset.symbol);
        EXPECT_EQ(preset.names.keys(), QStringList({ "en-US", "id-ID", "vi-VN", "zh-CN" }));
        for (const QString &locale : kInterfaceLocales)
            EXPECT_FALSE(preset.names.value(locale).trimmed().isEmpty())
                << preset.id.toStdString() << ' ' << locale.toStdString();
    }
    // Symbols, unlike ids, may repeat: the 173 presets share 98 of them.
    EXPECT_EQ(symbols.size(), 98);
}

TEST(PresetTableTest, NamesOfTellingPresets)
{
    // A null text leaves that language unchecked, as for "samples", where only the English name is
    // compared. The position is part of the check, so a preset that keeps its names but moves also
    // fails.
    struct Case
    {
        int position;
        const char *id;
        const char *zh;
        const char *idn;
        const char *vi;
        const char *en;
    } cases[] = {
        { 0, "goods", "商品采购", "Pembelian barang", "Mua hàng hóa", "Goods purchases" },
        { 2, "samples", nullptr, nullptr, nullptr, "Samples" },
        { 35, "aftersales-postage", "售后邮费补助", "Bantuan ongkir purnajual",
          "Hỗ trợ phí gửi sau bán hàng", "After-sales postage subsidy" },
        { 70, "tiktok-shop-settlement", "TikTok Shop结算款", "Pencairan TikTok Shop",
          "Khoản quyết toán TikTok Shop", "TikTok Shop settlement" },
        { 73, "website-settlement", "独立站结算款", "Pencairan toko online",
          "Khoản quyết toán cửa hàng trực tuyến", "Online store settlement" },
        { 117, "signage", "门店招牌", "Papan nama toko", "Biển hiệu cửa hàng", "Store signage" },
    };
    for (const Case &c : cases) {
        const EnterpriseCategoryPreset &preset = presets()[c.position];
        EXPECT_EQ(preset.id, c.id);
        const char *texts[] = { c.zh, c.idn, c.vi, c.en };
        // The texts are paired with kInterfaceLocales by index and must stay in its order.
        for (int i = 0; i < 4; ++i) {
            if (texts[i]) {
                EXPECT_EQ(preset.names.value(kInterfaceLocales[i]), QString::fromUtf8(texts[i]))
                    << c.id;
            }
        }
    }
}

TEST(PresetTableTest, SharedSymbols)
{
    int docText = 0;
    int shippingBox = 0;
    for (const EnterpriseCategoryPreset &preset : presets()) {
        // Adds 1 for an exact match of the symbol and 0 otherwise; a longer symbol that merely
        // begins with the same text is not counted.
        docText += preset.symbol == "doc.text";
        shippingBox += preset.symbol == "shippingbox";
    }
    EXPECT_EQ(docText, 7);
    EXPECT_EQ(shippingBox, 5);
}

TEST(PresetTableTest, OtherExpenseCarriesTheNamesOfItsGroup)
{
    // The last preset before the first income block. Its names and those of the group "other" must
    // be changed together, in all interface languages.
    const EnterpriseCategoryPreset &otherExpense = presets()[65];
    for (const QString &locale : kInterfaceLocales)
        EXPECT_EQ(EnterpriseCategoryCatalog::groupName("other", locale), otherExpense.name(locale));
    EXPECT_EQ(otherExpense.name("vi-VN"), QString::fromUtf8("Chi phí kinh doanh khác"));
}

TEST(PresetTableTest, PresetNameFallsBackToChineseThenId)
{
    // Has a Chinese name only, so a request for English shows the first fallback. Clearing the
    // names further down shows the second one, the id, even when Chinese itself is requested.
    EnterpriseCategoryPreset preset{ "x", "expense", "other", { { "zh-CN", "甲" } }, "doc" };
    EXPECT_EQ(preset.name("en-US"), QString::fromUtf8("甲"));
    EXPECT_EQ(presets()[0].name("en_gb"), "Goods purchases");
    EXPECT_EQ(presets()[0].name("fr-FR"), QString::fromUtf8("商品采购"));
    preset.names.clear();
    EXPECT_EQ(preset.name("zh-CN"), "x");
}

} // namespace
