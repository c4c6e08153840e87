// The dividends page's figure work on the generated company of 10,000 and of 100,000 transactions
// with a dividend book of 10,000 movements: the id index built once per snapshot, and one redraw
// (currency summaries, both list filters and sorts, every listed row's rules, the people
// figures) for the month, the year and the all-time scope.
#include "GeneratedSnapshot.h"

#include "books/DividendSummary.h"
#include "dividends/DividendBookIndex.h"
#include "dividends/DividendDetailData.h"
#include "dividends/DividendMovementRowModel.h"
#include "dividends/DividendsPageData.h"
#include "period/LedgerClock.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

// The sizes are tied to the literals below. Twenty lines of 5,000 add up to the batch's 100,000
// and twenty shares of 500 to 10,000, so another participant count needs other amounts for an
// allocation to stay fully divided.
constexpr int kBatches = 200;
constexpr int kParticipants = 20;

// 200 allocations of 20 lines in IDR and USD, each with 20 payments (5 reversed), 10 advances,
// 10 applications and 5 returns: 10,000 movements that replay without error.
LedgerSnapshot dividendBenchSnapshot(int records)
{
    LedgerSnapshot s = GeneratedSnapshot::make(records);
    s.currentMember.role = QStringLiteral("owner");
    s.currentMember.active = true;
    s.currentMember.permissions
        = QList<QString>{ "manageCompany",   "viewCompany",      "viewDividends",  "postDividends",
                          "settleDividends", "correctDividends", "exportDividends" };
    DividendState book;
    for (int p = 0; p < kParticipants; ++p)
        book.participants.append({ QStringLiteral("p%1").arg(p), QStringLiteral("Person %1").arg(p),
                                   std::nullopt, 500, false });
    int transaction = 0;
    // Hands out each transaction's id once, in list order. A batch takes 40 (20 payments, 5
    // reversals, 10 advances, 5 returns), so 200 batches take 8,000 and the snapshot must hold at
    // least that many: at() must not be called past the end of the list.
    const auto nextTransaction = [&] {
        return s.transactions.at(transaction++).id;
    };
    int movementCount = 0;
    for (int b = 0; b < kBatches; ++b) {
        // Months repeat after 12 batches and currencies after 2, so a month gets a single
        // currency: b = 0 is January in IDR, b = 5 is June in USD. June, the month the redraw
        // shows, gets the 17 batches 5, 17, ..., 197, that is 850 movements.
        const QString month = QStringLiteral("2025-%1").arg(1 + b % 12, 2, 10, QLatin1Char('0'));
        const QString currency = b % 2 ? QStringLiteral("USD") : QStringLiteral("IDR");
        DividendBatch batch;
        batch.id = QStringLiteral("b%1").arg(b);
        batch.period = month;
        batch.currency = currency;
        batch.amountMinor = 100'000;
        batch.date = month + QStringLiteral("-01");
        // The minute repeats after 60 batches, and 60 is a multiple of 12, so batches 0 and 60
        // share both date and creation time and differ only in their ids.
        batch.createdAt
            = batch.date + QStringLiteral("T08:%1:00Z").arg(b % 60, 2, 10, QLatin1Char('0'));
        for (int p = 0; p < kParticipants; ++p)
            batch.lines.append(
                { QStringLiteral("p%1").arg(p), QStringLiteral("Person %1").arg(p), 500, 5'000 });
        book.batches.append(batch);
        // Fills what the kinds have in common and numbers the movements in call order, m0 to m9999
        // over the whole book. Callers set the links to batch, advance, transaction or reversed
        // payment. The fixed time of day makes movements of one day tie on `createdAt`.
        const auto movement = [&](const QString &kind, int p, qint64 amount, int day) {
            DividendMovement m;
            m.id = QStringLiteral("m%1").arg(movementCount++);
            m.kind = kind;
            m.participantID = QStringLiteral("p%1").arg(p);
            m.currency = currency;
            m.amountMinor = amount;
            m.date = month + QStringLiteral("-%1").arg(day, 2, 10, QLatin1Char('0'));
            m.createdAt = m.date + QStringLiteral("T10:00:00Z");
            return m;
        };
        for (int p = 0; p < kParticipants; ++p) {
            DividendMovement pay = movement(QStringLiteral("payment"), p, 2'000, 10);
            pay.batchID = batch.id;
            pay.transactionID = nextTransaction();
            if (p < 5) {
                // Each side needs the other's id, so the reversal is made before the payment is
                // appended: append() stores a copy, and a `reversedBy` set afterwards would not
                // reach the book.
                DividendMovement reversal = movement(QStringLiteral("reversal"), p, 2'000, 12);
                pay.reversedBy = reversal.id;
                reversal.reversalOf = pay.id;
                reversal.transactionID = nextTransaction();
                book.movements.append(pay);
                book.movements.append(reversal);
            } else {
                book.movements.append(pay);
            }
        }
        for (int p = 0; p < 10; ++p) {
            DividendMovement advance = movement(QStringLiteral("advance"), p, 1'000, 2);
            advance.transactionID = nextTransaction();
            // Uses half of the advance of day 2 and takes no transaction. With the 200 returned on
            // day 16, participants 0 to 4 keep 1,000 - 500 - 200 = 300 of the advance and 5 to 9
            // keep 500, so no advance is overdrawn.
            DividendMovement application = movement(QStringLiteral("application"), p, 500, 14);
            application.batchID = batch.id;
            application.advanceID = advance.id;
            book.movements.append(advance);
            book.movements.append(application);
            if (p < 5) {
                DividendMovement ret = movement(QStringLiteral("return"), p, 200, 16);
                ret.advanceID = advance.id;
                ret.transactionID = nextTransaction();
                book.movements.append(ret);
            }
        }
    }
    // The redraw benchmark dereferences both `currencies` and `dividends` without a check, so both
    // must be set here.
    book.currencies = QList<QString>{ QStringLiteral("IDR"), QStringLiteral("USD") };
    s.dividends = book;
    return s;
}

// Built once per record count, outside the timed loops, since the library may call a benchmark
// function several times while it settles the iteration count. Map nodes do not move, so a
// reference handed out for 10,000 stays valid when the 100,000 entry is added.
const LedgerSnapshot &benchSnapshot(int records)
{
    static std::map<int, LedgerSnapshot> snapshots;
    auto it = snapshots.find(records);
    if (it == snapshots.end())
        it = snapshots.emplace(records, dividendBenchSnapshot(records)).first;
    return it->second;
}

void BM_DividendBookIndex(benchmark::State &state)
{
    const LedgerSnapshot &s = benchSnapshot(int(state.range(0)));
    for (auto _ : state) {
        // Destroyed at the end of each pass, so the time covers its teardown as well as its
        // construction.
        DividendBookIndex index(&s);
        benchmark::DoNotOptimize(index.book());
    }
}
BENCHMARK(BM_DividendBookIndex)
    ->ArgName("records")
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

void BM_DividendsRedraw(benchmark::State &state)
{
    const auto scope = static_cast<DividendTimeScope>(state.range(1));
    const LedgerSnapshot &s = benchSnapshot(int(state.range(0)));
    const QTimeZone zone = QTimeZone::utc();
    // Stays in force until the function returns. 20 December lies after the book's last movement,
    // 2025-12-16; `today` below has to name the same day.
    LedgerClock::Override clock(
        { QDateTime(QDate(2025, 12, 20), QTime(12, 0), zone), zone, std::nullopt });
    const LedgerPeriod period(scope == DividendTimeScope::year ? LedgerPeriodKind::year
                                                               : LedgerPeriodKind::month,
                              QDateTime(QDate(2025, 6, 1), QTime(0, 0), zone));
    const DividendState &book = *s.dividends;
    const QString today = QStringLiteral("2025-12-20");
    qsizetype rows = 0;
    for (auto _ : state) {
        // The index is rebuilt with every snapshot; a redraw of an unchanged page reuses it, so
        // its replays are counted here once per redraw as the worst case.
        const DividendBookIndex index(&s);
        const DividendScopeRange range = DividendsPage::range(scope, period, LedgerClock::now());
        for (const QString &code : *book.currencies) {
            // As the page does: one pair of summaries per currency, shared by the summary block
            // and the people section (open, the costlier case).
            const auto summaries = DividendsPage::currencySummaries(index, code, range, today);
            const auto figures = DividendsPage::currencyFigures(summaries);
            benchmark::DoNotOptimize(figures);
            const auto &current = summaries.current;
            const auto &scoped = summaries.scoped;
            for (const DividendParticipant &p : book.participants) {
                // Either summary may be absent and is then passed as null. The pointers reach into
                // `summaries`, which lives until this currency's turn ends.
                const auto people = DividendPeople::figures(p.id, current ? &*current : nullptr,
                                                            scoped ? &*scoped : nullptr, code,
                                                            QStringLiteral("en-US"));
                benchmark::DoNotOptimize(people);
            }
        }
        const auto batches = DividendsPage::batchesInScope(book, scope, period);
        const auto movements = DividendsPage::movementsInScope(book, range);
        rows = movements.size();
        for (const DividendMovement *m : movements) {
            const auto model = DividendMovementRowModel::make(index, m->id, m->kind);
            benchmark::DoNotOptimize(model);
        }
        for (const DividendBatch *b : batches) {
            const auto texts = DividendBatchReport::texts(*b, index, QStringLiteral("en-US"));
            benchmark::DoNotOptimize(texts);
        }
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_DividendsRedraw)
    ->ArgNames({ "records", "scope" })
    ->ArgsProduct({ { 10'000, 100'000 },
                    { int(DividendTimeScope::month), int(DividendTimeScope::year),
                      int(DividendTimeScope::all) } })
    ->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main() without creating a Qt application object, so nothing timed here may depend on
// one.
BENCHMARK_MAIN();
