#include "SnapshotEncoder.h"

#include "model/JsonCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

LedgerTransaction entry(int number)
{
    LedgerTransaction t;
    t.id = QStringLiteral("txn_%1").arg(number);
    t.kind = QStringLiteral("income");
    t.date = QStringLiteral("2026-01-%1").arg(number % 28 + 1, 2, 10, QLatin1Char('0'));
    t.note = QStringLiteral("Entry \"%1\"").arg(number);
    t.createdAt = QStringLiteral("2026-01-01T00:00:00Z");
    t.memberID = QStringLiteral("mem_1");
    t.legs = { { QStringLiteral("acc_1"), QStringLiteral("VND"), 1000 * number } };
    return t;
}

LedgerSnapshot company(const QString &id, int entries)
{
    LedgerSnapshot s;
    s.company.id = id;
    s.company.name = QStringLiteral("Company ") + id;
    s.currentMember.id = QStringLiteral("mem_1");
    s.currentMember.role = QStringLiteral("owner");
    for (int i = 1; i <= entries; ++i)
        s.transactions.append(entry(i));
    return s;
}

// Each step changes the snapshot the way a service write might, then encodes it again with the
// same encoder: the text must be what the codec writes for the whole snapshot.
struct Step
{
    const char *name;
    std::function<void(LedgerSnapshot &)> change;
};

TEST(SnapshotEncoderTest, EncodesWhatTheCodecWritesAcrossChanges)
{
    const Step steps[] = {
        { "first encode",
          [](LedgerSnapshot &) {
          } },
        { "nothing changed",
          [](LedgerSnapshot &) {
          } },
        { "one appended",
          [](LedgerSnapshot &s) {
              s.transactions.append(entry(6));
          } },
        { "several appended",
          [](LedgerSnapshot &s) {
              for (int i = 7; i <= 9; ++i)
                  s.transactions.append(entry(i));
          } },
        { "one in the middle changed",
          [](LedgerSnapshot &s) {
              s.transactions[3].reversedBy = QStringLiteral("txn_9");
          } },
        { "the first changed",
          [](LedgerSnapshot &s) {
              s.transactions[0].note = "Renamed";
          } },
        { "the last removed",
          [](LedgerSnapshot &s) {
              s.transactions.removeLast();
          } },
        { "one in the middle removed",
          [](LedgerSnapshot &s) {
              s.transactions.removeAt(2);
          } },
        { "a part before the list grew",
          [](LedgerSnapshot &s) {
              s.company.name = QStringLiteral("A company with a much longer name");
              s.transactions.append(entry(10));
          } },
        { "a part before the list shrank",
          [](LedgerSnapshot &s) {
              s.company.name = QStringLiteral("C");
          } },
        { "another member and optional parts",
          [](LedgerSnapshot &s) {
              s.currentMember.id = QStringLiteral("mem_2");
              s.financialSettings = FinancialSettings{};
          } },
        { "all gone",
          [](LedgerSnapshot &s) {
              s.transactions.clear();
          } },
        { "new ones",
          [](LedgerSnapshot &s) {
              s.transactions = { entry(20), entry(21) };
          } },
    };
    SnapshotEncoder encoder;
    LedgerSnapshot snapshot = company(QStringLiteral("cmp_1"), 5);
    for (const Step &step : steps) {
        step.change(snapshot);
        EXPECT_EQ(encoder.encode(snapshot).joined(), Json::encode(snapshot)) << step.name;
    }
}

// The same, on a list of several blocks, with the changes that reach the blocks differently: the
// last one growing or a new one starting, a change or a removal in an early one (which moves
// every later record), records trading places across blocks, and a record changed in place to a
// text of the same length that shares nothing with the text it replaces.
TEST(SnapshotEncoderTest, EncodesWhatTheCodecWritesAcrossChangesInManyBlocks)
{
    constexpr int kBlock = int(SnapshotEncoder::kBlockRecords);
    const Step steps[] = {
        { "first encode",
          [](LedgerSnapshot &) {
          } },
        { "one appended to the last block",
          [](LedgerSnapshot &s) {
              s.transactions.append(entry(9001));
          } },
        { "the last block filled and a new one started",
          [](LedgerSnapshot &s) {
              while (s.transactions.size() <= 3 * kBlock)
                  s.transactions.append(entry(9002 + int(s.transactions.size())));
          } },
        { "one in the middle of the second block changed",
          [](LedgerSnapshot &s) {
              s.transactions[kBlock + kBlock / 2].reversedBy = QStringLiteral("txn_9001");
          } },
        { "a note replaced by another of the same length",
          [](LedgerSnapshot &s) {
              QString note = s.transactions[kBlock + 7].note;
              note[note.size() - 2] = QLatin1Char('x');
              s.transactions[kBlock + 7].note = note;
          } },
        { "a note replaced by an equal text in other memory",
          [](LedgerSnapshot &s) {
              const QString &note = s.transactions[2 * kBlock + 3].note;
              s.transactions[2 * kBlock + 3].note = QString(note.constData(), note.size());
          } },
        { "one removed from the first block",
          [](LedgerSnapshot &s) {
              s.transactions.removeAt(5);
          } },
        { "two traded places across blocks",
          [](LedgerSnapshot &s) {
              s.transactions.swapItemsAt(10, 2 * kBlock + 10);
          } },
        { "the list reversed",
          [](LedgerSnapshot &s) {
              std::reverse(s.transactions.begin(), s.transactions.end());
          } },
        { "shrunk to a block and a half",
          [](LedgerSnapshot &s) {
              s.transactions.resize(kBlock + kBlock / 2);
          } },
        { "shrunk to exactly one block",
          [](LedgerSnapshot &s) {
              s.transactions.resize(kBlock);
          } },
        { "grown by a block again",
          [](LedgerSnapshot &s) {
              for (int i = 0; i < kBlock; ++i)
                  s.transactions.append(entry(20000 + i));
          } },
    };
    SnapshotEncoder encoder;
    LedgerSnapshot snapshot = company(QStringLiteral("cmp_1"), 2 * kBlock + kBlock / 3);
    for (const Step &step : steps) {
        step.change(snapshot);
        EXPECT_EQ(encoder.encode(snapshot).joined(), Json::encode(snapshot)) << step.name;
        // Another company's answer in between takes nothing from this one's blocks.
        const LedgerSnapshot other = company(QStringLiteral("cmp_2"), kBlock + 1);
        EXPECT_EQ(encoder.encode(other).joined(), Json::encode(other)) << step.name;
    }
}

// An added record leaves the blocks before the last one as they were: the new answer holds the
// very arrays of the one before, not copies of them.
TEST(SnapshotEncoderTest, AnAddedRecordSharesTheUnchangedBlocksWithTheLastAnswer)
{
    constexpr int kBlock = int(SnapshotEncoder::kBlockRecords);
    SnapshotEncoder encoder;
    LedgerSnapshot snapshot = company(QStringLiteral("cmp_1"), 3 * kBlock + 10);
    const AnswerText before = encoder.encode(snapshot);
    snapshot.transactions.append(entry(50000));
    const AnswerText after = encoder.encode(snapshot);
    ASSERT_EQ(after.pieces().size(), before.pieces().size());
    const QList<QByteArray> &old = before.pieces();
    const QList<QByteArray> &now = after.pieces();
    // The pieces: the text before the list, its four blocks, the text after it.
    ASSERT_EQ(now.size(), 6);
    for (int block = 1; block <= 3; ++block)
        EXPECT_EQ(now.at(block).constData(), old.at(block).constData()) << block;
    EXPECT_NE(now.at(4), old.at(4));
    EXPECT_EQ(after.joined(), Json::encode(snapshot));
}

TEST(SnapshotEncoderTest, KeepsCompaniesApart)
{
    SnapshotEncoder encoder;
    LedgerSnapshot first = company(QStringLiteral("cmp_1"), 3);
    LedgerSnapshot second = company(QStringLiteral("cmp_2"), 4);
    second.transactions[1].note = QStringLiteral("Only in the second");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(encoder.encode(first).joined(), Json::encode(first));
        EXPECT_EQ(encoder.encode(second).joined(), Json::encode(second));
        first.transactions.append(entry(10 + round));
    }
    // More companies than it keeps: the ones it forgot are encoded afresh, still exactly.
    for (int i = 0; i < 12; ++i) {
        const LedgerSnapshot other = company(QStringLiteral("cmp_x%1").arg(i), 2);
        EXPECT_EQ(encoder.encode(other).joined(), Json::encode(other));
    }
    EXPECT_EQ(encoder.encode(first).joined(), Json::encode(first));
}

} // namespace
