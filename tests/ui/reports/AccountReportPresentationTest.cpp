/*
 * Checks how an account's report row is turned into a list of figures, each with an amount and the
 * records behind it. A small book of March 2025 is built, a row is computed from it for one scope,
 * and the presentation is made from row, book and scope together. Amounts come from the row, while
 * the records may be listed only if the book still lets the member open that period. The later
 * tests alter the row or the book between those steps to tell the two sources apart. Each test
 * pins the clock first, since whether a period lies in the future depends on it.
 */
#include "reports/AccountReportPresentation.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;
using SnapshotBuilders::leg;
using SnapshotBuilders::record;

namespace {

// "cash" (CNY) with an opening entry, income, a transfer out to "bank", a record with legs
// both ways, a reversal of the opening entry, a reversal of that reversal and a reversal whose
// original is missing; all in March 2025.
LedgerSnapshot accountReportBook()
{
    Account cash = cashAccount("cash", { "CNY" });
    cash.name = QStringLiteral("Cash");
    Account bank = cashAccount("bank", { "CNY" });
    // On "cash" the legs add up to 10000 + 5000 - 2000 + 300 - 100 - 10000 + 10000 + 700 - 5000 =
    // 8900. The two reversals around "open" form a chain, so telling that "redo-open" concerns an
    // opening entry takes two steps back, from "undo-open" to "open".
    LedgerSnapshot book
        = ownerBook({ cash, bank },
                    { entry("open", "opening", "2025-03-02", "cash", 10000),
                      entry("in", "income", "2025-03-03", "cash", 5000),
                      record("move", "transfer", "2025-03-04",
                             { leg("cash", "CNY", -2000), leg("bank", "CNY", 2000) }),
                      record("swap", "adjustment", "2025-03-05",
                             { leg("cash", "CNY", 300), leg("cash", "CNY", -100) }),
                      SnapshotBuilders::reversalOf("undo-open", "2025-03-06", "open",
                                                   { leg("cash", "CNY", -10000) }),
                      SnapshotBuilders::reversalOf("redo-open", "2025-03-07", "undo-open",
                                                   { leg("cash", "CNY", 10000) }),
                      SnapshotBuilders::reversalOf("orphan", "2025-03-08", "missing",
                                                   { leg("cash", "CNY", 700) }),
                      SnapshotBuilders::reversalOf("undo-in", "2025-03-09", "in",
                                                   { leg("cash", "CNY", -5000) }) });
    // The settings must exist before the start date is written through them. With 1 January 2025
    // all entries lie after the start, and November 2024 lies before it.
    book.financialSettings = FinancialSettings{};
    book.financialSettings->bookkeepingStartDate = QStringLiteral("2025-01-01");
    return book;
}

FinancialReportScope accountReportScope(const char *anchor, const char *accountID = "cash")
{
    // The anchor is any day of the wanted month: "2025-03-10" stands for the whole of March. The
    // currency is fixed to CNY, which the "currency dropped" case relies on.
    return { periodOf(LedgerPeriodKind::month, anchor), QString::fromLatin1(accountID),
             std::nullopt, "CNY", noonOf("2025-03-17") };
}

// Returns a pointer into the list, so it is valid only as long as the presentation that owns the
// list; nullptr means there is no figure with that id.
const AccountReportMetric *accountReportFigure(const QList<AccountReportMetric> &list,
                                               const char *id)
{
    for (const AccountReportMetric &metric : list) {
        if (metric.id == QLatin1String(id))
            return &metric;
    }
    return nullptr;
}

QStringList accountReportIDs(const AccountReportMetric *metric)
{
    // A text no record has as its id, so a comparison with a missing figure fails readably instead
    // of dereferencing null.
    if (!metric)
        return { QStringLiteral("<no figure>") };
    QStringList ids(metric->transactionIDs.begin(), metric->transactionIDs.end());
    // Sorted so that the expected lists do not depend on the order in which the records were
    // collected.
    ids.sort();
    return ids;
}

} // namespace

TEST(AccountReportPresentationTest, FiguresAndTheRecordsBehindEach)
{
    // Holds the date for as long as this object lives, so it must stay a named local. On 17 March
    // the period is the current month and may be opened.
    const LedgerClock::Override clock(today("2025-03-17"));
    const LedgerSnapshot book = accountReportBook();
    const FinancialReportScope scope = accountReportScope("2025-03-10");
    const FinancialAccountRow row(book, scope, book.accounts[0]);
    const AccountReportPresentation shown(row, book, scope);

    ASSERT_TRUE(shown.canOpenPeriod);
    QStringList order;
    for (const AccountReportMetric &metric : shown.balances)
        order << metric.id;
    // The order is part of the expectation, as the figures are compared as a list and not looked
    // up one by one.
    EXPECT_EQ(order,
              (QStringList{ "opening", "inflow", "outflow", "openingAdjustment", "closing" }));
    // Opening entries and reversals of them never count as movements, nor a reversal whose
    // original is gone; a reversal of an income counts against the income's direction.
    EXPECT_EQ(accountReportIDs(accountReportFigure(shown.balances, "inflow")),
              (QStringList{ "in", "swap" }));
    // "swap" stands on both sides: its +300 leg counts as inflow and its -100 leg as outflow,
    // without being netted to 200. "undo-in" takes 5000 out and is listed here, not as a reduction
    // of the inflow.
    EXPECT_EQ(accountReportIDs(accountReportFigure(shown.balances, "outflow")),
              (QStringList{ "move", "swap", "undo-in" }));
    // Asks for "open" alone, so this test leaves the rest of the list open.
    EXPECT_TRUE(accountReportIDs(accountReportFigure(shown.balances, "openingAdjustment"))
                    .contains(QStringLiteral("open")));
    EXPECT_EQ(accountReportFigure(shown.balances, "opening")->amount, row.totals.openingBalance);
    EXPECT_EQ(accountReportFigure(shown.balances, "closing")->amount, row.totals.closingBalance);
    EXPECT_EQ(shown.periodIDs, row.finance.periodIDs);
    // The employee figures depend on the account's purpose, which the last test sets on the row.
    EXPECT_TRUE(shown.employeeActivity.isEmpty());
}

TEST(AccountReportPresentationTest, NothingOpensWhereThePeriodMayNotBeListed)
{
    const LedgerClock::Override clock(today("2025-03-17"));
    struct Case
    {
        const char *name;
        const char *anchor;
        // Applied to a copy of the book after the row has been computed, so the row keeps its
        // figures whatever the change does.
        std::function<void(LedgerSnapshot &)> change;
    };
    // The first two cases change nothing and fail by date: April lies after the pinned 17 March,
    // and November 2024 before the books begin.
    const Case cases[] = {
        { "future period", "2025-04-10",
          [](LedgerSnapshot &) {
          } },
        { "before the books begin", "2024-11-10",
          [](LedgerSnapshot &) {
          } },
        { "view right lost", "2025-03-10",
          [](LedgerSnapshot &book) {
              // All three lines are needed: the role no longer gives sight of everything, the
              // permission list holds no viewing right, and the one grant left is for "bank", not
              // "cash".
              book.currentMember.role = QStringLiteral("member");
              book.currentMember.permissions = QList<QString>{ "record" };
              book.currentMember.accountGrants
                  = QList<AccountGrant>{ { QStringLiteral("bank"), { QStringLiteral("view") } } };
          } },
        { "currency dropped", "2025-03-10",
          [](LedgerSnapshot &book) {
              // The account itself stays visible, but it no longer carries the CNY the scope asks
              // for.
              book.accounts[0].currencies = { QStringLiteral("USD") };
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LedgerSnapshot whole = accountReportBook();
        const FinancialReportScope scope = accountReportScope(c.anchor);
        const FinancialAccountRow row(whole, scope, whole.accounts[0]);
        LedgerSnapshot later = whole;
        c.change(later);
        // The situation of a report already on screen: the old figures combined with the account
        // as it is now.
        FinancialAccountRow kept = row;
        kept.account = later.accounts[0];
        const AccountReportPresentation shown(kept, later, scope);
        EXPECT_FALSE(shown.canOpenPeriod);
        EXPECT_TRUE(shown.periodIDs.isEmpty());
        for (const AccountReportMetric &metric : shown.balances)
            EXPECT_TRUE(metric.transactionIDs.isEmpty()) << metric.id.toStdString();
        // Losing the right to open the records does not blank the figure; its amount still comes
        // from the row.
        EXPECT_EQ(accountReportFigure(shown.balances, "closing")->amount,
                  row.totals.closingBalance);
    }
}

TEST(AccountReportPresentationTest, OpeningAdjustmentOnlyWithRecordsAndEmployeeActivity)
{
    const LedgerClock::Override clock(today("2025-03-17"));
    const LedgerSnapshot book = accountReportBook();
    const FinancialReportScope scope = accountReportScope("2025-03-10");
    FinancialAccountRow row(book, scope, book.accounts[0]);

    // Two "opening" items: 900 without records, then 5 with "in". The expected result is no figure
    // at all, so a later item with records does not make up for a first one without.
    row.bridge = { FinanceBridgeItem{ QStringLiteral("opening"), 900, {} },
                   FinanceBridgeItem{ QStringLiteral("opening"), 5, { QStringLiteral("in") } } };
    // The presentation is a temporary, so the returned pointer may be compared here but not kept
    // beyond this statement.
    EXPECT_EQ(accountReportFigure(AccountReportPresentation(row, book, scope).balances,
                                  "openingAdjustment"),
              nullptr);

    // Without flow the amounts are absent; the records are found all the same.
    row.flow.reset();
    const AccountReportPresentation noFlow(row, book, scope);
    // The figure itself stays in the list; an absent amount is not the same as zero.
    EXPECT_EQ(accountReportFigure(noFlow.balances, "inflow")->amount, std::nullopt);
    EXPECT_EQ(accountReportIDs(accountReportFigure(noFlow.balances, "inflow")),
              (QStringList{ "in", "swap" }));

    // An employee account without funding data: funding and returned without amount or
    // records; "used" follows the expense total.
    row.account.purpose = QStringLiteral("employee");
    // The row is changed step by step: flow and bridge remain as set above, and only the row's
    // copy of the account is an employee account, not the one in the book.
    row.funding.reset();
    row.finance.operatingExpense = 1200;
    // "move" is a transfer in the book, yet it is expected behind "used", so these ids are taken
    // from the row and not worked out again from the records.
    row.finance.operatingExpenseIDs = { QStringLiteral("move") };
    row.totals.expense = 1200;
    const AccountReportPresentation employee(row, book, scope);
    QStringList order;
    for (const AccountReportMetric &metric : employee.employeeActivity)
        order << metric.id;
    EXPECT_EQ(order, (QStringList{ "funding", "used", "returned" }));
    EXPECT_EQ(employee.employeeActivity[0].amount, std::nullopt);
    EXPECT_TRUE(employee.employeeActivity[0].transactionIDs.isEmpty());
    EXPECT_EQ(employee.employeeActivity[1].amount, 1200);
    EXPECT_EQ(accountReportIDs(&employee.employeeActivity[1]), QStringList{ "move" });
    // operatingExpense is still 1200 at this point, so the missing amount shows that "used" reads
    // the total and does not fall back to the other field.
    row.totals.expense.reset();
    EXPECT_EQ(AccountReportPresentation(row, book, scope).employeeActivity[1].amount, std::nullopt);
}
