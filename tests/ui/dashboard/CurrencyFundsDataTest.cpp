/*
 * Checks how accounts and records are rolled up into one summary row per currency for June 2025.
 * Each test builds a book in memory, sends it through fundsInJune, then changes the book and
 * builds the rows afresh. The first test covers row order and viewing rights, the second the
 * reserve sums, which come from the employee accounts.
 */
#include "dashboard/CurrencyFundsData.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;

namespace {

CurrencyFundsData fundsInJune(const LedgerSnapshot &book)
{
    // The "now" passed here is the day that both tests pin the clock to, so June counts as the
    // running month; change the two together.
    return CurrencyFundsData(book, periodOf(LedgerPeriodKind::month, "2025-06-10"),
                             noonOf("2025-06-15"));
}

} // namespace

TEST(CurrencyFundsDataTest, PreferredCurrenciesComeFirstAndOnlyViewableAccountsCount)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    LedgerSnapshot book
        = ownerBook({ cashAccount("u", { "USD" }), cashAccount("v", { "VND" }),
                      employeeAccount("c", { "CNY", "IDR" }), cashAccount("e", { "EUR", "IDR" }),
                      cashAccount("hidden", { "JPY", "IDR" }) },
                    {});
    // A member who sees all but the last account, through grants.
    QList<AccountGrant> grants;
    for (const char *id : { "u", "v", "c", "e" })
        grants.append(AccountGrant{ id, { "view" } });
    // "hidden" gets no grant. Were it counted, a JPY row would appear and IDR would have three
    // accounts.
    book.currentMember = SnapshotBuilders::grantedMember("m1", grants);

    const CurrencyFundsData funds = fundsInJune(book);
    QStringList order;
    for (const CurrencyFundsSummary &row : funds.rows)
        order << row.id();
    // CNY, IDR and VND lead, though EUR sorts before IDR; the others follow by code, though the
    // USD account comes first in the book.
    EXPECT_EQ(order, (QStringList{ "CNY", "IDR", "VND", "EUR", "USD" }));
    const CurrencyFundsSummary &idr = funds.rows[1];
    // Accounts "c" and "e" hold IDR, but only "c" is an employee account, hence 2 and 1.
    EXPECT_EQ(idr.accountCount, 2);
    EXPECT_EQ(idr.reserveAccountCount, 1);
    EXPECT_EQ(funds.rows[0].reserveAccountCount, 1);
    // Without records the sums are a known zero, not an absent value.
    EXPECT_EQ(funds.rows[0].reserveExpense, 0);
    EXPECT_EQ(funds.rows[0].reserveRefund, 0);
    EXPECT_TRUE(funds.rows[0].reserveExpenseIDs.isEmpty());

    book.currentMember = SnapshotBuilders::grantedMember("m1", {});
    EXPECT_TRUE(fundsInJune(book).rows.isEmpty());
}

TEST(CurrencyFundsDataTest, ReserveFiguresSumTheCurrencysTotalsAndGoWithUnknownFigures)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    LedgerSnapshot book
        = ownerBook({ cashAccount("main"), employeeAccount("s1"), employeeAccount("s2") },
                    { entry("f1", "income", "2025-05-01", "s1", 500),
                      entry("f2", "income", "2025-05-01", "s2", 500),
                      entry("x1", "expense", "2025-06-02", "s1", -100),
                      entry("x2", "expense", "2025-06-03", "s2", -40),
                      entry("r2", "refund", "2025-06-04", "s2", -5) });
    const QList<CurrencyFundsSummary> rows = fundsInJune(book).rows;
    ASSERT_EQ(rows.size(), 1);
    const CurrencyFundsSummary &row = rows.first();
    EXPECT_EQ(row.currency, "CNY");
    EXPECT_EQ(row.accountCount, 3);
    EXPECT_EQ(row.reserveAccountCount, 2);
    // 100 + 40 = 140: expenses are summed as positive amounts, and the refund of -5 likewise reads
    // 5.
    EXPECT_EQ(row.reserveExpense, 140);
    EXPECT_EQ(row.reserveExpenseIDs, (QSet<QString>{ "x1", "x2" }));
    EXPECT_EQ(row.reserveRefund, 5);

    // One employee account's history breaks: its expense is unknown, so is the row's closing
    // balance, and with it both reserve sums; the records behind them are still listed.
    book.accounts[1].balances["CNY"] = 0;
    // The records of s1 add up to 500 - 100 = 400, which a stored balance of 0 contradicts.
    const QList<CurrencyFundsSummary> brokenRows = fundsInJune(book).rows;
    ASSERT_EQ(brokenRows.size(), 1);
    const CurrencyFundsSummary &broken = brokenRows.first();
    EXPECT_FALSE(broken.data.closingBalance);
    // The 40 of s2 is not shown as a partial sum.
    EXPECT_FALSE(broken.reserveExpense);
    EXPECT_FALSE(broken.reserveRefund);
    EXPECT_EQ(broken.reserveExpenseIDs, (QSet<QString>{ "x1", "x2" }));
    EXPECT_EQ(broken.reserveRefundIDs, (QSet<QString>{ "r2" }));
}
