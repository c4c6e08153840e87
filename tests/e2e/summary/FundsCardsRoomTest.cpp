// The funds cards keep room under them for a sideways scroll bar only while their row is wider
// than the width they are laid out for. The window lays them out before their scroll area has
// been given that width, which once left a bar's height of empty space under cards that fit.
#include "SummaryFlowFixture.h"

#include "dashboard/DashboardFundsView.h"
#include "dashboard/SummaryView.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

namespace {

DashboardFundsView *shownFundsCards(const QWidget &root)
{
    for (DashboardFundsView *cards : root.findChildren<DashboardFundsView *>()) {
        if (cards->isVisible())
            return cards;
    }
    return nullptr;
}

qsizetype cardLines(const DashboardFundsView &cards)
{
    QSet<int> tops;
    for (const CurrencyReportCard *card : cards.cards())
        tops.insert(card->y());
    return tops.size();
}

} // namespace

TEST_F(SummaryFlowTest, FundsCardsLeaveRoomForAScrollBarOnlyWhileTheirRowScrolls)
{
    const auto store = demoStore(QStringLiteral("owner"));
    struct Case
    {
        WorkspacePage page;
        int windowWidth;
        bool fits;
    };
    for (const Case c :
         { Case{ WorkspacePage::summary, 1600, true }, Case{ WorkspacePage::summary, 900, false },
           Case{ WorkspacePage::reports, 1600, true },
           Case{ WorkspacePage::reports, 900, false } }) {
        SCOPED_TRACE(WorkspacePages::rawValue(c.page).toStdString() + " at "
                     + std::to_string(c.windowWidth));
        const auto root = workspaceWindow(*store, { c.windowWidth, 800 });
        ASSERT_TRUE(root->workspace());
        root->workspace()->choosePage(c.page);
        QCoreApplication::processEvents();
        const DashboardFundsView *cards = shownFundsCards(*root);
        ASSERT_TRUE(cards);
        ASSERT_EQ(cards->cards().size(), 3) << "the sample's currencies";
        EXPECT_EQ(cardLines(*cards), 1) << "one row, whatever the width";
        const QScrollArea *scroll = cards->scrollArea();
        const QWidget *strip = scroll->widget();
        const QScrollBar *bar = scroll->horizontalScrollBar();
        if (c.fits) {
            ASSERT_LE(strip->width(), scroll->viewport()->width());
            EXPECT_FALSE(bar->isVisible());
            EXPECT_EQ(scroll->height(), strip->height());
        } else {
            ASSERT_GT(strip->width(), scroll->viewport()->width());
            EXPECT_TRUE(bar->isVisible());
            EXPECT_EQ(scroll->height(), strip->height() + bar->height());
        }
    }
}

// Narrower than the least card, the strip scrolls sideways and its bar shows under the cards
// without covering them.
TEST_F(SummaryFlowTest, FundsCardsNarrowerThanOneCardScrollSideways)
{
    const auto store = demoStore(QStringLiteral("owner"));
    const auto root = summaryWindow(*store);
    const auto *page = summaryPage<SummaryView>(*root);
    ASSERT_TRUE(page && page->dashboard());
    QHash<QString, FundsComparison> comparisons;
    for (auto it = page->dashboard()->comparisons.cbegin();
         it != page->dashboard()->comparisons.cend(); ++it)
        comparisons.insert(it.key(), it.value());

    DashboardFundsView cards;
    cards.setData(page->dashboard()->rows, comparisons, QStringLiteral("en"));
    cards.resize(200, 400);
    cards.show();
    QCoreApplication::processEvents();
    const QScrollArea *scroll = cards.scrollArea();
    const QWidget *strip = scroll->widget();
    ASSERT_GT(strip->width(), scroll->viewport()->width());
    const QScrollBar *bar = scroll->horizontalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(scroll->viewport()->height(), strip->height());
    EXPECT_EQ(scroll->height(), strip->height() + bar->height());
}
