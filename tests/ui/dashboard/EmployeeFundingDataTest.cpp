/*
 * Checks how transfers between a main and an employee account become the funding and returned
 * figures, and which record ids are listed beside them. Each book passes through the month's
 * overview for the same account and currency before the funding is worked out from both. Figures
 * and ids are checked apart, because a figure can be withheld while its records stay listed.
 */
#include "finance/EmployeeFundingData.h"
#include "finance/FinanceOverviewData.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;
using SnapshotBuilders::leg;
using SnapshotBuilders::record;

namespace {

// A positive amount leaves the first account and reaches the second, so the two legs cancel out.
// An empty optional leaves the transfer without a purpose.
LedgerTransaction purposeTransfer(const char *id, const char *date, const char *from,
                                  const char *to, qint64 amount, std::optional<QString> purpose)
{
    LedgerTransaction t
        = record(id, "transfer", date, { leg(from, "CNY", -amount), leg(to, "CNY", amount) });
    t.transferPurpose = std::move(purpose);
    return t;
}

EmployeeFundingData fundingOf(const LedgerSnapshot &book, const QString &accountID = "staff",
                              const QString &currency = "CNY")
{
    const FinanceOverviewData data(book, periodOf(LedgerPeriodKind::month, "2025-06-10"), accountID,
                                   currency, noonOf("2025-06-15"), true, std::nullopt);
    return EmployeeFundingData(book, data, accountID, currency);
}

// The seed income gives the main account money to hand out; dated in May, it stays outside the
// June period under test. The staff account is second in the list, which a later test relies on.
LedgerSnapshot staffBook(QList<LedgerTransaction> records)
{
    records.prepend(entry("seed", "income", "2025-05-01", "main", 1000000));
    return ownerBook({ cashAccount("main"), employeeAccount("staff") }, std::move(records));
}

} // namespace

TEST(EmployeeFundingDataTest, FundingAndReturnsFollowThePurposeOfTheTransfer)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerTransaction funding
        = purposeTransfer("fund", "2025-06-02", "main", "staff", 50000, "funding");
    LedgerTransaction reversal = SnapshotBuilders::reversalOf(
        "undo", "2025-06-03", "fund", { leg("staff", "CNY", -50000), leg("main", "CNY", 50000) });
    const LedgerTransaction giveBack
        = purposeTransfer("back", "2025-06-04", "staff", "main", 30000, "return");

    struct Case
    {
        const char *name;
        QList<LedgerTransaction> records;
        std::optional<qint64> funding, returned;
        QSet<QString> fundingIDs, returnedIDs;
    };
    // A reversal counts against what it reverses, 50000 - 50000 = 0, and both ids are listed. A
    // return is a positive figure although it leaves the staff account. One transfer that can't be
    // classed, a reversal of a reversal or a repeated id withholds both figures, not just the one
    // concerned, since a partial sum would look complete; the ids already recognised remain.
    const Case cases[] = {
        { "funding alone", { funding }, 50000, 0, { "fund" }, {} },
        { "funding and its reversal", { funding, reversal }, 0, 0, { "fund", "undo" }, {} },
        { "a return", { funding, giveBack }, 50000, 30000, { "fund" }, { "back" } },
        { "an expense is no funding",
          { funding, entry("spent", "expense", "2025-06-05", "staff", -100) },
          50000,
          0,
          { "fund" },
          {} },
        { "a transfer without a purpose",
          { funding, purposeTransfer("plain", "2025-06-05", "main", "staff", 7, std::nullopt) },
          std::nullopt,
          std::nullopt,
          { "fund" },
          {} },
        { "a transfer of another purpose",
          { giveBack, purposeTransfer("odd", "2025-06-05", "main", "staff", 7, "bonus") },
          std::nullopt,
          std::nullopt,
          {},
          { "back" } },
        { "a reversal of a reversal",
          { funding, reversal,
            SnapshotBuilders::reversalOf("again", "2025-06-06", "undo",
                                         { leg("staff", "CNY", 50000) }) },
          std::nullopt,
          std::nullopt,
          { "fund", "undo" },
          {} },
        { "a repeated record id",
          { funding, purposeTransfer("fund", "2025-06-07", "main", "staff", 1, "funding") },
          std::nullopt,
          std::nullopt,
          { "fund" },
          {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const EmployeeFundingData data = fundingOf(staffBook(c.records));
        EXPECT_EQ(data.funding, c.funding);
        EXPECT_EQ(data.returned, c.returned);
        EXPECT_EQ(data.fundingIDs, c.fundingIDs);
        EXPECT_EQ(data.returnedIDs, c.returnedIDs);
    }
}

TEST(EmployeeFundingDataTest, RefusalsLeaveEverythingEmptyAndUnknownFiguresLeaveNoFigure)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book
        = staffBook({ purposeTransfer("fund", "2025-06-02", "main", "staff", 500, "funding") });

    LedgerSnapshot outsider = book;
    outsider.currentMember
        = SnapshotBuilders::grantedMember("m1", { AccountGrant{ "main", { "view" } } });
    // The three refusals are a member who may view only the main account, a currency the transfers
    // do not use, and an account the book does not have. Unlike a withheld figure, a refusal lists
    // no ids either.
    for (const EmployeeFundingData &refused :
         { fundingOf(outsider), fundingOf(book, "staff", "USD"), fundingOf(book, "nowhere") }) {
        EXPECT_FALSE(refused.funding);
        EXPECT_TRUE(refused.fundingIDs.isEmpty());
        EXPECT_TRUE(refused.returnedIDs.isEmpty());
    }

    // A closing balance that cannot be trusted leaves the figures out but still lists records.
    LedgerSnapshot drifted = book;
    // The staff account's stored balance now says 1 where its records add up to 500.
    drifted.accounts[1].balances["CNY"] = 1;
    const EmployeeFundingData unknown = fundingOf(drifted);
    EXPECT_FALSE(unknown.funding);
    EXPECT_FALSE(unknown.returned);
    EXPECT_EQ(unknown.fundingIDs, QSet<QString>{ "fund" });

    // July has not begun on 15 June, so the period lies in the future and has no funding figure,
    // not even a zero.
    const FinanceOverviewData future(book, periodOf(LedgerPeriodKind::month, "2025-07-01"), "staff",
                                     "CNY", noonOf("2025-06-15"), true, std::nullopt);
    EXPECT_FALSE(EmployeeFundingData(book, future, "staff", "CNY").funding);
}
