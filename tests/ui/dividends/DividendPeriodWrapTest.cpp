// An allocation's period is free text as long as the service keeps one, typed without a space:
// the allocation list's row lays it out over as many lines as it needs within the row, and a
// participant's page keeps its allocation row within the page's scroll area.
#include "DividendPagesFixture.h"

#include "dividends/DividendBatchReportList.h"
#include "dividends/DividendBookIndex.h"
#include "dividends/DividendPersonDetail.h"
#include "foundation/LedgerWrappedText.h"
#include "gallery/GalleryRenderer.h"
#include "model/CommandTextLimits.h"
#include "shared/CapitalComponents.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

const QString &unbrokenPeriod()
{
    static const QString period = QString(QStringLiteral("DIVIDENKUARTALKEEMPAT"))
                                      .repeated(10)
                                      .left(CommandTextLimits::kShortText);
    return period;
}

LedgerSnapshot longPeriodSnapshot()
{
    LedgerSnapshot s = dividendPagesSnapshot();
    DividendBatch &batch = s.dividends->batches[0];
    batch.period = unbrokenPeriod();
    // A payable amount as wide as a large allocation's: the row's two sides no longer fit on one
    // line, and the amount goes under the period.
    batch.lines[0].amountMinor = 987'654'321'00;
    batch.amountMinor = batch.lines[0].amountMinor + batch.lines[1].amountMinor;
    return s;
}

} // namespace

TEST(DividendPeriodWrapTest, TheAllocationListWrapsAnUnbrokenPeriodWithinItsRow)
{
    useApplicationStartup();
    const LedgerSnapshot snapshot = longPeriodSnapshot();
    const DividendBookIndex index(&snapshot);
    const QFont periodFont
        = CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium);
    ASSERT_GT(QFontMetrics(periodFont).horizontalAdvance(unbrokenPeriod()), 971);
    for (const int width : { 971, 420 }) {
        SCOPED_TRACE(width);
        DividendBatchReportList list;
        list.setRows(index, { &snapshot.dividends->batches[0] }, QStringLiteral("en-US"));
        list.resize(width, 400);
        list.show();
        GalleryRenderer::settleLayouts();
        ASSERT_EQ(list.model()->rowCount(), 1);
        const int rowWidth = list.viewport()->width();
        const DividendBatchRowGeometry::Frames frames = list.rowFrames(0);
        EXPECT_LE(frames.period.right(), rowWidth);
        // The period's frame holds all of its lines, as the row breaks them.
        const LedgerWrappedText::Lines lines(unbrokenPeriod(), periodFont,
                                             int(std::ceil(frames.period.width())));
        EXPECT_GT(lines.lineCount(), 1);
        EXPECT_LE(lines.size().width(), frames.period.width());
        EXPECT_LE(lines.size().height(), std::ceil(frames.period.height()));
        // The state goes under the period's last line, and the row is as tall as both.
        EXPECT_GE(frames.state.top(), frames.period.bottom());
        EXPECT_LE(frames.height, list.visualRect(list.model()->index(0, 0)).height());
        QStyleOptionViewItem option;
        option.rect = list.visualRect(list.model()->index(0, 0));
        EXPECT_EQ(list.itemDelegate()->sizeHint(option, list.model()->index(0, 0)).height(),
                  int(std::ceil(frames.height)));
        EXPECT_TRUE(GalleryRenderer::clippedTexts(&list).isEmpty())
            << GalleryRenderer::clippedTexts(&list).join('\n').toStdString();
    }
}

TEST(DividendPeriodWrapTest, AParticipantsAllocationRowStaysWithinThePage)
{
    useApplicationStartup();
    OfflineStore store(longPeriodSnapshot());
    DividendPersonDetail page(*store, QStringLiteral("p1"), QStringLiteral("CNY"), false);
    page.resize(620, 560);
    page.show();
    GalleryRenderer::settleLayouts();
    auto *row = page.findChild<QAbstractButton *>(QStringLiteral("personBatch-b1"));
    ASSERT_NE(row, nullptr);
    auto *scroll = [row]() -> QScrollArea * {
        for (QWidget *up = row->parentWidget(); up; up = up->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(up))
                return area;
        }
        return nullptr;
    }();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(page.width(), 620);
    // The row ends inside the scroll area's view, which does not scroll sideways.
    const QPoint rowEnd = row->mapTo(scroll->viewport(), QPoint(row->width(), 0));
    EXPECT_LE(rowEnd.x(), scroll->viewport()->width());
    EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(row->height(), row->heightForWidth(row->width()));
    // Everything of the row, the amount under the period included, lies within it.
    for (const QWidget *part : row->findChildren<const QWidget *>()) {
        if (!part->isVisibleTo(row))
            continue;
        const QRect placed(part->mapTo(row, QPoint(0, 0)), part->size());
        EXPECT_TRUE(row->rect().contains(placed))
            << part->metaObject()->className() << " at " << placed.y() << "+" << placed.height()
            << " in a row " << row->height() << " high";
    }
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&page).isEmpty())
        << GalleryRenderer::clippedTexts(&page).join('\n').toStdString();
    EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&page, QSize(620, 560)).isEmpty())
        << GalleryRenderer::overflowingWidgets(&page, QSize(620, 560)).join('\n').toStdString();
}
