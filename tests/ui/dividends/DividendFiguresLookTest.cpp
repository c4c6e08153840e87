// How the dividend pages set their figures and controls: the figures read down a column ask for
// digits of one width, the participant settings stand their rows as far apart as the page's other
// blocks, the dividends page picks its scope with the segmented picker, and the symbol of its
// operations menu grows with the member's text size.
#include "DividendPagesFixture.h"

#include "dividends/DividendMovementList.h"
#include "dividends/DividendSettingsView.h"
#include "dividends/DividendsView.h"
#include "foundation/LedgerSegmentedControl.h"
#include "shared/CommandSheet.h"
#include "shared/DividendSharedViews.h"
#include "support/LabelShowing.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"
#include "ui/SheetWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

void settle()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

} // namespace

TEST(DividendFiguresLookTest, FiguresReadDownAColumnAskForDigitsOfOneWidth)
{
    useApplicationStartup();
    OfflineStore store(dividendPagesSnapshot());
    SheetWindow window;
    DividendSettingsView settings(*store, &window);
    settings.open();
    DividendsView page(*store, std::nullopt, std::nullopt, false, false);
    page.resize(900, 900);
    page.show();
    settle();
    const DividendMetric emphasised(QStringLiteral("Total"), QStringLiteral("1,250.00"), true);
    const DividendMetric plain(QStringLiteral("Paid"), QStringLiteral("300.00"), false);
    const std::unique_ptr<QLineEdit> typed(CommandSheet::amountLine(QStringLiteral("12.50")));
    struct Case
    {
        const char *figure;
        std::optional<QFont> font;
    };
    const auto fontOf = [](const QWidget *widget) {
        return widget ? std::optional(widget->font()) : std::nullopt;
    };
    for (const Case &c : {
             Case{ "a participant's default ratio",
                   fontOf(settings.findChild<QLabel *>(QStringLiteral("dividendRatio-p1"))) },
             Case{ "an emphasised metric",
                   fontOf(labelShowing(emphasised, QStringLiteral("1,250.00"))) },
             Case{ "a plain metric", fontOf(labelShowing(plain, QStringLiteral("300.00"))) },
             Case{ "a currency's net paid",
                   fontOf(page.findChild<QLabel *>(QStringLiteral("netPaid"))) },
             Case{ "a typed amount", fontOf(typed.get()) },
             Case{ "a movement's amount",
                   DividendMovementAmountFit::at(QStringLiteral("CNY 60.00"), 400).font },
         }) {
        SCOPED_TRACE(c.figure);
        ASSERT_TRUE(c.font);
        EXPECT_EQ(c.font->styleHint(), QFont::Monospace);
    }
    // A metric's label is a word, not a figure.
    EXPECT_NE(labelShowing(plain, QStringLiteral("Paid"))->font().styleHint(), QFont::Monospace);
}

// Each participant row and the rule under it are blocks of the page's column: 24 points from the
// rule above to the row and from the row to its own rule.
TEST(DividendFiguresLookTest, TheParticipantRowsStandAsFarApartAsThePagesBlocks)
{
    useApplicationStartup();
    OfflineStore store(dividendPagesSnapshot());
    SheetWindow window;
    DividendSettingsView settings(*store, &window);
    settings.open();
    settle();
    auto *first = settings.findChild<QWidget *>(QStringLiteral("dividendParticipant-p1"));
    auto *second = settings.findChild<QWidget *>(QStringLiteral("dividendParticipant-p2"));
    ASSERT_TRUE(first && second);
    QWidget *column = first->parentWidget();
    ASSERT_EQ(second->parentWidget(), column);
    // The rules between the rows, top to bottom.
    QList<QFrame *> rules;
    for (QFrame *rule : column->findChildren<QFrame *>(Qt::FindDirectChildrenOnly)) {
        if (rule->frameShape() == QFrame::HLine && rule->y() > first->y())
            rules.append(rule);
    }
    std::sort(rules.begin(), rules.end(),
              [](const QFrame *a, const QFrame *b) { return a->y() < b->y(); });
    ASSERT_GE(rules.size(), 2);
    EXPECT_EQ(rules[0]->y() - (first->geometry().bottom() + 1), 24);
    EXPECT_EQ(second->y() - (rules[0]->geometry().bottom() + 1), 24);
    EXPECT_EQ(rules[1]->y() - (second->geometry().bottom() + 1), 24);
}

TEST(DividendFiguresLookTest, TheScopeIsPickedOnTheSegmentedPicker)
{
    useApplicationStartup();
    OfflineStore store(dividendPagesSnapshot());
    DividendsView page(*store, std::nullopt, std::nullopt, false, false);
    page.resize(900, 900);
    page.show();
    settle();
    auto *picker = page.findChild<LedgerSegmentedControl *>(QStringLiteral("dividendScopePicker"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->accessibleName(), QStringLiteral("Reporting period"));
    const QStringList titles{ QStringLiteral("Month"), QStringLiteral("Year"),
                              QStringLiteral("All") };
    for (int index = 0; index < titles.size(); ++index)
        EXPECT_EQ(picker->segment(index)->text(), titles[index]);
    EXPECT_EQ(picker->currentIndex(), 0);
    picker->segment(2)->click();
    settle();
    EXPECT_EQ(page.timeScope(), DividendTimeScope::all);
    picker = page.findChild<LedgerSegmentedControl *>(QStringLiteral("dividendScopePicker"));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->currentIndex(), 2);
}

// The menu's symbol is set in a 16-point font: 16 pixels at the standard text size and in
// proportion above it, inside the same 44-point frame.
TEST(DividendFiguresLookTest, TheOperationsSymbolGrowsWithTheTextSize)
{
    useApplicationStartup();
    struct Case
    {
        int textSize; // the member's body text, in pixels
        int symbol;
    };
    for (const Case c : { Case{ 13, 16 }, Case{ 26, 32 } }) {
        SCOPED_TRACE(c.textSize);
        const ScopedTextSize textSize(c.textSize);
        OfflineStore store(dividendPagesSnapshot());
        DividendsView page(*store, std::nullopt, std::nullopt, false, false);
        page.resize(900, 900);
        page.show();
        settle();
        auto *menu = page.findChild<QToolButton *>(QStringLiteral("dividendOperations"));
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->iconSize(), QSize(c.symbol, c.symbol));
        EXPECT_EQ(menu->size(), QSize(44, 44));
    }
}
