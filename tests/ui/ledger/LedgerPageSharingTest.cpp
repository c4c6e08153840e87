#include "ledger/LedgerPageData.h"
#include "ledger/LedgerTableModel.h"
#include "money/Money.h"
#include "shared/LedgerRowText.h"
#include "shared/LedgerTransactionIndex.h"
#include "shared/LedgerTypography.h"
#include "visibility/LedgerOverviewData.h"

#include "support/GeneratedLedger.h"
#include "support/SnapshotBuilders.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QSet>

#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <cmath>
#include <thread>

namespace {

using namespace SnapshotBuilders;

LedgerBrowseState sharingYear()
{
    LedgerBrowseState browsing;
    browsing.month = LedgerMonth(2025, 3);
    browsing.dateRange
        = LedgerDateRange{ QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31") };
    return browsing;
}

// The page reads the member-visible records where the snapshot holds them; what it reads must
// be exactly the copying cut, on companies with hidden accounts, repeated ids and bad days.
TEST(LedgerPageSharingTest, ThePageReadsExactlyTheMemberVisibleCut)
{
    for (quint32 seed = 21; seed <= 26; ++seed) {
        const LedgerSnapshot book = GeneratedLedger::company(seed, { 250, seed % 2 == 0, true });
        SCOPED_TRACE(seed);
        const LedgerSnapshot copied = overviewVisibleSnapshot(book);
        const LedgerPageSource source(book);
        const std::vector<const LedgerTransaction *> &records = source.visibleRecords();
        ASSERT_EQ(qsizetype(records.size()), copied.transactions.size());
        for (size_t i = 0; i < records.size(); ++i)
            ASSERT_TRUE(*records[i] == copied.transactions[qsizetype(i)]) << i;
        EXPECT_TRUE(source.visible() == copied);
        EXPECT_EQ(source.visibleShell().accounts, copied.accounts);

        const LedgerPageData page = LedgerPageData::derive(source, sharingYear(), "en-US", true);
        const QSet<const LedgerTransaction *> known(records.cbegin(), records.cend());
        const LedgerSpanFilter span(LedgerMonth(2025, 3), {}, {}, sharingYear().dateRange);
        const auto inSpan
            = std::count_if(copied.transactions.cbegin(), copied.transactions.cend(),
                            [&](const LedgerTransaction &t) { return span.matches(t); });
        EXPECT_EQ(page.detailRows.size(), inSpan);
        for (const LedgerTransaction *row : page.detailRows)
            EXPECT_TRUE(known.contains(row)) << row->id.toStdString();
    }
}

// A page keeps showing the snapshot it was made from while the store moves on: its rows stay
// readable after the store dropped that snapshot, and a page made from the next snapshot shows
// the changed and removed records as they now are.
TEST(LedgerPageSharingTest, ANewSnapshotNeverShowsTheRecordsOfTheOldOne)
{
    LedgerSnapshot store = snapshot(member("m1", "owner"));
    store.accounts = { account("A", { "CNY" }, {}), account("B", { "CNY" }, {}) };
    LedgerTransaction rent = record("rent", "expense", "2025-03-03", { leg("A", "CNY", -1200) });
    LedgerTransaction sale = record("sale", "income", "2025-03-04", { leg("B", "CNY", 950) });
    store.transactions = { rent, sale };

    std::optional<LedgerPageSource> before(std::in_place, std::optional<LedgerSnapshot>(store));
    LedgerBrowseState march;
    march.month = LedgerMonth(2025, 3);

    store.transactions[0].legs[0].amountMinor = -1500;
    store.transactions[0].note = QStringLiteral("rent, corrected");
    store.transactions.removeLast();
    const LedgerPageSource after(store);
    store = LedgerSnapshot{}; // the store no longer holds either snapshot

    const LedgerPageData old = LedgerPageData::derive(*before, march, "en-US", true);
    ASSERT_EQ(old.rows.size(), 2);
    EXPECT_EQ(old.rows[0]->id, "sale");
    EXPECT_EQ(old.rows[1]->legs[0].amountMinor, -1200);
    EXPECT_EQ(old.rows[1]->note, "note of rent");

    const LedgerPageData fresh = LedgerPageData::derive(after, march, "en-US", true);
    ASSERT_EQ(fresh.rows.size(), 1);
    EXPECT_EQ(fresh.rows[0]->legs[0].amountMinor, -1500);
    EXPECT_EQ(fresh.rows[0]->note, "rent, corrected");
    ASSERT_EQ(fresh.cashSummaries.size(), 1);
    EXPECT_EQ(fresh.cashSummaries[0].outflow, 1500);
    before.reset();
    EXPECT_EQ(fresh.rows[0]->id, "rent");
}

// The amount column is as wide as the widest amount text, measured as shaped: amounts that
// differ only in their digits (a narrow "1" against a wide "8" in a font without equal digits)
// and amounts of other lengths and currencies.
TEST(LedgerPageSharingTest, TheAmountColumnFitsTheWidestAmountAsShaped)
{
    LedgerSnapshot s = snapshot(member("m1", "owner"));
    s.accounts = { account("A", { "CNY", "USD", "IDR" }, {}) };
    const qint64 amounts[] = { -111111, -888888, 1111111, 4444, -7, 99999999 };
    const char *const codes[] = { "CNY", "USD", "IDR" };
    int n = 0;
    for (const qint64 amount : amounts) {
        for (const char *code : codes) {
            const QByteArray id = "r" + QByteArray::number(n++);
            s.transactions.append(record(id.constData(), amount < 0 ? "expense" : "income",
                                         "2025-03-05", { leg("A", code, amount) }));
        }
    }
    const LedgerPageSource source(s);
    LedgerBrowseState march;
    march.month = LedgerMonth(2025, 3);
    const LedgerPageData page = LedgerPageData::derive(source, march, "en-US", true);
    ASSERT_EQ(page.entries.size(), s.transactions.size());
    const LedgerRowContext context(source.index(), "en-US", {}, {}, LedgerFlowDirection::all);
    LedgerTableModel model;
    model.rebuild(page.entries, context,
                  LedgerTableModel::Look{ "en-US", LedgerTheme::ColorScheme::light, {} });

    const QFontMetricsF metrics(LedgerTypography::sized(14, QFont::Medium));
    double widest = 0;
    for (const LedgerTransaction &t : s.transactions) {
        const LedgerLeg &leg = t.legs.first();
        widest = std::max(widest,
                          std::ceil(metrics.horizontalAdvance(
                              Money::format(leg.amountMinor, leg.currency, "en-US"))));
    }
    EXPECT_DOUBLE_EQ(model.widestAmount(), widest / LedgerTypography::scale());
}

// Reversals find their originals through an index that is filled on the first question, which
// may come long after the page was made. The page answers from the snapshot it was made from,
// and a page made from the next snapshot from that one: an original removed, turned into an
// opening, or a view right taken away in between.
TEST(LedgerPageSharingTest, LateLookupsOfOriginalsAnswerFromTheirOwnSnapshot)
{
    LedgerSnapshot first = snapshot(member("m1", "owner"));
    first.accounts = { account("A", { "CNY" }, {}) };
    first.transactions = { record("o1", "expense", "2025-03-02", { leg("A", "CNY", -500) }),
                           reversalOf("rv", "2025-03-05", "o1", { leg("A", "CNY", 500) }) };
    LedgerBrowseState march;
    march.month = LedgerMonth(2025, 3);

    struct Case
    {
        const char *name;
        void (*change)(LedgerSnapshot &);
        qsizetype rows; // on the page of the changed snapshot
        bool figures; // its totals can be shown
        const char *reversedKind; // the reversal row's kind, as its title reads it
    };
    const Case cases[] = {
        { "original removed", [](LedgerSnapshot &s) { s.transactions.removeFirst(); }, 1, false,
          "reversal" },
        { "original now an opening",
          [](LedgerSnapshot &s) { s.transactions[0].kind = QStringLiteral("opening"); }, 2, true,
          "opening" },
        { "view right taken away",
          [](LedgerSnapshot &s) {
              s.currentMember = grantedMember("m1", {});
              s.members = { s.currentMember };
          },
          0, false, nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerSnapshot store = first;
        std::optional<LedgerPageSource> before(std::in_place, std::optional<LedgerSnapshot>(store));
        c.change(store);
        const LedgerPageSource after{ std::optional<LedgerSnapshot>(store) };
        store = LedgerSnapshot{};

        const LedgerPageData old = LedgerPageData::derive(*before, march, "en-US", true);
        ASSERT_EQ(old.rows.size(), 2);
        ASSERT_EQ(old.cashSummaries.size(), 1);
        EXPECT_EQ(old.cashSummaries[0].inflow, 500);
        EXPECT_EQ(old.cashSummaries[0].outflow, 500);
        const LedgerRowContext oldContext(before->index(), "en-US", {}, {},
                                          LedgerFlowDirection::all);
        EXPECT_EQ(LedgerRowText(*old.rows[0], oldContext).financialKind, "expense");

        const LedgerPageData fresh = LedgerPageData::derive(after, march, "en-US", true);
        before.reset();
        ASSERT_EQ(fresh.rows.size(), c.rows);
        if (c.rows == 0) {
            EXPECT_TRUE(fresh.cashSummaries.isEmpty());
            continue;
        }
        ASSERT_EQ(fresh.cashSummaries.size(), 1);
        EXPECT_EQ(fresh.cashSummaries[0].net.has_value(), c.figures);
        const LedgerRowContext context(after.index(), "en-US", {}, {}, LedgerFlowDirection::all);
        EXPECT_EQ(LedgerRowText(*fresh.rows[0], context).financialKind, c.reversedKind);
    }
}

// The first question fills the index once, whichever thread asks it; every thread finds the
// first record of a repeated id.
TEST(LedgerPageSharingTest, FirstLookupsFromSeveralThreadsFindTheFirstRecordOfAnID)
{
    QList<LedgerTransaction> records;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray id = "r" + QByteArray::number(i % 500);
        records.append(record(id.constData(), "expense", "2025-03-02", { leg("A", "CNY", -i) }));
    }
    std::vector<const LedgerTransaction *> addresses;
    for (const LedgerTransaction &r : std::as_const(records))
        addresses.push_back(&r);
    const LedgerTransactionIndex byList(records);
    const LedgerTransactionIndex byAddress(addresses);
    const LedgerTransactionIndex copied = byList; // made before the first question: shares it

    std::atomic<int> wrong{ 0 };
    std::vector<std::thread> askers;
    for (const LedgerTransactionIndex *index : { &byList, &byAddress, &copied, &byAddress }) {
        askers.emplace_back([&, index] {
            for (int i = 0; i < 500; ++i) {
                const QString id = QStringLiteral("r%1").arg(i);
                if (index->find(id) != &std::as_const(records)[i])
                    ++wrong;
            }
            if (index->find(QStringLiteral("r500")) || index->isEmpty())
                ++wrong;
        });
    }
    for (std::thread &asker : askers)
        asker.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(LedgerTransactionIndex().isEmpty());
    EXPECT_TRUE(LedgerTransactionIndex(QList<LedgerTransaction>{}).isEmpty());
}

// The amount column is measured once per shape of amount, not per amount: amounts whose zero
// digits sit elsewhere are written differently (whole rupiah lose their ",00"), so each of these
// pairs must give the wider text's width, no more and no less.
TEST(LedgerPageSharingTest, TheAmountColumnTellsAmountsApartByTheirZeroDigits)
{
    struct Case
    {
        const char *currency;
        qint64 first;
        qint64 second;
    };
    const Case cases[] = {
        { "IDR", 100000, 123456 }, // "IDR 1,000" then "IDR 1,234.56"
        { "IDR", -500000, -512345 },
        { "IDR", 1000000, 1000001 },
        { "IDR", 100000, 300000 }, // both whole
        { "IDR", -2500000, -100 },
        { "USD", 100, 999 },
        { "CNY", std::numeric_limits<qint64>::min(), -1 },
    };
    const QFontMetricsF metrics(LedgerTypography::sized(14, QFont::Medium));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.first) + " "
                     + std::to_string(c.second));
        LedgerSnapshot s = snapshot(member("m1", "owner"));
        s.accounts = { account("A", { c.currency }, {}) };
        s.transactions = { record("r1", c.first < 0 ? "expense" : "income", "2025-03-05",
                                  { leg("A", c.currency, c.first) }),
                           record("r2", c.second < 0 ? "expense" : "income", "2025-03-04",
                                  { leg("A", c.currency, c.second) }) };
        const LedgerPageSource source(s);
        LedgerBrowseState march;
        march.month = LedgerMonth(2025, 3);
        const LedgerPageData page = LedgerPageData::derive(source, march, "en-US", true);
        ASSERT_EQ(page.entries.size(), 2);
        const LedgerRowContext context(source.index(), "en-US", {}, {}, LedgerFlowDirection::all);
        LedgerTableModel model;
        model.rebuild(page.entries, context,
                      LedgerTableModel::Look{ "en-US", LedgerTheme::ColorScheme::light, {} });
        double widest = 0;
        for (const qint64 amount : { c.first, c.second })
            widest = std::max(widest, std::ceil(metrics.horizontalAdvance(
                                          Money::format(amount, c.currency, "en-US"))));
        EXPECT_DOUBLE_EQ(model.widestAmount(), widest / LedgerTypography::scale());
    }
}

// The table makes a row's texts when a view first asks for it, which may be after the page
// moved on to a new snapshot and let the old source go: the rows still read the records they
// were built over.
TEST(LedgerPageSharingTest, TableRowsAskedForLateReadTheRecordsTheyWereBuiltOver)
{
    LedgerTableModel model;
    {
        auto book = std::make_optional(snapshot(member("m1", "owner")));
        book->accounts = { account("A", { "CNY" }, {}), account("B", { "CNY" }, {}) };
        book->transactions
            = { record("t1", "expense", "2025-03-05", { leg("A", "CNY", -1250) }),
                record("t2", "transfer", "2025-03-04",
                       { leg("A", "CNY", -300), leg("B", "CNY", 300) }) };
        auto source = std::make_unique<LedgerPageSource>(book);
        LedgerBrowseState march;
        march.month = LedgerMonth(2025, 3);
        const LedgerPageData page = LedgerPageData::derive(*source, march, "en-US", true);
        const LedgerRowContext context(source->index(), "en-US", {}, {},
                                       LedgerFlowDirection::all);
        model.rebuild(page.entries, context,
                      LedgerTableModel::Look{ "en-US", LedgerTheme::ColorScheme::light, {} });
        source.reset();
        book.reset();
    }
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.row(0).transactionID, "t1");
    EXPECT_EQ(model.row(0).subtitle, "note of t1");
    EXPECT_EQ(model.row(1).subtitle, "note of t2");
    EXPECT_EQ(model.amountLines(1), 2);
    EXPECT_EQ(model.row(1).amounts.size(), 2);
    EXPECT_EQ(model.data(model.index(1, LedgerTableModel::AccountColumn), Qt::DisplayRole)
                  .toString(),
              model.row(1).accounts);
    EXPECT_EQ(model.rowOfTransaction("t2"), 1);
}

} // namespace
