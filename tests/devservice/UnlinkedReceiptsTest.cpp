/*
 * Checks the bookkeeping of uploaded receipts that are not linked yet: who uploaded each, how much
 * each member holds, and which have expired. Receipts go in with an id, a member, a size in bytes
 * and an upload time in milliseconds, and leave through remove() or takeExpired(). Expiry is
 * decided by a predicate over the upload time, so the tests pass fixed cutoffs and need no clock.
 * Each test works on one container from start to end, so later expectations rest on the earlier
 * calls.
 */
#include "UnlinkedReceipts.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A clock the tests can only move forward still leaves room for the system's clock to step
// back; the receipts come out by upload time whatever order they were uploaded in.
TEST(UnlinkedReceiptsTest, ExpiredReceiptsComeOutOldestFirstWhateverTheirOrderOfUpload)
{
    UnlinkedReceipts receipts;
    receipts.add(QStringLiteral("late"), QStringLiteral("m1"), 10, 5000);
    receipts.add(QStringLiteral("early"), QStringLiteral("m2"), 20, 1000);
    receipts.add(QStringLiteral("middle"), QStringLiteral("m1"), 30, 3000);
    receipts.add(QStringLiteral("linked"), QStringLiteral("m1"), 40, 500);
    receipts.remove(QStringLiteral("linked"));
    EXPECT_EQ(receipts.uploader(QStringLiteral("linked")), QString());
    // Of m1's 10 + 30 + 40 bytes, the 40 of the removed receipt no longer count.
    EXPECT_EQ(receipts.heldBy(QStringLiteral("m1")).bytes, 40);

    // The cutoff itself counts as expired, so 3000 takes the receipt uploaded at 3000.
    const auto before = [](qint64 cutoff) {
        return [cutoff](qint64 uploadedMs) {
            return uploadedMs <= cutoff;
        };
    };
    EXPECT_EQ(receipts.takeExpired(before(999)), QList<QString>());
    // The removed receipt, uploaded at 500, would come first here if remove() had left its upload
    // time behind.
    EXPECT_EQ(receipts.takeExpired(before(3000)),
              (QList<QString>{ QStringLiteral("early"), QStringLiteral("middle") }));
    EXPECT_EQ(receipts.uploader(QStringLiteral("late")), QStringLiteral("m1"));
    EXPECT_EQ(receipts.heldBy(QStringLiteral("m1")).bytes, 10);
    EXPECT_EQ(receipts.heldBy(QStringLiteral("m2")).bytes, 0);
    EXPECT_EQ(receipts.takeExpired(before(10000)), QList<QString>{ QStringLiteral("late") });
    EXPECT_TRUE(receipts.isEmpty());
}

// What an upload checks against the bounds: each member's count and bytes, through every way a
// receipt comes and goes.
TEST(UnlinkedReceiptsTest, EachMembersShareFollowsItsReceiptsInAndOut)
{
    UnlinkedReceipts receipts;
    const QString m1 = QStringLiteral("m1");
    const QString m2 = QStringLiteral("m2");
    const auto share = [&](const QString &member) {
        const UnlinkedReceipts::Share held = receipts.heldBy(member);
        return std::pair(held.receipts, held.bytes);
    };
    const auto expired = [](qint64 cutoff) {
        return [cutoff](qint64 uploadedMs) {
            return uploadedMs <= cutoff;
        };
    };
    struct Step
    {
        const char *name;
        std::function<void()> apply;
        // The expected count and bytes of each member once the step has run.
        std::pair<qint64, qint64> m1, m2;
    } steps[] = {
        { "none yet", [] {}, { 0, 0 }, { 0, 0 } },
        { "two of m1",
          [&] {
              receipts.add("a", m1, 10, 1000);
              receipts.add("b", m1, 20, 2000);
          },
          { 2, 30 },
          { 0, 0 } },
        { "one of m2", [&] { receipts.add("c", m2, 5, 1500); }, { 2, 30 }, { 1, 5 } },
        { "an id again replaces its receipt",
          [&] { receipts.add("a", m1, 40, 3000); },
          { 2, 60 },
          { 1, 5 } },
        { "linked", [&] { receipts.remove("b"); }, { 1, 40 }, { 1, 5 } },
        { "an unknown id", [&] { receipts.remove("b"); }, { 1, 40 }, { 1, 5 } },
        { "expired", [&] { (void)receipts.takeExpired(expired(1500)); }, { 1, 40 }, { 0, 0 } },
        { "after emptying, anew",
          [&] {
              (void)receipts.takeExpired(expired(5000));
              receipts.add("d", m2, 7, 6000);
          },
          { 0, 0 },
          { 1, 7 } },
    };
    // The steps build on each other, so their order matters: adding "a" again moves its upload
    // time from 1000 to 3000, which is why the cutoff of 1500 later takes only "c".
    for (const Step &step : steps) {
        step.apply();
        EXPECT_EQ(share(m1), step.m1) << step.name;
        EXPECT_EQ(share(m2), step.m2) << step.name;
        EXPECT_EQ(receipts.heldBy(m1).bytes, step.m1.second) << step.name;
    }
}

} // namespace
