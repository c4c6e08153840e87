#include "ledger/LedgerPageData.h"
#include "model/JsonCodec.h"
#include "shared/LedgerRowText.h"
#include "visibility/LedgerOverviewData.h"

#include "support/GeneratedLedger.h"
#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace SnapshotBuilders;

// The page's rows worked out the plain way: every record of the copying cut in the snapshot's
// order, filtered, then sorted stably newest first.
QList<const LedgerTransaction *> rowsByHand(const LedgerPageSource &source,
                                            const LedgerBrowseState &browsing)
{
    const LedgerSpanFilter span(browsing.month, browsing.accountID, browsing.currency,
                                browsing.dateRange);
    QList<const LedgerTransaction *> rows;
    for (const LedgerTransaction *record : source.visibleRecords()) {
        if (span.matches(*record) && (browsing.kind.isEmpty() || record->kind == browsing.kind))
            rows.append(record);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const LedgerTransaction *a, const LedgerTransaction *b) {
                         return ledgerRecordsInOrder(*a, *b);
                     });
    return rows;
}

LedgerBrowseState browsingOf(int month, std::optional<LedgerDateRange> range, const char *kind)
{
    LedgerBrowseState browsing;
    browsing.month = LedgerMonth(2025, month);
    browsing.dateRange = std::move(range);
    browsing.kind = QString::fromLatin1(kind);
    return browsing;
}

// The page reads only the days inside its span, a day at a time. Its rows must be the same
// records in the same order as filtering every record and sorting them: across months and
// ranges, days that are no real day, repeated ids, records sharing a day and a creation time,
// and strings shared through a decode or held apart.
TEST(LedgerPageDaysTest, ReadingDayByDayGivesTheRowsOfTheWholeList)
{
    const LedgerBrowseState spans[] = {
        browsingOf(2, std::nullopt, ""),
        browsingOf(3, std::nullopt, ""),
        browsingOf(3, std::nullopt, "expense"),
        browsingOf(12, std::nullopt, ""),
        browsingOf(3, LedgerDateRange{ "2025-01-01", "2025-12-31" }, ""),
        browsingOf(3, LedgerDateRange{ "2025-02-15", "2025-03-02" }, ""),
        browsingOf(3, LedgerDateRange{ "2025-03-31", "2025-03-01" }, ""), // reversed: empty
        browsingOf(3, LedgerDateRange{ "2025-02", "2025-02-3" }, ""), // texts, not days
    };
    for (quint32 seed = 61; seed <= 64; ++seed) {
        LedgerSnapshot book = GeneratedLedger::company(seed, { 500, seed % 2 == 0, true });
        // Many records on one day and one creation time, told apart only by id or not at all.
        for (int i = 0; i < 30; ++i) {
            LedgerTransaction t
                = record("same", "expense", "2025-03-07",
                         { leg(book.accounts[0].id.toLatin1().constData(),
                               book.accounts[0].currencies[0].toLatin1().constData(), -1 - i) });
            t.id = QStringLiteral("same%1").arg(i % 7);
            t.createdAt = QStringLiteral("2025-03-07T10:00:00Z");
            book.transactions.insert(i * 13 % book.transactions.size(), t);
        }
        for (const bool decoded : { false, true }) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << (decoded ? " decoded" : ""));
            const LedgerSnapshot s
                = decoded ? Json::decode<LedgerSnapshot>(Json::encode(book)) : book;
            const LedgerPageSource source(s);
            for (const LedgerBrowseState &browsing : spans) {
                const LedgerPageData page = LedgerPageData::derive(source, browsing, "en-US", true);
                const QList<const LedgerTransaction *> expected = rowsByHand(source, browsing);
                EXPECT_TRUE(page.detailRows == expected)
                    << browsing.month.id().toStdString() << " " << page.detailRows.size()
                    << " rows, expected " << expected.size();
            }
        }
    }
}

// Every record of the cut sits in exactly one day, under its own day text, and the days run
// latest first.
TEST(LedgerPageDaysTest, EveryRecordSitsUnderItsOwnDay)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "CNY" }, {}) };
    const char *const days[]
        = { "2025-03-02", "2025-3-2", "", "2025-03-02", "2025-02-30", "2025-03-10", "2025-03-02" };
    int n = 0;
    for (const char *day : days) {
        const QByteArray id = "d" + QByteArray::number(n++);
        s.transactions.append(record(id.constData(), "expense", day, { leg("A", "CNY", -n) }));
    }
    const LedgerPageSource source(s);
    QStringList order;
    size_t placed = 0;
    for (const LedgerPageSource::Day &day : source.days()) {
        order.append(day.day);
        for (const LedgerTransaction *record : day.records)
            EXPECT_EQ(record->date, day.day) << record->id.toStdString();
        placed += day.records.size();
    }
    EXPECT_EQ(order, QStringList({ "2025-3-2", "2025-03-10", "2025-03-02", "2025-02-30", "" }));
    EXPECT_EQ(placed, source.visibleRecords().size());
    ASSERT_EQ(source.days()[2].records.size(), 3u);
    EXPECT_EQ(source.days()[2].records[0]->id, "d0");
    EXPECT_EQ(source.days()[2].records[2]->id, "d6");
}

} // namespace
