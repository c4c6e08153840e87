#include "SnapshotEncoder.h"

#include "model/JsonCodec.h"

#include <gtest/gtest.h>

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
