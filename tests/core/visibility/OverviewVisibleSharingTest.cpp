#include "visibility/OverviewVisibleSnapshot.h"

#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

namespace {

using namespace SnapshotBuilders;

// An owner's company where every record is whole: two accounts, a refund of an income, a
// receipt on the income.
LedgerSnapshot wholeCompany()
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "IDR" }, {}), account("B", { "IDR" }, {}) };
    LedgerTransaction income = record("income", "income", "2024-03-01", { leg("A", "IDR", 1000) });
    income.attachmentIDs = { "r1" };
    LedgerTransaction refund = record("refund", "refund", "2024-03-02", { leg("A", "IDR", -100) });
    refund.originalTransactionID = "income";
    LedgerTransaction move
        = record("move", "transfer", "2024-03-03", { leg("A", "IDR", -5), leg("B", "IDR", 5) });
    s.transactions = { income, refund, move };
    s.attachments = { receipt("r1", QString("income")) };
    return s;
}

TEST(OverviewVisibleSharingTest, AWholeCompanySharesItsRecordsWithTheCut)
{
    const LedgerSnapshot s = wholeCompany();
    const LedgerSnapshot cut = overviewVisibleSnapshot(s);
    EXPECT_EQ(cut.transactions, s.transactions);
    EXPECT_EQ(cut.attachments, s.attachments);
    EXPECT_EQ(cut.transactions.constData(), s.transactions.constData())
        << "no second copy of the records";
    EXPECT_EQ(cut.attachments.constData(), s.attachments.constData());
}

TEST(OverviewVisibleSharingTest, AnythingThatWouldChangeTakesTheCarefulPath)
{
    struct Case
    {
        const char *name;
        void (*change)(LedgerSnapshot &);
        // What the cut must show for it.
        void (*check)(const LedgerSnapshot &);
    };
    const Case cases[] = {
        { "a record without legs is dropped",
          [](LedgerSnapshot &s) {
              s.transactions.append(record("empty", "income", "2024-03-04", {}));
          },
          [](const LedgerSnapshot &cut) {
              EXPECT_EQ(cut.transactions.size(), 3);
          } },
        { "a refund of a missing original loses the link",
          [](LedgerSnapshot &s) { s.transactions[1].originalTransactionID = "gone"; },
          [](const LedgerSnapshot &cut) {
              EXPECT_FALSE(cut.transactions[1].originalTransactionID);
          } },
        { "a receipt no record lists is not shown",
          [](LedgerSnapshot &s) { s.attachments.append(receipt("r2", QString("move"))); },
          [](const LedgerSnapshot &cut) {
              EXPECT_EQ(cut.attachments.size(), 1);
          } },
        { "a listed receipt the snapshot lacks is dropped from the record",
          [](LedgerSnapshot &s) { s.transactions[2].attachmentIDs = { "nowhere" }; },
          [](const LedgerSnapshot &cut) {
              EXPECT_TRUE(cut.transactions[2].attachmentIDs.isEmpty());
          } },
        { "two records of one id keep the careful receipt rule",
          [](LedgerSnapshot &s) {
              LedgerTransaction twin = s.transactions[0];
              twin.attachmentIDs.clear();
              s.transactions.append(twin);
          },
          [](const LedgerSnapshot &cut) {
              EXPECT_TRUE(cut.attachments.isEmpty());
          } },
        { "an unlinked receipt is not shown",
          [](LedgerSnapshot &s) { s.attachments.append(receipt("loose", std::nullopt)); },
          [](const LedgerSnapshot &cut) {
              EXPECT_EQ(cut.attachments.size(), 1);
          } },
    };
    for (const Case &c : cases) {
        LedgerSnapshot s = wholeCompany();
        c.change(s);
        const LedgerSnapshot cut = overviewVisibleSnapshot(s);
        SCOPED_TRACE(c.name);
        c.check(cut);
    }
}

} // namespace
