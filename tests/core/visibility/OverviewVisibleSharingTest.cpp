#include "visibility/OverviewVisibleSnapshot.h"

#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

#include <optional>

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

// Receipts the cut leaves out change no record, so the records are still shared.
TEST(OverviewVisibleSharingTest, ReceiptsLeftOutStillShareTheRecords)
{
    const std::optional<QString> links[] = { std::nullopt, QString("move") };
    for (const std::optional<QString> &link : links) {
        SCOPED_TRACE(link.value_or("unlinked").toStdString());
        LedgerSnapshot s = wholeCompany();
        s.attachments.append(receipt("loose", link));
        const LedgerSnapshot cut = overviewVisibleSnapshot(s);
        EXPECT_EQ(cut.transactions, s.transactions);
        EXPECT_EQ(cut.transactions.constData(), s.transactions.constData())
            << "no second copy of the records";
        EXPECT_EQ(cut.attachments, QList<Attachment>{ s.attachments.first() });
    }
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
        { "of two records of one id the later one's receipts are shown",
          [](LedgerSnapshot &s) {
              LedgerTransaction twin = s.transactions[0];
              twin.attachmentIDs.clear();
              s.transactions.prepend(twin);
          },
          [](const LedgerSnapshot &cut) {
              EXPECT_EQ(cut.attachments.size(), 1);
              EXPECT_EQ(cut.transactions[1].attachmentIDs, QList<QString>{ "r1" });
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

// Whether a record of the shared cut is the snapshot's own, not a changed copy.
bool sharedWithSnapshot(const LedgerTransaction *record, const LedgerSnapshot &s)
{
    const LedgerTransaction *first = s.transactions.constData();
    return record >= first && record < first + s.transactions.size();
}

// The shared cut keeps a record in place only where the cut leaves it exactly as it is; every
// record it changes is a copy, and the whole equals the copying cut.
TEST(OverviewVisibleSharingTest, TheSharedCutChangesOnlyCopies)
{
    LedgerSnapshot s = wholeCompany();
    s.accounts.append(account("H", { "IDR" }, {}));
    s.currentMember
        = grantedMember("m1", { AccountGrant{ "A", { "view" } }, AccountGrant{ "B", { "view" } } });
    // Half hidden: loses the leg on H, its note and its receipt.
    LedgerTransaction split
        = record("split", "transfer", "2024-03-05", { leg("A", "IDR", -9), leg("H", "IDR", 9) });
    split.note = "to the hidden side";
    split.attachmentIDs = { "r3" };
    // A refund of a record only partly visible loses its link.
    LedgerTransaction refundOfSplit
        = record("refund2", "refund", "2024-03-06", { leg("A", "IDR", -1) });
    refundOfSplit.originalTransactionID = "split";
    refundOfSplit.categoryID = "cat";
    // Wholly hidden: left out.
    const LedgerTransaction hidden
        = record("hidden", "income", "2024-03-07", { leg("H", "IDR", 4) });
    // Lists a receipt the snapshot does not have: kept without it.
    LedgerTransaction dangling = record("dangling", "income", "2024-03-08", { leg("B", "IDR", 2) });
    dangling.attachmentIDs = { "r1", "nowhere" };
    s.transactions.append({ split, refundOfSplit, hidden, dangling });
    s.attachments.append(receipt("r3", QString("split")));

    const OverviewVisibleCut cut(s);
    const LedgerSnapshot copied = overviewVisibleSnapshot(s);
    ASSERT_EQ(qsizetype(cut.records().size()), copied.transactions.size());
    EXPECT_FALSE(cut.keepsEveryRecord());
    QStringList shared;
    QStringList changed;
    for (size_t i = 0; i < cut.records().size(); ++i) {
        const LedgerTransaction *record = cut.records()[i];
        EXPECT_TRUE(*record == copied.transactions[qsizetype(i)]) << record->id.toStdString();
        (sharedWithSnapshot(record, s) ? shared : changed).append(record->id);
    }
    EXPECT_EQ(shared, QStringList({ "income", "refund", "move" }));
    EXPECT_EQ(changed, QStringList({ "split", "refund2", "dangling" }));
    EXPECT_TRUE(cut.toSnapshot() == copied);
    EXPECT_TRUE(cut.shell().transactions.isEmpty());
    EXPECT_EQ(cut.shell().attachments, copied.attachments);
}

// The store replaces its snapshot when records change; a cut made earlier keeps showing the
// records it was made from, and a cut of the new snapshot shows the change.
TEST(OverviewVisibleSharingTest, ACutNeverFollowsALaterChangeOfTheSnapshot)
{
    LedgerSnapshot s = wholeCompany();
    std::optional<OverviewVisibleCut> before;
    before.emplace(s);
    ASSERT_TRUE(before->keepsEveryRecord());
    ASSERT_TRUE(sharedWithSnapshot(before->records()[2], s));

    s.transactions[2].legs[0].amountMinor = -50;
    s.transactions[2].note = "edited";
    s.transactions.removeFirst();
    const OverviewVisibleCut after(s);

    // Moving the earlier cut keeps its records where they were.
    const OverviewVisibleCut moved = std::move(*before);
    before.reset();
    ASSERT_EQ(moved.records().size(), 3u);
    EXPECT_EQ(moved.records()[0]->id, "income");
    EXPECT_EQ(moved.records()[2]->legs[0].amountMinor, -5);
    EXPECT_EQ(moved.records()[2]->note, "note of move");
    EXPECT_EQ(moved.toSnapshot().transactions, wholeCompany().transactions);

    ASSERT_EQ(after.records().size(), 2u);
    EXPECT_EQ(after.records()[1]->legs[0].amountMinor, -50);
    EXPECT_EQ(after.records()[1]->note, "edited");
}

} // namespace
