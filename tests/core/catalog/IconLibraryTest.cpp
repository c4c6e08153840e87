/*
 * Guards the icon library, the longer icon list of the catalog and the English name tables against
 * each other. The library holds 218 icons in 15 consecutive groups; the catalog repeats them in
 * the same order, may append keywords, and adds two icons at the end. Other tests fix selected
 * names in four languages and the way a locale string is resolved to one of them. Many checks rely
 * on position, so inserting or moving an icon means updating the numbers here.
 */
#include "catalog/EnterpriseCategoryCatalog.h"
#include "catalog/EnterpriseEnglishNames.h"
#include "catalog/EnterpriseIconLibrary.h"
#include "support/InterfaceLocales.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(IconLibraryTest, GroupsRunInDisplayOrderWithTheirCounts)
{
    // Both the order of the groups and their sizes count. The sizes add up to 218, so the walk
    // below ends exactly at the last icon.
    const QList<QPair<QString, int>> expected{
        { "icon-purchase", 16 },  { "icon-office", 16 },  { "icon-meals", 15 },
        { "icon-daily", 14 },     { "icon-people", 15 },  { "icon-premises", 16 },
        { "icon-tools", 15 },     { "icon-digital", 17 }, { "icon-transport", 15 },
        { "icon-logistics", 14 }, { "icon-finance", 15 }, { "icon-marketing", 14 },
        { "icon-services", 12 },  { "icon-safety", 12 },  { "icon-environment", 12 },
    };
    QStringList groups;
    for (const auto &[group, count] : expected)
        groups.append(group);
    EXPECT_EQ(EnterpriseCategoryCatalog::iconGroups(), groups);

    const QList<EnterpriseCategoryIcon> &icons = EnterpriseIconLibrary::icons();
    ASSERT_EQ(icons.size(), 218);
    // Runs on across the groups instead of starting again at 0, which proves that each group is
    // one unbroken block.
    qsizetype at = 0;
    for (const auto &[group, count] : expected) {
        for (int i = 0; i < count; ++i, ++at)
            EXPECT_EQ(icons[at].group, group) << icons[at].id.toStdString();
    }
    EXPECT_EQ(icons.first().id, "cart");
    EXPECT_EQ(icons.last().id, "globe.asia.australia");
}

TEST(IconLibraryTest, EveryIconHasFourNamesUniqueWithinEachLanguage)
{
    QSet<QString> ids;
    // Names already met, kept per locale: two icons may not share a name in one language, but the
    // same text may occur in two languages.
    QMap<QString, QSet<QString>> seen;
    for (const EnterpriseCategoryIcon &icon : EnterpriseIconLibrary::icons()) {
        EXPECT_FALSE(ids.contains(icon.id)) << icon.id.toStdString();
        ids.insert(icon.id);
        // QMap returns its keys sorted, so the expected codes are in alphabetical order and not in
        // that of kInterfaceLocales.
        EXPECT_EQ(icon.names.keys(), QStringList({ "en-US", "id-ID", "vi-VN", "zh-CN" }));
        for (const QString &locale : kInterfaceLocales) {
            const QString name = icon.names.value(locale);
            EXPECT_FALSE(name.trimmed().isEmpty()) << icon.id.toStdString();
            EXPECT_NE(name, icon.id) << icon.id.toStdString() << " has no " << locale.toStdString();
            EXPECT_FALSE(seen[locale].contains(name)) << name.toStdString();
            seen[locale].insert(name);
        }
    }
    EXPECT_EQ(EnterpriseEnglishNames::icons().size(), 218);
    // Comparing the sets of ids catches what the count alone would miss, such as one icon without
    // an English name balanced by a name for an id that does not exist.
    EXPECT_EQ(QSet<QString>(EnterpriseEnglishNames::icons().keyBegin(),
                            EnterpriseEnglishNames::icons().keyEnd()),
              ids);
}

TEST(IconLibraryTest, TellingRows)
{
    struct Case
    {
        const char *id;
        const char *group;
        const char *zh;
        const char *idn;
        const char *vi;
        const char *en;
    } cases[] = {
        { "cart", "icon-purchase", "采购车", "Keranjang belanja", "Xe mua hàng", "Shopping cart" },
        { "pencil", "icon-office", "文具", "Alat tulis", "Văn phòng phẩm", "Stationery" },
        { "person", "icon-people", "人员工资", "Karyawan & gaji", "Nhân sự & lương",
          "Staff & wages" },
        { "cart.fill", "icon-logistics", "搬运推车", "Troli angkut", "Xe đẩy hàng",
          "Handling trolleys" },
        { "ellipsis", "icon-services", "其他工作用途", "Keperluan kerja lainnya",
          "Mục đích công việc khác", "Other work purposes" },
        { "globe.asia.australia", "icon-environment", "跨境业务", "Usaha lintas negara",
          "Kinh doanh xuyên biên giới", "Cross-border business" },
    };
    for (const Case &c : cases) {
        const auto &icons = EnterpriseIconLibrary::icons();
        const auto it = std::find_if(icons.begin(), icons.end(),
                                     [&](const auto &icon) { return icon.id == c.id; });
        // Must stop the test on a missing id, because the iterator is dereferenced next.
        ASSERT_NE(it, icons.end()) << c.id;
        EXPECT_EQ(it->group, c.group);
        // Has to follow the order of kInterfaceLocales, Chinese, Indonesian, Vietnamese, English,
        // since the loop pairs the two by index.
        const char *texts[] = { c.zh, c.idn, c.vi, c.en };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(it->names.value(kInterfaceLocales[i]), QString::fromUtf8(texts[i])) << c.id;
    }
    // The person icon carries the names of the preset group "people".
    const EnterpriseCategoryIcon &person = EnterpriseIconLibrary::icons()[61];
    // Index 61 is the first icon of the people group: 16 + 16 + 15 + 14 icons come before it. The
    // check reports a shifted table before the names are compared.
    ASSERT_EQ(person.id, "person");
    for (const QString &locale : kInterfaceLocales)
        EXPECT_EQ(person.name(locale), EnterpriseCategoryCatalog::groupName("people", locale));
}

TEST(IconLibraryTest, CatalogListIsTheLibraryThenThePresetOnlySymbols)
{
    const QList<EnterpriseCategoryIcon> &library = EnterpriseIconLibrary::icons();
    const QList<EnterpriseCategoryIcon> &catalog = EnterpriseCategoryCatalog::icons();
    ASSERT_EQ(catalog.size(), 220);
    int extended = 0;
    for (qsizetype i = 0; i < library.size(); ++i) {
        EXPECT_EQ(catalog[i].id, library[i].id);
        EXPECT_EQ(catalog[i].group, library[i].group);
        EXPECT_EQ(catalog[i].names, library[i].names);
        // The catalog may only add words after those of the library, so whatever the library's
        // keywords match is still matched in the catalog.
        EXPECT_TRUE(catalog[i].keywords.startsWith(library[i].keywords));
        extended += catalog[i].keywords != library[i].keywords;
    }
    // Together with the two icons added at the end this makes 98, the number of different symbols
    // that PresetTableTest counts among the presets.
    EXPECT_EQ(extended, 96);
    const EnterpriseCategoryIcon &signpost = catalog[219];
    EXPECT_EQ(catalog[218].id, "play.rectangle");
    EXPECT_EQ(catalog[218].group, "icon-services");
    EXPECT_EQ(signpost.id, "signpost.right");
    EXPECT_EQ(signpost.group, "icon-services");
    EXPECT_EQ(signpost.name("vi-VN"), QString::fromUtf8("Biển hiệu cửa hàng"));
    EXPECT_EQ(signpost.name("en-US"), "Store signage");
}

// The keywords start with the symbol name and a space, then hold the four names of the icon and
// the four of its group. Leaving the group id out is what keeps a search for such an id empty.
TEST(IconLibraryTest, KeywordsHoldSymbolNamesAndGroupNamesButNotTheGroupId)
{
    const EnterpriseCategoryIcon &cart = EnterpriseIconLibrary::icons().first();
    EXPECT_TRUE(cart.keywords.startsWith("cart "));
    for (const char *word :
         { "采购车", "Keranjang belanja", "Xe mua hàng", "Shopping cart", "采购物料",
           "Pembelian & bahan", "Mua hàng & vật tư", "Purchases & materials" })
        EXPECT_TRUE(cart.keywords.contains(QString::fromUtf8(word))) << word;
    EXPECT_FALSE(cart.keywords.contains("icon-purchase"));
}

TEST(IconLibraryTest, NamesFollowTheLocale)
{
    const EnterpriseCategoryIcon &cart = EnterpriseIconLibrary::icons().first();
    // The language part decides: "en-GB" gets the en-US name, and an underscore or a missing
    // region does no harm. An unsupported or empty locale falls back to Chinese.
    struct Case
    {
        const char *locale;
        const char *expected;
    } cases[] = {
        { "en-US", "Shopping cart" },
        { "en-GB", "Shopping cart" },
        { "id_ID", "Keranjang belanja" },
        { "vi", "Xe mua hàng" },
        { "fr-FR", "采购车" },
        { "", "采购车" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(cart.name(c.locale), QString::fromUtf8(c.expected)) << c.locale;
    // With neither an English nor a Chinese name the id is returned; the Indonesian name is not
    // borrowed.
    EnterpriseCategoryIcon bare{ "bolt", "icon-tools", { { "id-ID", "Petir" } }, "bolt" };
    EXPECT_EQ(bare.name("en-US"), "bolt");
}

TEST(IconLibraryTest, GroupNamesOfPresetAndIconGroups)
{
    // Preset groups and icon groups go through the same lookup, which ignores the case of the
    // locale. An unknown group comes back as its own id.
    struct Case
    {
        const char *group;
        const char *locale;
        const char *expected;
    } cases[] = {
        { "fees", "id-ID", "Pajak & biaya" },
        { "fees", "en", "Taxes & fees" },
        { "fees", "fr-FR", "税费手续费" },
        { "fees", "EN_us", "Taxes & fees" },
        { "icon-finance", "en-US", "Finance & payments" },
        { "icon-environment", "vi-VN", "Môi trường xung quanh" },
        { "no-such-group", "en-US", "no-such-group" },
        { "no-such-group", "zh-CN", "no-such-group" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(EnterpriseCategoryCatalog::groupName(c.group, c.locale),
                  QString::fromUtf8(c.expected))
            << c.group << ' ' << c.locale;
    EXPECT_EQ(EnterpriseCategoryCatalog::groups().size(), 12);
    EXPECT_EQ(EnterpriseCategoryCatalog::groups().first(), "purchase");
    EXPECT_EQ(EnterpriseCategoryCatalog::groups().last(), "income");
    // 12 preset groups and 15 icon groups.
    EXPECT_EQ(EnterpriseEnglishNames::groups().size(), 27);
}

} // namespace
