// Where a settings directory row puts its detail: beside the title while both fit the row, below
// it otherwise, as the rule says and as the row button draws it.
#include "settings/SettingsDirectoryRows.h"
#include "settings/SettingsDirectoryRules.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(SettingsRowDetailPlacementTest, DetailMovesBelowOnlyOnceTheTextsOutgrowTheRow)
{
    // A row gives 94 to its padding, symbol, chevron and their gaps; the texts need 12 more.
    struct Case
    {
        int row, title, detail;
        bool below;
    } const cases[] = {
        { 400, 150, 144, false }, // exactly the room there is
        { 400, 150, 145, true }, // one point more
        { 400, 0, 0, false },     { 106, 0, 0, false }, { 105, 0, 0, true }, { 0, 10, 10, true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(settingsRowDetailBelow(c.row, c.title, c.detail), c.below)
            << c.row << " wide, texts " << c.title << " and " << c.detail;
}

TEST(SettingsRowDetailPlacementTest, RowButtonFollowsItsWidth)
{
    SettingsDirectoryRow row;
    row.key = QStringLiteral("language");
    row.title = QStringLiteral("Language");
    row.symbol = QStringLiteral("globe");
    row.detail = QStringLiteral("English");
    SettingsDirectoryRowButton button(row, nullptr);
    button.resize(600, 48);
    button.show();
    EXPECT_FALSE(button.detailBelow());
    auto *detail = button.findChild<QLabel *>(QStringLiteral("settingsRowDetail"));
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->wordWrap());

    button.resize(120, 48);
    EXPECT_TRUE(button.detailBelow());
    EXPECT_TRUE(detail->wordWrap());

    button.resize(600, 48);
    EXPECT_FALSE(button.detailBelow());
    EXPECT_FALSE(detail->wordWrap());
}

} // namespace
