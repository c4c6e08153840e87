#include "UnlinkedReceipts.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(receipts.bytesHeldBy(QStringLiteral("m1")), 40);

    const auto before = [](qint64 cutoff) {
        return [cutoff](qint64 uploadedMs) {
            return uploadedMs <= cutoff;
        };
    };
    EXPECT_EQ(receipts.takeExpired(before(999)), QList<QString>());
    EXPECT_EQ(receipts.takeExpired(before(3000)),
              (QList<QString>{ QStringLiteral("early"), QStringLiteral("middle") }));
    EXPECT_EQ(receipts.uploader(QStringLiteral("late")), QStringLiteral("m1"));
    EXPECT_EQ(receipts.bytesHeldBy(QStringLiteral("m1")), 10);
    EXPECT_EQ(receipts.bytesHeldBy(QStringLiteral("m2")), 0);
    EXPECT_EQ(receipts.takeExpired(before(10000)), QList<QString>{ QStringLiteral("late") });
    EXPECT_TRUE(receipts.isEmpty());
}

} // namespace
