/*
 * Checks how links from other pages move the workspace to the ledger or to the reports. Each test
 * starts from a workspace full of old choices, opens a route, and then checks which choices were
 * replaced and which survived. The clock is overridden with a fixed time in Berlin, so results
 * that depend on the current date stay the same from run to run. Routes that can be refused return
 * false and must leave the workspace as it was.
 */
#include "shell/WorkspaceNavigation.h"
#include "model/LedgerSnapshot.h"
#include "period/LedgerActivityRoute.h"
#include "period/LedgerClock.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

const QTimeZone kBerlin("Europe/Berlin");

// Gives half past the hour in Berlin, by default 15:30. The explicit zone keeps the dates
// independent of the machine's own time zone.
QDateTime at(int y, int m, int d, int hour = 15)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 30), kBerlin);
}

// 15 March 2024, 15:30 in Berlin.
LedgerClock::Override::Values fixedNow()
{
    return { at(2024, 3, 15), kBerlin, QStringLiteral("gregorian") };
}

// Sets the two things on which an activity route is accepted or refused: the loaded company and
// whether the member is active.
LedgerSnapshot loadedSnapshot(const char *companyID, bool active)
{
    LedgerSnapshot snapshot;
    snapshot.company.id = companyID;
    snapshot.currentMember.id = "m1";
    snapshot.currentMember.active = active;
    return snapshot;
}

// The ledger choices differ from what the routes below set, so a filter that a route forgets to
// reset shows up as a failure. The month is not set here.
WorkspaceNavigation busyWorkspace()
{
    WorkspaceNavigation workspace;
    workspace.page = WorkspacePage::accounts;
    workspace.selectedTransaction = "t9";
    workspace.ledgerPath = { "t1", "t2" };
    LedgerBrowseState &ledger = workspace.ledgerBrowsing;
    ledger.selectedPeriod = LedgerPeriod(LedgerPeriodKind::year, at(2022, 6, 1));
    ledger.accountID = "a";
    ledger.currency = "IDR";
    ledger.search = "coffee";
    ledger.kind = "expense";
    ledger.receiptFilter = "withReceipt";
    ledger.flow = LedgerFlowDirection::outflow;
    return workspace;
}

TEST(LedgerBrowseStateTest, ActivityRouteScopesTheLedgerToTheFigure)
{
    // The override is a named local so that it lives until the end of the test. An unnamed
    // temporary would be gone before the route is opened.
    const LedgerClock::Override clock(fixedNow());
    const LedgerActivityRoute route{ "c1", "USD",
                                     LedgerPeriod(LedgerPeriodKind::week, at(2024, 1, 3)),
                                     "2024-01-04", "b" };
    WorkspaceNavigation workspace = busyWorkspace();
    ASSERT_TRUE(workspace.openLedgerActivity(route, loadedSnapshot("c1", true)));
    const LedgerBrowseState &ledger = workspace.ledgerBrowsing;
    EXPECT_EQ(workspace.page, WorkspacePage::ledger);
    EXPECT_FALSE(workspace.selectedTransaction);
    EXPECT_TRUE(workspace.ledgerPath.isEmpty());
    EXPECT_FALSE(ledger.selectedPeriod);
    EXPECT_EQ(ledger.month, LedgerMonth(2024, 1));
    // 3 January 2024 is a Wednesday, so its week starts on Monday the 1st. The range ends on the
    // route's own last day, the 4th, not on the week's end, the 7th.
    EXPECT_EQ(ledger.dateRange, (LedgerDateRange{ "2024-01-01", "2024-01-04" }));
    EXPECT_EQ(ledger.currency, "USD");
    EXPECT_EQ(ledger.accountID, "b");
    EXPECT_TRUE(ledger.search.isEmpty() && ledger.kind.isEmpty() && ledger.receiptFilter.isEmpty());
    EXPECT_EQ(ledger.flow, LedgerFlowDirection::all);
    // With no selected period, the browsed period comes from the date range and is the whole month
    // in which the range starts.
    EXPECT_EQ(ledger.browsingPeriod().id(), "month:2024-01-01");

    // A week that began in the previous year shows that year's month, as its first day does.
    const LedgerActivityRoute yearEnd{ "c1", "USD",
                                       LedgerPeriod(LedgerPeriodKind::week, at(2025, 1, 2)),
                                       "2025-01-02", "" };
    ASSERT_TRUE(workspace.openLedgerActivity(yearEnd, loadedSnapshot("c1", true)));
    // 2 January 2025 is a Thursday, so its week starts on Monday 30 December 2024. The stored
    // month is January 2025, yet the browsed period is December, because it follows the first day
    // of the range.
    EXPECT_EQ(workspace.ledgerBrowsing.dateRange, (LedgerDateRange{ "2024-12-30", "2025-01-02" }));
    EXPECT_EQ(workspace.ledgerBrowsing.month, LedgerMonth(2025, 1));
    EXPECT_EQ(workspace.ledgerBrowsing.browsingPeriod().id(), "month:2024-12-01");
}

TEST(LedgerBrowseStateTest, ActivityRouteIsIgnoredOutsideTheLoadedCompanyOrForInactiveMembers)
{
    const LedgerClock::Override clock(fixedNow());
    const LedgerActivityRoute route{ "c1", "USD",
                                     LedgerPeriod(LedgerPeriodKind::month, at(2024, 1, 3)),
                                     "2024-01-31", "" };
    // The route is for c1, so it is refused without a snapshot, with another company loaded, and
    // with the right company but an inactive member.
    const std::optional<LedgerSnapshot> refusing[] = {
        std::nullopt,
        loadedSnapshot("c2", true),
        loadedSnapshot("c1", false),
    };
    for (const std::optional<LedgerSnapshot> &snapshot : refusing) {
        // A fresh workspace for each case keeps a change made by one refusal from hiding in the
        // next. The checks together show that a refusal happens before anything is altered.
        WorkspaceNavigation workspace = busyWorkspace();
        EXPECT_FALSE(workspace.openLedgerActivity(route, snapshot));
        EXPECT_EQ(workspace.page, WorkspacePage::accounts);
        EXPECT_EQ(workspace.selectedTransaction, "t9");
        EXPECT_EQ(workspace.ledgerPath, (QStringList{ "t1", "t2" }));
        EXPECT_EQ(workspace.ledgerBrowsing.search, "coffee");
        EXPECT_EQ(workspace.ledgerBrowsing.flow, LedgerFlowDirection::outflow);
        EXPECT_TRUE(workspace.ledgerBrowsing.selectedPeriod);
    }
}

TEST(LedgerBrowseStateTest, EmployeeRouteShowsTheAccountInTheCurrentMonth)
{
    const LedgerClock::Override clock(fixedNow());
    WorkspaceNavigation workspace = busyWorkspace();
    // An old month is put in first, so that finding March 2024 afterwards proves the call replaced
    // it.
    workspace.ledgerBrowsing.month = LedgerMonth(2020, 5);
    workspace.openEmployeeLedger("reserve", "VND", QStringLiteral("2024-03-02"));
    const LedgerBrowseState &ledger = workspace.ledgerBrowsing;
    EXPECT_EQ(workspace.page, WorkspacePage::ledger);
    EXPECT_FALSE(workspace.selectedTransaction);
    EXPECT_TRUE(workspace.ledgerPath.isEmpty());
    EXPECT_EQ(ledger.month, LedgerMonth(2024, 3));
    // A single day becomes a range that starts and ends on that day.
    EXPECT_EQ(ledger.dateRange, (LedgerDateRange{ "2024-03-02", "2024-03-02" }));
    EXPECT_EQ(ledger.accountID, "reserve");
    EXPECT_EQ(ledger.currency, "VND");
    EXPECT_TRUE(ledger.search.isEmpty() && ledger.kind.isEmpty() && ledger.receiptFilter.isEmpty());
    EXPECT_EQ(ledger.flow, LedgerFlowDirection::all);
    EXPECT_FALSE(ledger.selectedPeriod);

    workspace.openEmployeeLedger("reserve", "VND", std::nullopt);
    // Without a day the range is cleared. The one left by the call above must not go on filtering
    // the ledger.
    EXPECT_FALSE(workspace.ledgerBrowsing.dateRange);
}

TEST(ReportRouteTest, SummaryScopeOpensTheIncomeAndExpenseReportKeepingTheReportsOwnChoices)
{
    const LedgerClock::Override clock(fixedNow());
    WorkspaceNavigation workspace = busyWorkspace();
    workspace.reportBrowsing.kind = FinancialReportKind::category;
    workspace.reportBrowsing.comparisonBasis = FinancialComparisonBasis::previousYear;
    workspace.reportBrowsing.categoryKind = "income";
    // The scope's time is 09:30, while the overridden clock says 15:30. The later check on now
    // therefore shows that the reports take over the scope's moment and do not read the clock
    // again.
    const FinancialReportScope scope{ LedgerPeriod(LedgerPeriodKind::year, at(2023, 7, 1)), "",
                                      QSet<QString>{ "a", "b" }, "IDR", at(2024, 3, 15, 9) };

    // Without company view nothing moves.
    EXPECT_FALSE(workspace.openReports(scope, false));
    EXPECT_EQ(workspace.page, WorkspacePage::accounts);
    EXPECT_EQ(workspace.reportBrowsing.kind, FinancialReportKind::category);
    // The currency is still empty, so a refused call has not copied part of the scope either.
    EXPECT_TRUE(workspace.reportBrowsing.currency.isEmpty());

    ASSERT_TRUE(workspace.openReports(scope, true));
    const ReportBrowseState &reports = workspace.reportBrowsing;
    EXPECT_EQ(workspace.page, WorkspacePage::reports);
    EXPECT_EQ(reports.period, scope.period);
    EXPECT_EQ(reports.accountID, "");
    EXPECT_EQ(reports.selectedAccountIDs, scope.selectedAccountIDs);
    EXPECT_EQ(reports.currency, "IDR");
    EXPECT_EQ(reports.now, scope.now);
    // The report kind changes from category to income and expense because the scope belongs to
    // that report. The comparison basis and the category kind are not part of the scope, so they
    // keep the values set above.
    EXPECT_EQ(reports.kind, FinancialReportKind::incomeExpense);
    EXPECT_EQ(reports.comparisonBasis, FinancialComparisonBasis::previousYear);
    EXPECT_EQ(reports.categoryKind, "income");
    // The ledger's own state is left alone.
    EXPECT_EQ(workspace.ledgerBrowsing.search, "coffee");
}

} // namespace
