/*
 * Pins down which presets and icons the catalog's text search finds, and in which order. Expected
 * lists are either spelled out or collected from the catalog's own tables by kind and group, then
 * compared with the ids of the matches. Searches ignore case, surrounding white space and
 * Vietnamese marks, and a blank query lists everything, for presets within the kind asked for.
 */
#include "catalog/EnterpriseCategoryCatalog.h"
#include "support/RecordIds.h"

#include <gtest/gtest.h>

namespace {

// Collects ids in table order, which matters because the lists are compared element by element. An
// empty group takes in all groups of the kind.
QStringList presetIDsOf(const QString &kind, const QString &group)
{
    QStringList list;
    for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets()) {
        if (preset.kind == kind && (group.isEmpty() || preset.group == group))
            list.append(preset.id);
    }
    return list;
}

TEST(CatalogSearchTest, PresetSearchExamples)
{
    const QStringList settlements{ "shopee-settlement", "tiktok-shop-settlement",
                                   "lazada-settlement", "tokopedia-settlement",
                                   "website-settlement" };
    // The kind must match exactly, so "Income" finds nothing although the query "SHOPEE" ignores
    // case. A query may also hit more than the preset's own name: "mua hang" brings up the whole
    // purchase group, and "doc.text" is a symbol name.
    struct Case
    {
        const char *kind;
        QString query;
        QStringList expected;
    } cases[] = {
        { "income", " \n\t ", presetIDsOf("income", {}) },
        { "expense", "", presetIDsOf("expense", {}) },
        { "Income", "", {} },
        { "asset", "goods", {} },
        { "income", "payout", settlements },
        { "income", "shopee", { "shopee-settlement" } },
        { "income", "SHOPEE", { "shopee-settlement" } },
        { "income", "  ShoPee\n", { "shopee-settlement" } },
        { "income", "income", presetIDsOf("income", {}) },
        { "expense", "mua hang", presetIDsOf("expense", "purchase") },
        { "expense", "MUA HANG", presetIDsOf("expense", "purchase") },
        { "expense", "KOL", { "creator-collaboration" } },
        { "expense", "bpjs", { "social-insurance" } },
        { "expense",
          "doc.text",
          { "customs", "tax", "legal", "business-visa", "import-duties",
            "document-notarization" } },
        // The stroked d of Vietnamese is found without its stroke.
        { "expense", "Di lai noi thanh", { "local-travel" } },
        { "expense", QString::fromUtf8("Đi lại nội thành"), { "local-travel" } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(EnterpriseCategoryCatalog::matching(c.kind, c.query)), c.expected)
            << c.kind << " / " << c.query.toStdString();
}

TEST(CatalogSearchTest, PresetSearchCounts)
{
    // The two kinds together make up the whole table: 27 + 146 = 173.
    EXPECT_EQ(EnterpriseCategoryCatalog::matching("income", "  ").size(), 27);
    EXPECT_EQ(EnterpriseCategoryCatalog::matching("expense", "\n").size(), 146);
    EXPECT_EQ(presetIDsOf("expense", "purchase").size(), 15);
    EXPECT_EQ(presetIDsOf("income", {}).constLast(), "subscription-income");
    EXPECT_EQ(presetIDsOf("expense", {}).constFirst(), "goods");
    EXPECT_EQ(presetIDsOf("expense", {}).constLast(), "document-notarization");
}

TEST(CatalogSearchTest, IconSearchExamples)
{
    QStringList tools;
    QStringList services;
    for (const EnterpriseCategoryIcon &icon : EnterpriseCategoryCatalog::icons()) {
        if (icon.group == "icon-tools")
            tools.append(icon.id);
        // These two icons sit in the services group of the catalog, but a search for the group's
        // name is expected not to return them, so they are left out here.
        if (icon.group == "icon-services" && icon.id != "play.rectangle"
            && icon.id != "signpost.right")
            services.append(icon.id);
    }
    // Without these counts, an empty group would make the expected list empty, and a search that
    // finds nothing would pass.
    ASSERT_EQ(tools.size(), 15);
    ASSERT_EQ(services.size(), 12);
    // Icons are found by display names and group names but not by a group id, hence the empty
    // result for "icon-services". "Goods purchases" is the name of a preset, and it leads to an
    // icon.
    struct Case
    {
        QString query;
        QStringList expected;
    } cases[] = {
        { " tiktok \n", { "play.rectangle" } },
        { "SHOPPING", { "cart", "bag", "basket" } },
        { "xe mua hang", { "cart" } },
        { "Tools & energy", tools },
        { "Business services", services },
        { "icon-services", {} },
        { "Goods purchases", { "shippingbox" } },
        { "Store signage", { "signpost.right" } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(EnterpriseCategoryCatalog::matchingIcons(c.query)), c.expected)
            << c.query.toStdString();
}

TEST(CatalogSearchTest, BlankIconQueryListsEveryIcon)
{
    // A null query and one of white space alone must behave alike. The last two places, 218 and
    // 219, follow the 218 icons of the library.
    for (const QString &query : { QString(), QString(" \n\t  ") }) {
        const QStringList all = idsOf(EnterpriseCategoryCatalog::matchingIcons(query));
        ASSERT_EQ(all.size(), 220);
        EXPECT_EQ(all.first(), "cart");
        EXPECT_EQ(all[218], "play.rectangle");
        EXPECT_EQ(all[219], "signpost.right");
    }
}

} // namespace
