/*
 * Drives the summary page over a sample ledger and checks that the page, the workspace's
 * navigation state and the finance rules agree. Expected records and states come from running
 * those rules on the page's own data or the store's snapshot, so no amounts are written down here.
 * The first two tests use the whole window, where a key press, click or triggered action must
 * reach both the page and the navigation. The last hosts the page alone and swaps the store's
 * snapshot under it. Early assertions are fatal because later lines dereference what they check.
 */
#include "SummaryFlowFixture.h"

#include "dashboard/DashboardCurrencyStrip.h"
#include "dashboard/SummaryView.h"
#include "finance/OverviewDrilldown.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QLabel>

namespace {

// Searches the page's whole subtree and gives null when no button has that object name, so callers
// assert before using it.
QAbstractButton *summaryButton(QWidget *page, const QString &name)
{
    return page->findChild<QAbstractButton *>(name);
}

} // namespace

TEST_F(SummaryFlowTest, OwnerReadsTheSampleCompanysSummaryAndOpensItsReport)
{
    const auto store = demoStore(QStringLiteral("owner"));
    const auto root = summaryWindow(*store);
    auto *page = summaryPage<SummaryView>(*root);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->dashboard());
    const SummaryDashboard &dashboard = *page->dashboard();

    // A row per currency of the sample's accounts, the preferred ones first, and one comparison
    // for each.
    ASSERT_GE(dashboard.rows.size(), 2);
    EXPECT_EQ(dashboard.comparisons.size(), dashboard.rows.size());
    // Recomputed from the store's snapshot with the page's period and the dashboard's own instant,
    // so a clock that moves between the two computations cannot make them differ.
    const CurrencyFundsData direct(*store->snapshot(), page->browsing().period, dashboard.now);
    QStringList expected;
    QStringList shown;
    for (const CurrencyFundsSummary &row : direct.rows)
        expected.append(row.currency);
    for (const CurrencyFundsSummary &row : dashboard.rows)
        shown.append(row.currency);
    // List equality covers order as well as content, which is what checks that the preferred
    // currencies come first.
    EXPECT_EQ(shown, expected);

    // The chosen currency became the browsed one; the lines and its section are shown.
    ASSERT_TRUE(dashboard.selectedRow());
    const QString currency = dashboard.selectedRow()->currency;
    EXPECT_EQ(page->browsing().currency, currency);
    // The workspace keeps its own browsing state, which must follow the page's choice.
    EXPECT_EQ(root->workspace()->navigation().summaryBrowsing.currency, currency);
    auto *asOf = page->findChild<QLabel *>(QStringLiteral("asOfLine"));
    ASSERT_TRUE(asOf);
    EXPECT_TRUE(asOf->text().startsWith("As of ")) << asOf->text().toStdString();
    EXPECT_TRUE(asOf->text().endsWith("All visible accounts"));
    auto *comparison = page->findChild<QLabel *>(QStringLiteral("comparisonLine"));
    ASSERT_TRUE(comparison);
    EXPECT_TRUE(comparison->text().startsWith("Comparison period "));
    const SummaryCurrencyState state = SummaryRules::currencyState(dashboard.selectedRow()->data);
    EXPECT_EQ(state, SummaryCurrencyState::trend);
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("trendCard")));
    EXPECT_EQ(page->trendIdentity(), "month:" + page->browsing().period.startID() + ":" + currency);

    // A review row opens exactly the records it counts.
    const SummaryReviewSets sets = SummaryRules::reviewSets(dashboard.selectedRow()->data);
    // Missing receipts are taken when there are any, otherwise uncategorized records; the key
    // picks both the button, such as "review-missingReceipts", and the set compared below.
    const QString reviewKey = sets.missingReceipts.isEmpty()
        ? QStringLiteral("uncategorizedRecords")
        : QStringLiteral("missingReceipts");
    QAbstractButton *review = summaryButton(page, QStringLiteral("review-") + reviewKey);
    ASSERT_TRUE(review) << "the sample period has records to review";
    // Reached with Tab and pressed with Return.
    review->setFocus(Qt::TabFocusReason);
    QTest::keyClick(review, Qt::Key_Return);
    ASSERT_TRUE(page->drilldown());
    EXPECT_EQ(page->drilldown()->transactionIDs,
              reviewKey == QLatin1String("missingReceipts") ? sets.missingReceipts
                                                            : sets.uncategorized);
    EXPECT_EQ(page->drilldown()->currency, currency);
    EXPECT_EQ(page->drilldown()->accountName, "All visible accounts");
    if (page->presentedSheet())
        page->presentedSheet()->reject();
    // Lets the closing of the sheet finish before the next button is looked up and clicked.
    QCoreApplication::processEvents();

    // "View full report" hands the reports page this computation's scope.
    QAbstractButton *reports = summaryButton(page, QStringLiteral("openReports"));
    ASSERT_TRUE(reports);
    // Instant and period are copied before the click, so the checks after it need nothing from a
    // page the workspace has left.
    const QDateTime now = page->dashboard()->now;
    const LedgerPeriod period = page->browsing().period;
    reports->click();
    // The page change may come through the event loop, so this polls for up to five seconds
    // instead of checking once.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return root->workspace()->page() == WorkspacePage::reports; }, 5000));
    const ReportBrowseState &browse = root->workspace()->navigation().reportBrowsing;
    EXPECT_EQ(browse.kind, FinancialReportKind::incomeExpense);
    EXPECT_EQ(browse.currency, currency);
    EXPECT_EQ(browse.period, period);
    // The same instant, not merely the same day: the report must be computed as of the moment the
    // summary was.
    EXPECT_EQ(browse.now, now);
    // No single account and no chosen set of accounts, matching the "All visible accounts" scope
    // of the summary.
    EXPECT_TRUE(browse.accountID.isEmpty());
    EXPECT_FALSE(browse.selectedAccountIDs);
}

TEST_F(SummaryFlowTest, ChoosingAnotherCurrencyOrMonthGivesTheTrendANewIdentity)
{
    const auto store = demoStore(QStringLiteral("owner"));
    const auto root = summaryWindow(*store);
    auto *page = summaryPage<SummaryView>(*root);
    ASSERT_TRUE(page && page->dashboard());
    // Two rows are needed because the second one's currency is picked below.
    ASSERT_GE(page->dashboard()->rows.size(), 2);
    const QString other = page->dashboard()->rows.at(1).currency;
    const LedgerPeriod period = page->browsing().period;

    // Picked in the funds-activity header's currency strip.
    auto *strip = page->findChild<DashboardCurrencyStrip *>();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->selected(), page->dashboard()->selectedRow()->currency);
    QAction *option = nullptr;
    // Matched by the currency code in the action's data, so the test does not depend on how the
    // choice is labelled.
    for (QAction *action : strip->choices()->actions()) {
        if (action->data().toString() == other)
            option = action;
    }
    ASSERT_TRUE(option);
    option->trigger();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->dashboard()->selectedRow()->currency == other; }, 5000));
    EXPECT_EQ(page->browsing().period, period);
    EXPECT_EQ(root->workspace()->navigation().summaryBrowsing.currency, other);
    // Looked up again, since redrawing for the new currency may have replaced the strip the old
    // pointer named.
    strip = page->findChild<DashboardCurrencyStrip *>();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->selected(), other);

    // The previous month of the browsed currency: a new identity, the currency kept.
    SummaryBrowseState browsing = page->browsing();
    // Changes only a local copy; the page moves when it is handed back through setBrowsing.
    browsing.period = browsing.period.stepped(-1);
    page->setBrowsing(browsing);
    EXPECT_EQ(page->dashboard()->selectedRow()->currency, other);
    const QString identity = page->trendIdentity();
    // A month without a trend may have an empty identity, so the form is checked only when there
    // is one.
    if (!identity.isEmpty()) {
        EXPECT_EQ(identity, "month:" + browsing.period.startID() + ":" + other);
    }

    // A month in the future: the status card, today in the as-of line, no comparison line.
    browsing.period = page->browsing().period.stepped(3);
    // The page already stands one month back, so three steps forward land two months after the
    // starting one: from June to May, then to August.
    page->setBrowsing(browsing);
    EXPECT_EQ(SummaryRules::currencyState(page->dashboard()->selectedRow()->data),
              SummaryCurrencyState::futurePeriod);
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("statusCard")));
    EXPECT_FALSE(page->findChild<QLabel *>(QStringLiteral("comparisonLine")));
}

TEST_F(SummaryFlowTest, AMemberWhoLosesCompanyViewGetsNoSheetAndNoLedger)
{
    const auto store = demoStore(QStringLiteral("owner"));
    int ledgerOpened = 0;
    QWidget host;
    host.resize(1000, 800);
    SummaryBrowseState browsing;
    // The host owns the page and is declared after the store, the counter and the browsing state,
    // so it is destroyed first and takes the page with it while they still exist.
    auto *page = new SummaryView(
        *store, browsing, [&](const LedgerActivityRoute &) { ++ledgerOpened; }, {}, &host);
    page->resize(1000, 800);
    host.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->dashboard() && page->dashboard()->selectedRow());
    // No reports callback: no way to the reports.
    EXPECT_FALSE(page->findChild<QAbstractButton *>(QStringLiteral("openReports")));

    const QString currency = page->dashboard()->selectedRow()->currency;
    page->openCurrency(currency);
    ASSERT_TRUE(page->fundsDetail());
    const QUuid first = page->fundsDetail()->id;
    page->openCurrency(currency);
    // Opening the same currency again makes a new request with its own id, so requests are told
    // apart by id and not by currency.
    EXPECT_NE(page->fundsDetail()->id, first);
    page->openMetric(currency, QStringLiteral("Income"),
                     page->dashboard()->selectedRow()->data.incomeIDs, LedgerFlowDirection::inflow);
    ASSERT_TRUE(page->drilldown());
    EXPECT_EQ(page->drilldown()->flow, LedgerFlowDirection::inflow);
    // A currency the draw does not hold opens nothing new.
    const QUuid shown = page->drilldown()->id;
    // The drilldown from the Income call must stay in place, with its id unchanged.
    page->openMetric(QStringLiteral("XXX"), QStringLiteral("Income"), {}, LedgerFlowDirection::all);
    EXPECT_EQ(page->drilldown()->id, shown);
    // A guarded pointer turns null if the dialog is deleted, so the later check accepts a sheet
    // that is either gone or merely hidden.
    QPointer<QDialog> sheet = page->presentedSheet();

    // The member loses the right to view the company.
    LedgerSnapshot narrowed = *store->snapshot();
    narrowed.currentMember.role = QStringLiteral("employee");
    narrowed.currentMember.permissions = QList<QString>{};
    // Replaces the snapshot while the detail, the drilldown and perhaps a sheet are open; events
    // are then processed so the page can react before it is checked.
    LedgerStoreTestAccess::setSnapshot(*store, narrowed);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->drilldown());
    EXPECT_FALSE(page->fundsDetail());
    EXPECT_TRUE(!sheet || !sheet->isVisible());
    // The callback counts its calls, so zero shows that neither the openings above nor the loss of
    // the right led to the ledger.
    EXPECT_EQ(ledgerOpened, 0);
    EXPECT_TRUE(page->findChild<QWidget *>(QStringLiteral("companyViewRestricted")));
    EXPECT_FALSE(page->dashboard());
}
