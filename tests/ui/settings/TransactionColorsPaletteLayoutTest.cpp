// The transaction colour page's palette: four flexible columns, two at an accessibility text size.
#include "settings/TransactionColorsView.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include "model/TransactionColorOptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(TransactionColorsPaletteLayoutTest, FourColumnsOrTwoAtAnAccessibilityTextSize)
{
    struct Case
    {
        int pixels;
        int columns;
    } cases[] = {
        { 13, 4 }, // the standard size
        { 20, 4 }, // the largest size below the accessibility sizes
        { 21, 2 }, // the first accessibility size
        { 30, 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pixels);
        const ScopedTextSize size(c.pixels);
        OfflineStore store;
        LedgerStoreTestAccess::setSnapshot(
            *store, SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner")));
        TransactionColorsView page(*store, false);
        page.resize(440, 900);
        page.show();
        QApplication::processEvents();

        QSet<int> lefts;
        QSet<int> tops;
        QList<QRect> cells;
        for (const TransactionColorOption &option : TransactionColorOptions::options()) {
            QAbstractButton *cell = page.colorButton(option.id);
            ASSERT_TRUE(cell);
            const QRect frame(cell->mapTo(&page, QPoint(0, 0)), cell->size());
            lefts.insert(frame.left());
            tops.insert(frame.top());
            cells.append(frame);
        }
        EXPECT_EQ(lefts.size(), c.columns);
        EXPECT_EQ(tops.size(), 8 / c.columns);
        // Filled row by row in palette order, the columns sharing the width alike, 8 apart.
        EXPECT_EQ(cells[1].top(), cells[0].top());
        EXPECT_GT(cells[c.columns].top(), cells[0].bottom());
        EXPECT_EQ(cells[1].left() - cells[0].right() - 1, 8);
        for (const QRect &cell : cells)
            EXPECT_NEAR(cell.width(), cells[0].width(), 1);
    }
}

} // namespace
