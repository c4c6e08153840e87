/*
 * Checks the icon picker's state without any widget: which icons it lists, how groups are counted
 * and named, and which caption a search carries. The chosen group and the query are held side by
 * side; a query with text in it overrides the group without erasing it, while choosing a group
 * erases the query. Counts are checked against the catalog rather than fixed numbers, so icons can
 * be added freely.
 */
#include "categories/IconPickerState.h"
#include "catalog/EnterpriseCategoryCatalog.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(IconPickerStateTest, ASearchSpansEveryGroupAndClearingItRestoresTheGroup)
{
    IconPickerState picker{ QStringLiteral("en-US"), {}, {} };
    EXPECT_EQ(picker.icons().size(), EnterpriseCategoryCatalog::icons().size());

    picker.chooseGroup(QStringLiteral("icon-office"));
    const qsizetype office = picker.icons().size();
    EXPECT_EQ(office, IconPickerState::groupCount(QStringLiteral("icon-office")));
    for (const EnterpriseCategoryIcon &icon : picker.icons())
        EXPECT_EQ(icon.group, QStringLiteral("icon-office"));

    // Spaces and line ends are no search.
    picker.query = QStringLiteral("  \n");
    EXPECT_FALSE(picker.searching());
    EXPECT_EQ(picker.effectiveGroup(), QStringLiteral("icon-office"));
    EXPECT_EQ(picker.icons().size(), office);

    // The effective group turns empty during a search, which stands for all groups, while the
    // chosen one stays stored for when the query is cleared.
    picker.query = QStringLiteral("car");
    EXPECT_TRUE(picker.searching());
    EXPECT_TRUE(picker.effectiveGroup().isEmpty());
    QSet<QString> groups;
    for (const EnterpriseCategoryIcon &icon : picker.icons())
        groups.insert(icon.group);
    // More than one group among the hits proves that the search wasn't held to icon-office.
    EXPECT_GT(groups.size(), 1);
    EXPECT_EQ(picker.group, QStringLiteral("icon-office"));

    picker.query.clear();
    EXPECT_EQ(picker.icons().size(), office);

    picker.query = QStringLiteral("car");
    picker.chooseGroup(QStringLiteral("icon-meals"));
    EXPECT_TRUE(picker.query.isEmpty());
    EXPECT_EQ(picker.effectiveGroup(), QStringLiteral("icon-meals"));

    picker.query = QStringLiteral(" zzzz-nothing ");
    EXPECT_TRUE(picker.icons().isEmpty());
    // The minimum grows in proportion to the size given: 12 gives 60 and 18 gives 90, five times
    // each.
    EXPECT_EQ(picker.gridMinimum(12), 60);
    EXPECT_EQ(picker.gridMinimum(18), 90);
}

TEST(IconPickerStateTest, GroupEntriesCountTheWholeLibraryInTheLocalesDigits)
{
    const QList<QString> entries = IconPickerState::groupEntries();
    // The empty entry for all uses comes first, followed by 15 groups. A new group in the catalog
    // changes this number.
    ASSERT_EQ(entries.size(), 16);
    EXPECT_TRUE(entries.first().isEmpty());
    qsizetype sum = 0;
    for (qsizetype i = 1; i < entries.size(); ++i)
        sum += IconPickerState::groupCount(entries[i]);
    // The groups' counts add up to the count for the empty group, so no icon is left out or
    // counted twice.
    EXPECT_EQ(sum, IconPickerState::groupCount({}));
    IconPickerState picker{ QStringLiteral("en-US"), QStringLiteral("nothing at all"), {} };
    // The count is that of the whole catalog, although the state was built with a text that could
    // be a search.
    EXPECT_EQ(picker.groupAccessibleName({}),
              QStringLiteral("All uses \u00B7 ")
                  + QString::number(EnterpriseCategoryCatalog::icons().size()));
    EXPECT_EQ(picker.groupName(QStringLiteral("icon-office")),
              EnterpriseCategoryCatalog::groupName(QStringLiteral("icon-office"),
                                                   QStringLiteral("en-US")));
}

TEST(IconPickerStateTest, SearchCaptionByLocalePrefix)
{
    struct Case
    {
        const char *locale;
        const char *caption;
    };
    // The en-GB row shows that the language alone decides, and the fr-FR row that a language
    // without a caption of its own gets the Chinese one.
    const Case cases[] = {
        { "en-US", "Searching all icon groups" },
        { "en-GB", "Searching all icon groups" },
        { "id-ID", "Mencari di semua kelompok ikon" },
        { "vi-VN", "Tìm trong tất cả nhóm biểu tượng" },
        { "zh-CN", "正在搜索全部用途的图标" },
        { "fr-FR", "正在搜索全部用途的图标" },
    };
    for (const Case &c : cases) {
        IconPickerState picker{ QString::fromLatin1(c.locale), {}, {} };
        EXPECT_EQ(picker.searchScope(), QString::fromUtf8(c.caption)) << c.locale;
    }
}
