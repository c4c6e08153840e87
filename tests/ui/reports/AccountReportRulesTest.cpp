/*
 * Checks the rules behind an account's report: which account a route leads to, which notices go
 * with its figures, and how each figure is titled, dated and tied to a flow direction. The rules
 * are called as plain functions, so the tests build a small book in memory and compare return
 * values without any widget. Notices and titles are compared as keys, not as translated text.
 */
#include "reports/AccountReportRules.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;

TEST(AccountReportRulesTest, OnlyAViewableAccountHoldingTheCurrencyIsReported)
{
    const LedgerSnapshot book = ownerBook({ cashAccount("cash", { "CNY" }) }, {});
    const QString company = book.company.id;
    // Each refused route differs from the accepted one in a single part: the currency is not held,
    // the account does not exist, or the company is another one. A failure therefore points at the
    // one check that broke.
    const struct
    {
        AccountReportRoute route;
        bool reported;
    } cases[] = {
        { { company, "cash", "CNY" }, true },
        { { company, "cash", "USD" }, false },
        { { company, "gone", "CNY" }, false },
        { { "other-company", "cash", "CNY" }, false },
    };
    for (const auto &c : cases) {
        const Account *account = AccountReportRules::reportedAccount(book, c.route);
        EXPECT_EQ(account != nullptr, c.reported)
            << c.route.accountID.toStdString() << " " << c.route.currency.toStdString();
    }
}

TEST(AccountReportRulesTest, NoticesFollowThePeriodAndTheBooksCoverage)
{
    const LedgerSnapshot book = ownerBook({ cashAccount("cash", { "CNY" }) }, {});
    const FinancialReportScope scope{ periodOf(LedgerPeriodKind::month, "2025-03-10"), "cash",
                                      std::nullopt, "CNY", noonOf("2025-03-17") };
    FinancialAccountRow row(book, scope, book.accounts[0]);
    row.totals.closingBalance = 100;
    row.flow = LedgerCurrencyFlow{};
    row.flow->inflow = 10;
    row.flow->outflow = 5;
    const struct
    {
        // Before the period has begun, future is the sole key, although that case also has
        // unconfirmed coverage and a missing outflow. Once begun, the coverage key comes before
        // unknown, and the order matters because whole lists are compared.
        bool begun;
        FinancialHistoryCoverage coverage;
        bool missing;
        QStringList keys;
    } cases[] = {
        { false, FinancialHistoryCoverage::unconfirmed, true, { "future" } },
        { true, FinancialHistoryCoverage::complete, false, {} },
        { true, FinancialHistoryCoverage::complete, true, { "unknown" } },
        { true, FinancialHistoryCoverage::partial, true, { "partial", "unknown" } },
        { true, FinancialHistoryCoverage::unconfirmed, false, { "unconfirmed" } },
        // Before the books began nothing is missing: there is nothing to know.
        { true, FinancialHistoryCoverage::beforeStart, true, { "beforeStart" } },
    };
    for (const auto &c : cases) {
        // A copy for each case, so an outflow reset in one case is still 5 in the next.
        FinancialAccountRow shown = row;
        shown.coverage = c.coverage;
        if (c.missing)
            shown.flow->outflow.reset();
        EXPECT_EQ(AccountReportRules::noticeKeys(shown, c.begun), c.keys)
            << c.begun << " " << int(c.coverage) << " " << c.missing;
    }
}

TEST(AccountReportRulesTest, FigureTitlesDaysAndDirections)
{
    EXPECT_EQ(AccountReportRules::titleKey("closing", true), QStringLiteral("asOfBalance"));
    EXPECT_EQ(AccountReportRules::titleKey("closing", false), QStringLiteral("closing"));
    EXPECT_EQ(AccountReportRules::titleKey("opening", true), QStringLiteral("opening"));

    EXPECT_TRUE(AccountReportRules::dayLine("opening", "2025-03-01", "2025-03-17", "en-US")
                    .startsWith(QStringLiteral("Before ")));
    EXPECT_TRUE(AccountReportRules::dayLine("closing", "2025-03-01", "2025-03-17", "en-US")
                    .startsWith(QStringLiteral("As of ")));
    EXPECT_TRUE(
        AccountReportRules::dayLine("inflow", "2025-03-01", "2025-03-17", "en-US").isEmpty());

    EXPECT_EQ(AccountReportRules::flow("inflow"), LedgerFlowDirection::inflow);
    EXPECT_EQ(AccountReportRules::flow("outflow"), LedgerFlowDirection::outflow);
    // Funding is neither side of the flow, so it falls to all directions.
    EXPECT_EQ(AccountReportRules::flow("funding"), LedgerFlowDirection::all);

    EXPECT_EQ(AccountReportRules::basisKeys(false).size(), 3);
    EXPECT_EQ(AccountReportRules::basisKeys(true).last(), QStringLiteral("employeeHint"));
}
