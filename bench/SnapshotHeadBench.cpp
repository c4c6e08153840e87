// What an import reads of each answer (`SnapshotHead::Reader`) on the generated company of
// 100,000 transactions: a run of answers in which each holds one record more than the one before
// and one account's balance moved, as an import's answers do, read in turn by one reader. The
// first answer of a run is read untimed.
#include "GeneratedSnapshot.h"

#include "model/JsonCodec.h"
#include "model/LedgerSnapshot.h"
#include "model/SnapshotHead.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <memory>

namespace {

constexpr int kAnswers = 16;

struct Answers
{
    QList<QByteArray> texts; // each with the parser's padding past its end, as the client reads
    QSet<QByteArray> firstIDs; // the ids of the first answer's transactions
};

const Answers &answers()
{
    static const Answers made = [] {
        Answers out;
        LedgerSnapshot snapshot = GeneratedSnapshot::make();
        for (const LedgerTransaction &t : std::as_const(snapshot.transactions))
            out.firstIDs.insert(t.id.toUtf8());
        const LedgerTransaction model = snapshot.transactions.last();
        for (int i = 0; i < kAnswers; ++i) {
            if (i > 0) {
                LedgerTransaction added = model;
                added.id = QStringLiteral("txn_import_%1").arg(i);
                added.note = QStringLiteral("Imported row %1").arg(i);
                snapshot.transactions.append(added);
                Account &account = snapshot.accounts.first();
                if (!account.balances.isEmpty())
                    account.balances.begin().value() -= 1;
            }
            const QByteArray encoded = Json::encode(snapshot);
            QByteArray padded;
            padded.reserve(encoded.size() + qsizetype(simdjson::SIMDJSON_PADDING));
            padded.append(encoded);
            out.texts.append(padded);
        }
        return out;
    }();
    return made;
}

void BM_HeadRead(benchmark::State &state)
{
    const Answers &all = answers();
    std::unique_ptr<SnapshotHead::Reader> reader;
    int next = 0;
    for (auto _ : state) {
        if (next == 0) {
            // A new run: the first answer is read whole, untimed.
            state.PauseTiming();
            QSet<QByteArray> known = all.firstIDs;
            known.detach(); // the ids each answer adds go into the reader's own set
            reader = std::make_unique<SnapshotHead::Reader>(std::move(known));
            (void)reader->read(all.texts.first());
            next = 1;
            state.ResumeTiming();
        }
        const SnapshotHead head = reader->read(all.texts.at(next));
        if (head.unseen.size() != 1) {
            state.SkipWithError("the added record was not reported");
            break;
        }
        next = (next + 1) % kAnswers;
    }
    state.counters["MB"] = double(all.texts.first().size()) / 1e6;
}
BENCHMARK(BM_HeadRead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
