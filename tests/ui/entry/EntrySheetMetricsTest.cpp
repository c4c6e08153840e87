/*
 * Checks the arithmetic behind the entry sheet's size and the contents of its category directory.
 * The height comes from the kind, the category grid, the text size and the number of kinds on
 * offer; the width comes from the kind. lifetimeSize() joins both over all the inputs it is given.
 * The directory part filters a list of categories by kind and words the headings and the selection
 * line. No widget is created.
 */
#include "entry/EntrySheetMetrics.h"

#include "entry/EntryCategoryDirectory.h"
#include "entry/EntryCompanyDirectoryView.h"

#include <gtest/gtest.h>

namespace {

// Two rows of categories fit in the 480 of an expense, and each further row adds 50, up to two of
// them: 9 categories make 3 rows and 530, 20 make 5 rows but stop at 580. An accessibility size
// takes the full 100 even for two categories. The last field is the number of kinds: with 2 or 0
// of them the height grows by 40, as from 350 to 390 for a transfer.
TEST(EntrySheetMetricsTest, HeightsByKindGridAndTextSize)
{
    using Input = EntrySheetMetrics::HeightInput;
    struct Case
    {
        Input input;
        int height;
        const char *what;
    } cases[] = {
        { { "expense", 9, 110, 1160, false, 4 }, 530, "9 categories in 4 columns: 3 rows" },
        { { "expense", 20, 110, 1160, false, 4 }, 580, "5 rows count as two extra" },
        { { "expense", 2, 60, 1160, true, 4 }, 580, "an accessibility size" },
        { { "income", 0, 60, 1160, false, 4 }, 480, "no categories" },
        { { "expense", 8, 110, 1160, false, 4 }, 480, "two rows" },
        { { "transfer", 0, 60, 1160, false, 4 }, 350, "" },
        { { "transfer", 0, 60, 1160, false, 2 }, 390, "two kinds: the hint adds a line" },
        { { "exchange", 0, 60, 1160, false, 4 }, 430, "" },
        { { "refund", 0, 60, 1160, false, 4 }, 430, "" },
        { { "opening", 0, 60, 1160, false, 1 }, 420, "no addition for an opening" },
        { { "expense", 0, 60, 1160, false, 0 }, 520, "no kind available" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(EntrySheetMetrics::height(c.input), c.height) << c.what;
    EXPECT_EQ(EntrySheetMetrics::width("transfer"), 650);
    EXPECT_EQ(EntrySheetMetrics::width("exchange"), 650);
    EXPECT_EQ(EntrySheetMetrics::width("opening"), 520);
}

// Width and height are each the largest among the inputs, so the result may match no single kind:
// 530 is the height of the expense and 650 the width of the transfer.
TEST(EntrySheetMetricsTest, TheSheetKeepsRoomForEveryKindItMaySwitchTo)
{
    using Input = EntrySheetMetrics::HeightInput;
    const Input expense{ "expense", 9, 110, 1160, false, 4 };
    const Input transfer{ "transfer", 0, 60, 1160, false, 4 };
    const Input exchange{ "exchange", 0, 60, 1160, false, 4 };
    const Input opening{ "opening", 0, 60, 1160, false, 1 };
    // Expense's three rows of categories and the paired panels' width, whichever is shown.
    EXPECT_EQ(EntrySheetMetrics::lifetimeSize({ expense, transfer, exchange }), QSize(650, 530));
    // The order of the inputs makes no difference.
    EXPECT_EQ(EntrySheetMetrics::lifetimeSize({ transfer, expense }), QSize(650, 530));
    EXPECT_EQ(EntrySheetMetrics::lifetimeSize({ transfer }), QSize(650, 350));
    EXPECT_EQ(EntrySheetMetrics::lifetimeSize({ opening }), QSize(520, 420));
}

// The width does not grow in step with the container: 640 more add only 8. There is no floor at
// zero either, since 40 gives -35, so code that works out columns from it must cope with a
// negative width.
TEST(EntrySheetMetricsTest, GridWidthFollowsTheContainer)
{
    EXPECT_DOUBLE_EQ(EntrySheetMetrics::gridWidth(560), 476);
    EXPECT_DOUBLE_EQ(EntrySheetMetrics::gridWidth(1200), 484);
    EXPECT_DOUBLE_EQ(EntrySheetMetrics::gridWidth(40), -35);
}

// Without the flag the content height is kept between 1 and 200, so an empty list still has a
// height. With it, a content of 30 gets 224, more than that upper bound.
TEST(EntrySheetMetricsTest, DirectoryScrollHeight)
{
    EXPECT_EQ(EntryCompanyDirectoryView::scrollHeight(0, false), 1);
    EXPECT_EQ(EntryCompanyDirectoryView::scrollHeight(500, false), 200);
    EXPECT_EQ(EntryCompanyDirectoryView::scrollHeight(120, false), 120);
    EXPECT_EQ(EntryCompanyDirectoryView::scrollHeight(30, true), 224);
}

// A name is given by default so that only the test of a nameless category has to pass an empty
// map.
Category directoryCategory(const char *id, const char *kind, bool archived = false,
                           QMap<QString, QString> names = { { "en-US", "Name" } })
{
    Category c;
    c.id = id;
    c.kind = kind;
    c.archived = archived;
    c.names = std::move(names);
    return c;
}

// Of the four candidates "old" is archived and "in" is income, which leaves two. A category
// without names is still listed, under a general label.
TEST(EntrySheetMetricsTest, DirectoryListsActiveCategoriesOfTheKind)
{
    const QList<Category> candidates{ directoryCategory("a", "expense"),
                                      directoryCategory("old", "expense", true),
                                      directoryCategory("in", "income"),
                                      directoryCategory("blank", "expense", false, {}) };
    const EntryCategoryDirectory directory(candidates, "expense", "old");
    ASSERT_EQ(directory.categories.size(), 2);
    EXPECT_FALSE(directory.selectedID); // the archived selection is not listed
    EXPECT_EQ(directory.labels("en-US").value("blank"), "Uncategorized");
    // A selection outside the list has no name of its own to show; the line then depends on the
    // name the caller passes, and is absent without one.
    EXPECT_FALSE(directory.selectionLabel(std::nullopt, "en-US"));
    EXPECT_EQ(directory.selectionLabel(QString("Old name"), "en-US"), "Selected \u00B7 Old name");
    EXPECT_EQ(EntryCategoryDirectory::heading("expense", 2, "en-US"),
              "My expense categories \u00B7 2");
    EXPECT_EQ(EntryCategoryDirectory::heading("income", 0, "en-US"),
              "My income categories \u00B7 0");
    // A kind other than income takes the expense wording here, and the count is grouped for the
    // locale.
    EXPECT_EQ(EntryCategoryDirectory::heading("refund", 1234, "en-US"),
              "My expense categories \u00B7 1,234");
    EXPECT_EQ(
        EntryCategoryDirectory(candidates, "expense", "a").selectionLabel(std::nullopt, "en-US"),
        "Selected \u00B7 Name");
}

} // namespace
