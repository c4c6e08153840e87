// The funds cards stand in one row that scrolls sideways when they do not fit, and the row comes
// to rest on a card's edge.
#include "dashboard/CurrencyFundsData.h"
#include "dashboard/DashboardFundsView.h"
#include "finance/FundsComparison.h"
#include "foundation/LedgerTextSize.h"
#include "support/FinanceTesting.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

#include <gtest/gtest.h>

using namespace FinanceTesting;

namespace {

// Four currencies, June 2025, as the summary page hands them over.
QList<CurrencyFundsSummary> fourCurrencies()
{
    const LedgerSnapshot book = ownerBook({ cashAccount("a", { "CNY", "IDR", "USD", "VND" }) },
                                          { entry("t1", "income", "2025-06-02", "a", 5000),
                                            entry("t2", "income", "2025-06-03", "a", 800, "USD") });
    const CurrencyFundsData funds(book, periodOf(LedgerPeriodKind::month, "2025-06-10"),
                                  noonOf("2025-06-15"));
    return funds.rows;
}

struct FundsRow
{
    DashboardFundsView view;
    QScrollBar *bar = nullptr;

    explicit FundsRow(int width)
    {
        view.setData(fourCurrencies(), {}, QStringLiteral("en-US"));
        view.resize(width, 400);
        view.show();
        QCoreApplication::processEvents();
        bar = view.scrollArea()->horizontalScrollBar();
    }

    [[nodiscard]] QList<int> edges() const
    {
        QList<int> result;
        for (const CurrencyReportCard *card : view.cards())
            result.append(card->x());
        return result;
    }
    [[nodiscard]] bool resting() const
    {
        return bar->value() == bar->maximum() || edges().contains(bar->value());
    }
    void wheel(QPoint angle)
    {
        QWidget *viewport = view.scrollArea()->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
};

} // namespace

TEST(DashboardFundsRowTest, FourCardsInAThousandPointsStandInOneRowThatScrolls)
{
    FundsRow row(1000);
    ASSERT_EQ(row.view.cards().size(), 4);
    QSet<int> tops;
    for (const CurrencyReportCard *card : row.view.cards()) {
        tops.insert(card->y());
        EXPECT_EQ(card->width(), 280);
    }
    EXPECT_EQ(tops.size(), 1) << "one row";
    EXPECT_EQ(row.edges(), (QList<int>{ 0, 292, 584, 876 }));
    const QWidget *strip = row.view.scrollArea()->widget();
    EXPECT_EQ(strip->width(), 4 * 280 + 3 * 12);
    EXPECT_GT(strip->width(), row.view.scrollArea()->viewport()->width());
    EXPECT_TRUE(row.bar->isVisible());
    EXPECT_GT(row.bar->maximum(), 0);
    // The bar sits under the cards, not over them.
    EXPECT_EQ(row.view.scrollArea()->height(), strip->height() + row.bar->height());

    // Three of them share the same width evenly and need no scrolling.
    DashboardFundsView three;
    three.setData(fourCurrencies().mid(0, 3), {}, QStringLiteral("en-US"));
    three.resize(1000, 400);
    three.show();
    QCoreApplication::processEvents();
    EXPECT_NEAR(three.cardWidth(), 976.0 / 3, 0.001);
    for (const CurrencyReportCard *card : three.cards())
        EXPECT_EQ(card->width(), 325);
    EXPECT_FALSE(three.scrollArea()->horizontalScrollBar()->isVisible());
}

// A page asks the row's height for the width it gives before the row has that width, and the
// row then takes that height and shows its cards whole, at either text size and whether or not
// the cards fit the width.
TEST(DashboardFundsRowTest, APageLaysTheRowOutAtTheHeightItAsksForItsWidth)
{
    useApplicationStartup();
    for (const double factor : { 1.0, LedgerTextSize::kAccessibilityFactor }) {
        const ScopedTextSize size(int(std::ceil(13 * factor)));
        for (const int width : { 1200, 700, 330 }) {
            SCOPED_TRACE(QStringLiteral("%1× at %2").arg(factor).arg(width).toStdString());
            QWidget page;
            auto *column = new QVBoxLayout(&page);
            column->setContentsMargins(0, 0, 0, 0);
            auto *view = new DashboardFundsView;
            view->setData(fourCurrencies(), {}, QStringLiteral("en-US"));
            column->addWidget(view);
            ASSERT_TRUE(page.hasHeightForWidth());
            const int asked = page.heightForWidth(width);
            page.resize(width, asked);
            page.show();
            QCoreApplication::processEvents();
            EXPECT_EQ(page.size(), QSize(width, asked));
            const QScrollArea *row = view->scrollArea();
            const int bar = row->horizontalScrollBar()->isVisible()
                ? row->horizontalScrollBar()->height()
                : 0;
            EXPECT_EQ(row->height(), row->widget()->height() + bar);
            EXPECT_EQ(view->height(), asked);
        }
    }
}

// Where the note under the row wraps onto more lines at the width a page gives than its one-line
// hint, a page with room to spare still gives the view the height of its row and note: the
// row is never pressed lower than its cards.
TEST(DashboardFundsRowTest, AWrappedNoteLeavesTheRowItsCardsHeight)
{
    useApplicationStartup();
    const LedgerSnapshot book = ownerBook({ cashAccount("a", { "CNY" }) },
                                          { entry("t1", "income", "2025-06-02", "a", 5000) });
    FundsComparison unconfirmed(book, periodOf(LedgerPeriodKind::month, "2025-06-10"),
                                QStringLiteral("CNY"), noonOf("2025-06-15"), QString(),
                                FinancialComparisonBasis::previousPeriod, std::nullopt);
    // History the service has not confirmed is told in the note under the row.
    unconfirmed.currentCoverage = FinancialHistoryCoverage::unconfirmed;
    const QHash<QString, FundsComparison> comparisons{ { unconfirmed.currency, unconfirmed } };
    for (const double factor : { 1.0, 1.8 }) {
        const ScopedTextSize size(int(std::ceil(13 * factor)));
        for (const int width : { 700, 330 }) {
            SCOPED_TRACE(QStringLiteral("%1× at %2").arg(factor).arg(width).toStdString());
            QWidget page;
            auto *column = new QVBoxLayout(&page);
            column->setContentsMargins(0, 0, 0, 0);
            auto *view = new DashboardFundsView;
            view->setData(fourCurrencies(), comparisons, QStringLiteral("vi-VN"));
            column->addWidget(view);
            column->addStretch(1);
            ASSERT_FALSE(view->noteText().isEmpty());
            page.resize(width, page.heightForWidth(width) + 200);
            page.show();
            QCoreApplication::processEvents();
            EXPECT_GE(view->height(), view->heightForWidth(view->width()));
            const QScrollArea *row = view->scrollArea();
            const int bar = row->horizontalScrollBar()->isVisible()
                ? row->horizontalScrollBar()->height()
                : 0;
            EXPECT_GE(row->height(), row->widget()->height() + bar);
        }
    }
}

TEST(DashboardFundsRowTest, WheelNotchesAndArrowKeysMoveTheRowACardAtATime)
{
    FundsRow row(700);
    ASSERT_GT(row.bar->maximum(), 292);
    ASSERT_EQ(row.bar->value(), 0);

    row.wheel({ -120, 0 });
    EXPECT_EQ(row.bar->value(), 292);
    // A finer wheel moves nothing until its turns add up to a notch.
    row.wheel({ -60, 0 });
    EXPECT_EQ(row.bar->value(), 292);
    row.wheel({ -60, 0 });
    EXPECT_EQ(row.bar->value(), std::min(584, row.bar->maximum()));
    row.wheel({ 120, 0 });
    EXPECT_EQ(row.bar->value(), 292);
    // Up and down over the cards is left to the page around them.
    row.wheel({ 0, -120 });
    EXPECT_EQ(row.bar->value(), 292);

    row.view.scrollArea()->setFocus();
    QTest::keyClick(row.view.scrollArea(), Qt::Key_Left);
    EXPECT_EQ(row.bar->value(), 0);
    QTest::keyClick(row.view.scrollArea(), Qt::Key_Right);
    EXPECT_EQ(row.bar->value(), 292);
}

TEST(DashboardFundsRowTest, ADraggedRowSettlesOnTheNearestCardEdge)
{
    FundsRow row(700);
    for (const auto &[dragged, settled] : { std::pair{ 120, 0 }, std::pair{ 170, 292 } }) {
        row.bar->setSliderDown(true);
        row.bar->setSliderPosition(dragged);
        EXPECT_EQ(row.bar->value(), dragged) << "free while held";
        row.bar->setSliderDown(false);
        EXPECT_EQ(row.bar->value(), settled);
        EXPECT_TRUE(row.resting());
    }
}
