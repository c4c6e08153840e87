// The allocation detail at larger text sizes: its figures are drawn at the table size, 15 points
// at the standard size and growing with the text, and the amount column is measured at that
// size, so the longest amount keeps to one line in the table and in the compact figures alike.
#include "DividendPagesFixture.h"

#include "dividends/DividendBatchDetail.h"
#include "shared/DividendSharedViews.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"
#include "ui/SheetWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Ana alone allotted CNY 54,000,000,000.00, none of it paid yet.
LedgerSnapshot largeAllocation()
{
    LedgerSnapshot s = dividendPagesSnapshot();
    s.dividends->batches = { BookBuilders::batch("b1", "2026-02", "CNY", 5'400'000'000'000,
                                                 "2026-02-10", "2026-02-10T08:00:00Z",
                                                 { { "p1", "Ana", 10000, 5'400'000'000'000 } }) };
    s.dividends->movements.clear();
    return s;
}

void settleBatchDetail()
{
    for (int round = 0; round < 5; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

} // namespace

TEST(DividendBatchTextSizeTest, TheAmountColumnFollowsTheTextSizeAndTheLongestAmountKeepsToOneLine)
{
    OfflineStore store(largeAllocation());
    const QString longest = QStringLiteral("CNY 54,000,000,000.00");
    double previous = 0;
    // The standard size and two larger ones short of the accessibility sizes. Amounts this long
    // need more than the sheet's width for a table: the figures stand in the compact grid.
    for (int pixels : { 13, 17, 20 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize size(pixels);
        DividendBatchDetail detail(*store, QStringLiteral("b1"));
        detail.show();
        settleBatchDetail();
        EXPECT_FALSE(detail.showsTable());
        EXPECT_GT(detail.amountColumnWidth(), previous);
        previous = detail.amountColumnWidth();
        ASSERT_EQ(detail.lineFigures(QStringLiteral("p1")).first(), longest);

        int figures = 0;
        for (const QLabel *label : detail.findChildren<QLabel *>()) {
            if (label->text() != longest || qobject_cast<DividendMetric *>(label->parent()))
                continue;
            ++figures;
            EXPECT_EQ(label->font().pixelSize(), int(std::lround(15.0 * pixels / 13)));
            const int oneLine = QFontMetrics(label->font()).horizontalAdvance(longest);
            EXPECT_LE(oneLine, label->contentsRect().width()) << "wraps";
        }
        // Entitlement and payable.
        EXPECT_EQ(figures, 2);
    }
}

TEST(DividendBatchTextSizeTest, TableFiguresAreDrawnAtTheTableSize)
{
    // At the standard size the sheet's width holds the table of short amounts.
    OfflineStore store(dividendPagesSnapshot());
    const ScopedTextSize size(13);
    SheetWindow window;
    DividendBatchDetail detail(*store, QStringLiteral("b1"), &window);
    detail.show();
    settleBatchDetail();
    ASSERT_TRUE(detail.showsTable()) << detail.width() << " " << detail.amountColumnWidth();
    const QList<QString> shown
        = detail.lineFigures(QStringLiteral("p1")) + detail.lineFigures(QStringLiteral("p2"));
    int figures = 0;
    for (const QLabel *label : detail.findChildren<QLabel *>()) {
        if (!shown.contains(label->text()) || label->width() != int(detail.amountColumnWidth()))
            continue;
        ++figures;
        EXPECT_EQ(label->font().pixelSize(), 15) << label->text().toStdString();
        const int oneLine = QFontMetrics(label->font()).horizontalAdvance(label->text());
        EXPECT_LE(oneLine, label->contentsRect().width()) << label->text().toStdString();
    }
    EXPECT_EQ(figures, 8);
}
