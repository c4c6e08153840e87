// A ledger import through the real store into a large company: the local service runs as a
// child process with --seed-large, a real store signs in to its sample company, a workspace shows
// the ledger page, and `LedgerStore::importTransactions` posts N expense rows one after another,
// as the import page does. Reports the time per row and the longest stretch in which the
// interface thread could not turn its event loop (a 10 ms timer measures the gaps between its
// ticks).
#include "LargeCompanyService.h"

#include "model/LedgerDay.h"
#include "rules/LedgerEntryAccess.h"
#include "shell/WorkspaceView.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimeZone>
#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace {

// `count` expenses of one unit each from the first account the member may spend from; the
// generated company holds far more than that on every account.
QList<TransactionInput> expenseRows(const LedgerSnapshot &snapshot, qint64 count)
{
    const QList<Account> accounts
        = LedgerEntryAccess::accounts(snapshot, QStringLiteral("expense"));
    QList<TransactionInput> rows;
    if (accounts.isEmpty() || accounts.first().currencies.isEmpty())
        return rows;
    const QString day = LedgerDay::localGregorian(QDateTime::currentDateTime().addDays(-1),
                                                  QTimeZone::systemTimeZone());
    for (qint64 row = 0; row < count; ++row) {
        TransactionInput input;
        input.kind = QStringLiteral("expense");
        input.date = day;
        input.note = QStringLiteral("Imported row %1").arg(row + 1);
        input.sourceAccountID = accounts.first().id;
        input.currency = accounts.first().currencies.first();
        input.amountMinor = 1;
        input.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        rows.append(input);
    }
    return rows;
}

// Args: the company's generated entries, the rows imported.
void BM_ImportRows(benchmark::State &state)
{
    const qint64 entries = state.range(0);
    const qint64 count = state.range(1);
    Bench::LargeCompany company(entries, 30000);
    if (!company.url.isValid()) {
        state.SkipWithError("the service did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto store = company.newStore();
        // The finance member records entries on the operating accounts.
        QCoro::waitFor(store->startDemo(QStringLiteral("en-US"), QStringLiteral("finance")));
        if (!store->snapshot()) {
            state.SkipWithError("the sample sign-in failed");
            break;
        }
        const QList<TransactionInput> rows = expenseRows(*store->snapshot(), count);
        if (rows.isEmpty()) {
            state.SkipWithError("no account to spend from");
            break;
        }
        WorkspaceView workspace(*store, *store->snapshot(), company.settings);
        workspace.choosePage(WorkspacePage::ledger);
        workspace.resize(1160, 760);
        workspace.show();
        QCoreApplication::processEvents();

        QElapsedTimer clock;
        qint64 lastTick = 0;
        qint64 longestGap = 0;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
        });
        qint64 done = 0;
        bool failed = false;
        state.ResumeTiming();

        clock.start();
        ticker.start();
        try {
            QCoro::waitFor(
                store->importTransactions(rows, [&](qint64 rowsDone) { done = rowsDone; }));
        } catch (...) {
            failed = true;
        }
        const qint64 elapsed = clock.elapsed();
        longestGap = std::max(longestGap, elapsed - lastTick);
        ticker.stop();

        state.PauseTiming();
        if (failed || done != count) {
            state.SkipWithError("the import stopped early");
            break;
        }
        state.counters["perRow_ms"] = double(elapsed) / double(count);
        state.counters["longestStall_ms"] = double(longestGap);
        state.counters["total_s"] = double(elapsed) / 1000.0;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportRows)
    ->ArgNames({ "entries", "rows" })
    ->Args({ 10000, 20 })
    ->Args({ 10000, 200 })
    ->Args({ 100000, 10 })
    ->Args({ 100000, 50 })
    ->Args({ 100000, 200 })
    ->Args({ 100000, 2000 })
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return Bench::run<QApplication>(argc, argv);
}
