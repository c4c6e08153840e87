// The contributions page, its rows and the record detail on the offscreen platform.
#include "CapitalFormFixture.h"

#include "capital/CapitalActionForm.h"
#include "capital/CapitalContributionDetail.h"
#include "capital/CapitalContributionsList.h"
#include "capital/CapitalContributionsView.h"
#include "capital/CapitalScopeControl.h"
#include "foundation/LedgerSurfaces.h"
#include "ledger/TransactionDetailView.h"
#include "shared/CapitalComponents.h"
#include "shared/DividendSharedViews.h"
#include "shared/LedgerPeriodControls.h"
#include "ui/SheetWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace CapitalFormFixtureData;

namespace {

// The month of March 2026, around the same noon the fixture's clock is pinned to. The fixture's
// contribution is dated 1 March, so it stays listed when a page is switched from all dates to this
// period.
LedgerPeriod contributionsPageMonth()
{
    return LedgerPeriod(LedgerPeriodKind::month,
                        QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
}

// The fixture's contribution k1 with its reversal k2, recorded later.
LedgerSnapshot reversedSnapshot(LedgerSnapshot s)
{
    // Copied before reversedBy is set on k1 below. Taken later, the copy would itself claim to be
    // reversed by k2. The amount is left as it is, so both contributions store a positive 50000.
    CapitalContribution reversal = s.capital->contributions[0];
    reversal.id = QStringLiteral("k2");
    reversal.reversalOf = QStringLiteral("k1");
    // One day after k1's 2026-03-01T09:00:00Z, which is what puts the reversal above k1 in the
    // list.
    reversal.createdAt = QStringLiteral("2026-03-02T09:00:00Z");
    reversal.date = QStringLiteral("2026-03-02");
    reversal.transactionID = QStringLiteral("t2");
    // The pair is linked from both ends: k2 names k1 in reversalOf, and k1 names k2 here.
    s.capital->contributions[0].reversedBy = QStringLiteral("k2");
    s.capital->contributions.append(reversal);
    // The reversal's own ledger transaction: t1 with its first leg negated, so 50000 becomes
    // -50000 on the same account and currency. The snapshot passed in must therefore hold a
    // transaction with at least one leg.
    LedgerTransaction t = s.transactions[0];
    t.id = QStringLiteral("t2");
    t.legs[0].amountMinor = -t.legs[0].amountMinor;
    s.transactions.append(t);
    return s;
}

// True only when the widget has exactly one EmptyLedgerView below it, at any depth, with the lock
// symbol. A second one fails the check even if it is hidden. isVisibleTo asks whether the view
// would show along with the page, so the page itself need not be on screen.
bool showsRestricted(QWidget *page)
{
    const auto views = page->findChildren<EmptyLedgerView *>();
    return views.size() == 1 && views[0]->isVisibleTo(page) && views[0]->symbol() == "lock";
}

} // namespace

TEST_F(CapitalFormTest, PageWithoutTheViewRightShowsOnlyTheLock)
{
    LedgerSnapshot s = snapshot();
    // Only viewCapital goes; the member keeps postCapital. The record button checked at the end is
    // therefore hidden by the missing view right, not by a missing right to post.
    s.currentMember.permissions->removeAll(QStringLiteral("viewCapital"));
    setSnapshot(s);
    CapitalContributionsView page(*m_store, QString(), contributionsPageMonth(), false);
    page.resize(900, 700);
    page.show();
    EXPECT_TRUE(showsRestricted(&page));
    const auto texts = page.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QLabel *l) {
        return l->text() == QStringLiteral("No permission to view dividends");
    }));
    // The model itself must be empty: a hidden list that still held the rows would not be enough.
    EXPECT_EQ(page.recordList()->model()->rowCount(), 0);
    EXPECT_FALSE(page.recordList()->isVisibleTo(&page));
    EXPECT_FALSE(page.exportButton());
    // Without capital rights there is nothing to record either.
    EXPECT_FALSE(page.recordButton()->isVisibleTo(&page));
}

// The member keeps every right here and only the capital book is gone. The page shows the same
// lock as for a missing right, but the record button stays unless the page is in history mode.
TEST_F(CapitalFormTest, PageWithoutABookStillOffersToRecord)
{
    LedgerSnapshot s = snapshot();
    s.capital.reset();
    setSnapshot(s);
    struct Case
    {
        const char *name;
        bool historyMode;
        bool contributionsOn;
        bool barShown;
    } cases[] = {
        { "open", false, true, true },
        { "history mode", true, true, false },
    };
    for (const Case &c : cases) {
        CapitalContributionsView page(*m_store, QString(), contributionsPageMonth(), c.historyMode);
        page.show();
        EXPECT_TRUE(showsRestricted(&page)) << c.name;
        EXPECT_EQ(page.recordButton()->isVisibleTo(&page), c.barShown) << c.name;
    }
}

// Uses the linked pair k1 and k2 to check what a row derives from the links: its symbol, marks,
// sign and colour kind.
TEST_F(CapitalFormTest, RowsMarkReversalsAndSignTheirAmounts)
{
    setSnapshot(reversedSnapshot(snapshot()));
    CapitalContributionsView page(*m_store, QString(), contributionsPageMonth(), false);
    page.resize(1000, 700);
    page.show();
    // The column layout is settled only once events have run after show(), so the test waits for
    // it instead of reading it at once. At 1000 pixels the page is wide enough for the table.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.columns().has_value(); }));
    QCoreApplication::processEvents();
    const CapitalContributionsList *list = page.recordList();
    const CapitalContributionModel &rows = *list->contributionModel();
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_TRUE(list->contributionDelegate()->layout(0, list->viewport()->width()).table);
    // The reversal was recorded later: it comes first.
    const CapitalContributionRow &reversal = rows.row(0);
    const CapitalContributionRow &reversed = rows.row(1);
    EXPECT_EQ(reversal.id, QStringLiteral("k2"));
    EXPECT_EQ(reversal.symbol(), QStringLiteral("arrow.uturn.backward"));
    EXPECT_EQ(reversal.marks, QStringList{ QStringLiteral("Reversal") });
    // Both the ASCII hyphen and U+2212, the Unicode minus sign, are accepted. The contribution's
    // stored amount is a positive 50000, so the minus has to come from the row's treatment of the
    // reversal.
    EXPECT_TRUE(reversal.amount.startsWith(QLatin1Char('-'))
                || reversal.amount.contains(QChar(0x2212)))
        << reversal.amount.toStdString();
    EXPECT_EQ(reversed.symbol(), QStringLiteral("tray.and.arrow.down"));
    EXPECT_EQ(reversed.marks, QStringList{ QStringLiteral("Reversed") });
    // The plus is looked for after a space, so the sign may follow other text in the amount
    // instead of opening it.
    EXPECT_TRUE(reversed.amount.contains(QStringLiteral(" +")));
    // Drawn in the expense and the income colour.
    EXPECT_EQ(reversal.amountKind(), QStringLiteral("expense"));
    EXPECT_EQ(reversed.amountKind(), QStringLiteral("income"));
    // A contribution stores no account here. The name belongs to a1, the account on the leg of its
    // transaction t1.
    EXPECT_EQ(reversed.account, QStringLiteral("Account a1"));
}

TEST_F(CapitalFormTest, NarrowPageListsCompactRowsWithTheAccountAfterTheDay)
{
    LedgerSnapshot s = snapshot();
    // Without its transaction the contribution leads to no account, which is the case the dash
    // below stands for.
    s.capital->contributions[0].transactionID.reset();
    setSnapshot(s);
    CapitalContributionsView page(*m_store, QString(), contributionsPageMonth(), false);
    page.resize(420, 700);
    page.show();
    QCoreApplication::processEvents();
    // A second turn handles what the first one posted, so the layout for the narrow width is in
    // place before it is read.
    QCoreApplication::processEvents();
    // No column layout means compact rows; the delegate's layout and the absent table header below
    // have to agree with that.
    EXPECT_FALSE(page.columns());
    const CapitalContributionsList *list = page.recordList();
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_FALSE(list->contributionDelegate()->layout(0, list->viewport()->width()).table);
    const QString line = list->contributionModel()->row(0).dayAndAccount();
    // The day comes first, then the separator and the account. A missing account gives a dash, not
    // an empty end.
    EXPECT_TRUE(line.endsWith(QStringLiteral(" · —"))) << line.toStdString();
    EXPECT_FALSE(page.findChild<QWidget *>(QStringLiteral("contributionsHeader")));
}

TEST_F(CapitalFormTest, FiltersNarrowTheListButEveryCurrencyKeepsItsCard)
{
    CapitalContributionsView page(*m_store, QString(), contributionsPageMonth(), false);
    page.show();
    // The only contribution is in CNY, so this filter leaves no rows. The two cards still expected
    // below match the book's currencies, CNY and USD, not the filtered list.
    page.setCurrency(QStringLiteral("USD"));
    QCoreApplication::processEvents();
    EXPECT_EQ(page.recordList()->model()->rowCount(), 0);
    EXPECT_TRUE(page.findChild<QLabel *>(QStringLiteral("noContributions")));
    EXPECT_EQ(page.findChildren<CapitalCurrencyCard *>().size(), 2);
    auto *section = page.findChild<CapitalSection *>(QStringLiteral("contributionsSection"));
    ASSERT_TRUE(section);
    // The title counts the rows left by the filter, so it reads 0 although the book holds one
    // contribution.
    EXPECT_EQ(section->title(), QStringLiteral("Contributions · 0"));
    EXPECT_TRUE(section->detail().startsWith(QStringLiteral("As of")));

    // Choosing a period hides the currency menu of the header behind the scope control.
    page.setCurrency(QString());
    // The page now goes by its period, March 2026. k1 is dated 1 March, so one row is expected
    // once the currency filter is cleared.
    page.setAllDates(false);
    QCoreApplication::processEvents();
    // findChild also returns hidden widgets, so a null result means the menu is no longer among
    // the page's children at all.
    EXPECT_FALSE(page.findChild<QComboBox *>(QStringLiteral("contributionCurrency")));
    EXPECT_TRUE(page.findChild<CapitalScopeControl *>());
    EXPECT_EQ(page.recordList()->model()->rowCount(), 1);
}

TEST_F(CapitalFormTest, RecordingOpensTheFormOnTheFilteredCurrencyWithoutTheParticipant)
{
    SheetWindow window;
    // The window is the page's parent and deletes it; the page is on the heap for that reason.
    auto *page = new CapitalContributionsView(*m_store, QStringLiteral("USD"),
                                              contributionsPageMonth(), false, &window);
    page->show();
    // Connected before the click, so the spy sees the sheet opening as well as the closing further
    // down. The signal's first argument tells whether something is presented.
    QSignalSpy presented(page, &CapitalContributionsView::actionPresentationChanged);
    page->setParticipantID(QStringLiteral("p2"));
    QCoreApplication::processEvents();
    QTest::mouseClick(page->recordButton(), Qt::LeftButton);
    ASSERT_TRUE(page->form());
    EXPECT_EQ(page->form()->model().route().action, CapitalAction::kContribute);
    EXPECT_EQ(page->form()->model().route().currency, QStringLiteral("USD"));
    // The participant filter p2 is set on the page but must not be carried into the form, while
    // the currency filter is.
    EXPECT_TRUE(page->form()->model().route().participantID.isEmpty());
    EXPECT_TRUE(page->presentationActive());
    ASSERT_FALSE(presented.isEmpty());
    EXPECT_TRUE(presented.last().at(0).toBool());

    // A company switch closes the sheet and drops the participant filter.
    LedgerSnapshot s = snapshot();
    // Only the company's id changes; the book and its records stay the same. The closing is thus
    // due to the switch and not to lost data.
    s.company.id = QStringLiteral("c2");
    setSnapshot(s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->form());
    EXPECT_TRUE(page->participantID().isEmpty());
    EXPECT_FALSE(presented.last().at(0).toBool());
}

// Neither half of a reversed pair can be reversed again: k1 already has a reversal and k2 is one.
// The next test covers the contribution that does offer the button.
TEST_F(CapitalFormTest, DetailOffersReversalOnlyOnAnUnreversedContribution)
{
    setSnapshot(reversedSnapshot(snapshot()));
    struct Case
    {
        const char *id;
        bool negative;
        bool reversedLine;
        bool reverseButton;
    } cases[] = {
        { "k1", false, true, false },
        { "k2", true, false, false },
    };
    for (const Case &c : cases) {
        CapitalContributionDetail detail(*m_store, QLatin1String(c.id));
        EXPECT_TRUE(detail.showsRecord()) << c.id;
        const QString amount = detail.amountText();
        // Compares two truth values: a minus sign must be present for k2 and absent for k1.
        EXPECT_EQ(amount.contains(QLatin1Char('-')) || amount.contains(QChar(0x2212)), c.negative)
            << c.id << " " << detail.amountText().toStdString();
        EXPECT_EQ(detail.showsReversed(), c.reversedLine) << c.id;
        EXPECT_EQ(detail.reverseButton() != nullptr, c.reverseButton) << c.id;
        EXPECT_TRUE(detail.ledgerButton()) << c.id;
    }
    // An id that is not in the book gives a detail without a record.
    CapitalContributionDetail missing(*m_store, QStringLiteral("nope"));
    EXPECT_FALSE(missing.showsRecord());
}

TEST_F(CapitalFormTest, DetailReversalRouteAndCompanySwitch)
{
    LedgerSnapshot s = snapshot();
    s.capital->contributions[0].createdAt = QStringLiteral("not a time");
    setSnapshot(s);
    SheetWindow window;
    auto *detail = new CapitalContributionDetail(*m_store, QStringLiteral("k1"), &window);
    // Turns null when the detail is destroyed, so the end of the test can ask whether it is gone
    // without touching a dead object.
    QPointer<CapitalContributionDetail> alive(detail);
    // Closing now deletes the detail, which is why it is made with new and not on the stack.
    detail->setAttribute(Qt::WA_DeleteOnClose);
    detail->open();
    // A recording time that does not read shows the record's day.
    EXPECT_EQ(detail->recordedText(), QStringLiteral("Mar 1, 2026"));
    ASSERT_TRUE(detail->reverseButton());
    QTest::mouseClick(detail->reverseButton(), Qt::LeftButton);
    ASSERT_TRUE(detail->form());
    // A reference into the form's model, good only while the form exists. It is last read before
    // the company switch below closes everything.
    const CapitalFormRoute &route = detail->form()->model().route();
    EXPECT_EQ(route.action, CapitalAction::kReverse);
    EXPECT_TRUE(route.participantID.isEmpty());
    EXPECT_EQ(route.currency, QStringLiteral("CNY"));
    EXPECT_EQ(route.contributionID, QStringLiteral("k1"));
    // Opened while the reversal form is still up, so the switch has to close a detail with both of
    // its sheets open.
    detail->openLedger();
    ASSERT_TRUE(detail->ledgerSheet());

    s.company.id = QStringLiteral("c2");
    setSnapshot(s);
    QCoreApplication::processEvents();
    // processEvents() does not deliver deferred deletes outside a running event loop. Without this
    // line the closed detail would still be alive at the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST_F(CapitalFormTest, OpenLedgerSheetLocksWhenItsRecordLeavesTheSnapshot)
{
    SheetWindow window;
    CapitalContributionDetail detail(*m_store, QStringLiteral("k1"), &window);
    detail.openLedger();
    ASSERT_TRUE(detail.ledgerSheet());
    EXPECT_TRUE(detail.ledgerSheet()->findChild<TransactionDetailView *>());
    EXPECT_FALSE(showsRestricted(detail.ledgerSheet()));

    LedgerSnapshot s = snapshot();
    // The contribution k1 stays in the book and still names t1; only the transaction itself is
    // gone. The open sheet must swap its content for the lock and not close.
    s.transactions.clear();
    setSnapshot(s);
    QCoreApplication::processEvents(); // a widget added to a shown sheet shows on the next turn
    ASSERT_TRUE(detail.ledgerSheet()) << "the sheet stays open";
    EXPECT_TRUE(showsRestricted(detail.ledgerSheet()));
    EXPECT_FALSE(detail.ledgerSheet()->findChild<TransactionDetailView *>());
}

TEST_F(CapitalFormTest, ScopeControlShowsOneCurrencyAsText)
{
    struct Case
    {
        const char *name;
        QStringList currencies;
        bool showsCurrency;
        bool text;
        int pickerEntries; // -1: no picker
    } cases[] = {
        { "one currency", { "CNY" }, true, true, -1 },
        { "no currency", {}, true, false, 1 },
        { "two currencies", { "CNY", "USD" }, true, false, 3 },
        { "hidden", { "CNY", "USD" }, false, false, -1 },
    };
    for (const Case &c : cases) {
        CapitalScopeControl scope(QStringLiteral("en-US"), c.currencies, QString(),
                                  contributionsPageMonth(), c.showsCurrency);
        EXPECT_TRUE(scope.periodToolbar()) << c.name;
        EXPECT_EQ(scope.currencyText() != nullptr, c.text) << c.name;
        // The picker lists the currencies after one entry for all of them: no currency gives 1
        // entry and two give 3. A missing picker is counted as -1, so one comparison covers both
        // cases.
        EXPECT_EQ(scope.currencyPicker() ? scope.currencyPicker()->count() : -1, c.pickerEntries)
            << c.name;
        if (scope.currencyPicker()) {
            EXPECT_EQ(scope.currencyPicker()->itemText(0), QStringLiteral("All currencies"));
        }
    }
    // A code that is not on offer leaves the menu without a choice.
    CapitalScopeControl scope(QStringLiteral("en-US"), { "CNY", "USD" }, QStringLiteral("EUR"),
                              contributionsPageMonth(), true);
    EXPECT_EQ(scope.currencyPicker()->currentIndex(), -1);
}

// The title shows only when the chrome is neither embedded nor given inline actions. The manage
// button needs the right to manage and a chrome that is not embedded, whichever way the actions
// are placed.
TEST_F(CapitalFormTest, NavigationChromeByPlacement)
{
    struct Case
    {
        const char *name;
        bool embedded;
        bool inlineActions;
        bool canManage;
        bool title;
        bool manage;
    } cases[] = {
        { "embedded", true, false, true, false, false },
        { "inline bar", false, true, true, false, true },
        { "toolbar", false, false, true, true, true },
        { "toolbar without manage", false, false, false, true, false },
    };
    for (const Case &c : cases) {
        // Declared before the chrome because the callback holds a reference to it; it counts
        // afresh for each case.
        int opened = 0;
        CapitalNavigationChrome chrome(new QWidget, QStringLiteral("Capital"), c.embedded,
                                       c.inlineActions, c.canManage, QStringLiteral("Manage"),
                                       [&opened] { ++opened; });
        EXPECT_EQ(chrome.titleLabel() != nullptr, c.title) << c.name;
        EXPECT_EQ(chrome.manageButton() != nullptr, c.manage) << c.name;
        if (chrome.manageButton()) {
            chrome.manageButton()->click();
            EXPECT_EQ(opened, 1) << c.name;
        }
    }
}

TEST_F(CapitalFormTest, SectionsShowTheirDetailOnlyWhenGiven)
{
    struct Case
    {
        const char *name;
        // A factory, so each section is built inside the loop and one table can hold both
        // CapitalSection and DividendSection.
        std::function<CapitalSection *()> make;
        const char *detail;
        int spacing;
    } cases[] = {
        { "with detail",
          [] { return new CapitalSection(QStringLiteral("Title"), QStringLiteral("As of"), 0); },
          "As of", 0 },
        { "without detail",
          [] { return new CapitalSection(QStringLiteral("Title"), std::nullopt, 12); }, "", 12 },
        { "dividend section", [] { return new DividendSection(QStringLiteral("Title")); }, "", 12 },
    };
    for (const Case &c : cases) {
        std::unique_ptr<CapitalSection> section(c.make());
        section->addWidget(new QLabel(QStringLiteral("a")));
        section->addWidget(new QLabel(QStringLiteral("b")));
        section->resize(400, 300);
        section->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(section->title(), QStringLiteral("Title")) << c.name;
        EXPECT_EQ(section->detail(), QLatin1String(c.detail)) << c.name;
        // The section's own title and detail labels may be among the results, so a and b are taken
        // from the end, where the widgets added last are found.
        const auto labels = section->findChildren<QLabel *>();
        const QLabel *a = labels[labels.size() - 2];
        const QLabel *b = labels.last();
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. If a has top 0
        // and height 20, its bottom is 19; with b at top 32 the gap is 32 - 19 - 1 = 12.
        EXPECT_EQ(b->geometry().top() - a->geometry().bottom() - 1, c.spacing) << c.name;
    }
}
