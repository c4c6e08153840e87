#include "finance/FinanceOverviewData.h"
#include "finance/FinanceSnapshotIndex.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace FinanceTesting;

namespace {

LedgerSnapshot juneBook()
{
    return ownerBook({ cashAccount("a"), cashAccount("b") },
                     { entry("may-a", "income", "2025-05-20", "a", 1000),
                       entry("may-b", "income", "2025-05-21", "b", 400),
                       entry("june-a", "expense", "2025-06-10", "a", -300),
                       entry("later-a", "income", "2025-06-16", "a", 50) });
}

FinanceOverviewData june(const FinanceSnapshotIndex &index, const QString &accountID)
{
    return FinanceOverviewData(index, periodOf(LedgerPeriodKind::month, "2025-06-15"), accountID,
                               "CNY", noonOf("2025-06-15"), false, std::nullopt);
}

} // namespace

// The balances' record sets are made when read, from records the figures keep alive: they hold
// after the snapshot and the index they came from are gone.
TEST(FinanceRecordIDsTest, BalanceRecordsOutliveTheirSnapshotAndIndex)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    std::optional<FinanceOverviewData> kept;
    {
        auto book = std::make_unique<LedgerSnapshot>(juneBook());
        auto index = std::make_unique<FinanceSnapshotIndex>(*book);
        kept = june(*index, {});
        index.reset();
        book.reset();
    }
    EXPECT_EQ(kept->openingBalanceIDs, (QSet<QString>{ "may-a", "may-b" }));
    EXPECT_EQ(kept->closingBalanceIDs, (QSet<QString>{ "may-a", "may-b", "june-a" }));
    EXPECT_EQ(kept->closingBalanceIDs.size(), 3);
}

// Runs of one index share what lies before the period; each run's sets stay its own scope's, and
// a run that found the shared part gives the same figures as one that walked it.
TEST(FinanceRecordIDsTest, RunsSharingThePartBeforeThePeriodKeepTheirOwnRecords)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = juneBook();
    const FinanceSnapshotIndex index(book);
    const FinanceOverviewData first = june(index, "a");
    const FinanceOverviewData again = june(index, "a");
    const FinanceOverviewData other = june(index, "b");
    EXPECT_EQ(first, again);
    EXPECT_EQ(again, june(FinanceSnapshotIndex(book), "a"));
    EXPECT_EQ(again.closingBalanceIDs, (QSet<QString>{ "may-a", "june-a" }));
    EXPECT_EQ(other.openingBalanceIDs, (QSet<QString>{ "may-b" }));
    EXPECT_EQ(other.closingBalanceIDs, (QSet<QString>{ "may-b" }));
    EXPECT_TRUE(june(index, "none").closingBalanceIDs.isEmpty());
}
