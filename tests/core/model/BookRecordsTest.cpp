#include "model/CapitalState.h"
#include "model/DividendState.h"
#include "model/JsonCodec.h"
#include "model/LedgerSnapshot.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kCapitalBook
    = R"({"revision":3,"showInSidebar":true,"participants":[],"contributions":[],)"
      R"("baselines":[],"ownershipVersions":[],"currencies":["SGD"]})";

TEST(BookRecordsTest, BooksOfTheSnapshotAreReadCompletely)
{
    const auto s = Json::decode<LedgerSnapshot>(readFixture("snapshot/books.json"));
    ASSERT_TRUE(s.capital && s.dividends && s.financialSettings);
    EXPECT_EQ(s.capital->revision, 3);
    EXPECT_EQ(s.dividends->revision, 14);
    EXPECT_EQ(s.financialSettings->revision, 5);
    EXPECT_EQ(s.capital->participants[1],
              (CapitalParticipant{ "cp_2", "Harbour Ventures LLP", std::nullopt, true }));
    EXPECT_EQ(s.capital->contributions[2].amountMinor, -250000);
    EXPECT_EQ(s.capital->baselines[0].replacesID, "cb_0");
    EXPECT_EQ(s.capital->ownershipVersions[0].entries[1].ownershipBps, 3333);
    EXPECT_EQ(s.dividends->batches[1].cancelledDate, "2024-08-03");
    EXPECT_EQ(s.dividends->batches[0].lines[1],
              (DividendLine{ "dp_2", "Rajesh Kumar", 4000, 400000 }));
    EXPECT_EQ(s.dividends->movements[1].advanceID, "dm_0");
    EXPECT_EQ(s.dividends->movements[2].reversalOf, "dm_2");
}

TEST(BookRecordsTest, CapitalBookNeedsEveryKey)
{
    EXPECT_EQ(Json::decode<CapitalState>(kCapitalBook).currencies, QList<QString>{ "SGD" });
    for (const char *key : { "revision", "showInSidebar", "participants", "contributions",
                             "baselines", "ownershipVersions", "currencies" }) {
        QByteArray broken = kCapitalBook;
        const qsizetype at = broken.indexOf(QByteArray("\"") + key + "\"");
        ASSERT_GE(at, 0);
        broken.replace(at + 1, qsizetype(strlen(key)), QByteArray("x") + key);
        EXPECT_THROW(Json::decode<CapitalState>(broken), Json::DecodeError) << key;
    }
}

TEST(BookRecordsTest, ParticipantWithoutMemberIsWrittenWithoutTheKey)
{
    const auto p = Json::decode<CapitalParticipant>(R"({"id":"cp_1","name":"A","archived":false})");
    EXPECT_FALSE(p.memberID);
    EXPECT_EQ(Json::encode(p), R"({"id":"cp_1","name":"A","archived":false})");
}

TEST(BookRecordsTest, DividendCurrenciesAbsentOrNullStayAbsent)
{
    const QByteArray absent = R"({"revision":1,"showInSidebar":false,"participants":[],)"
                              R"("batches":[],"movements":[]})";
    QByteArray nulled = absent;
    nulled.insert(nulled.size() - 1, R"(,"currencies":null)");
    const auto book = Json::decode<DividendState>(absent);
    EXPECT_FALSE(book.currencies);
    EXPECT_EQ(Json::decode<DividendState>(nulled), book);
    EXPECT_EQ(Json::encode(book), absent);
}

TEST(BookRecordsTest, DividendRecordsNeedTheirRequiredKeysButNotAKnownKind)
{
    EXPECT_THROW(
        Json::decode<DividendBatch>(R"({"id":"b","period":"Q1","currency":"USD","amountMinor":1,)"
                                    R"("date":"2025-01-01","createdAt":"t","lines":[]})"),
        Json::DecodeError);
    const auto movement = Json::decode<DividendMovement>(
        R"({"id":"m","kind":"bonus","participantID":"p","currency":"USD","amountMinor":5,)"
        R"("date":"2025-01-01","createdAt":"t"})");
    EXPECT_EQ(movement.kind, "bonus");
}

TEST(BookRecordsTest, ContributionsDifferWhenOnlyReversedByDiffers)
{
    const CapitalContribution a{ "cc_1",       "cp_1", "A",          "USD",        100,
                                 "2025-01-01", "t",    std::nullopt, std::nullopt, std::nullopt };
    CapitalContribution b = a;
    EXPECT_EQ(a, b);
    b.reversedBy = "cc_2";
    EXPECT_NE(a, b);
}

} // namespace
