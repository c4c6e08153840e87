// Resident memory of the client with the ledger page open on a sample company of 100,000
// generated transactions: the local service runs as a child process with --seed-large, a real
// store signs in to its sample company and a workspace shows the ledger page. Reports VmRSS
// before signing in, after the snapshot arrived, and with the page shown, and the peak (VmHWM).
// The page's figure is read once the application, left idle, has handed back what the opening
// page that made way for the ledger freed (FreedMemory::returnWhenIdle), as a member sees it.
#include "FirstPaint.h"
#include "LargeCompanyService.h"

#include "shell/WorkspaceView.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QCoroTask>

#include <malloc.h>

namespace {

constexpr int kLargeLedger = 100000;

// A memory figure of this process in megabytes.
double statusMegabytes(const char *field)
{
    return double(Bench::statusKilobytes(field)) / 1024.0;
}

void BM_ResidentWithLedgerPage(benchmark::State &state)
{
    const QString profile
        = state.range(0) == 0 ? QStringLiteral("owner") : QStringLiteral("finance");
    Bench::LargeCompany company(kLargeLedger, 30000);
    if (!company.url.isValid()) {
        state.SkipWithError("the service did not start");
        return;
    }
    for (auto _ : state) {
        auto store = company.newStore();
        malloc_trim(0);
        state.counters["signedOut_MB"] = statusMegabytes("VmRSS:");
        QCoro::waitFor(store->startDemo(QStringLiteral("en-US"), profile));
        if (!store->snapshot()) {
            state.SkipWithError("the sample sign-in failed");
            break;
        }
        state.counters["snapshot_MB"] = statusMegabytes("VmRSS:");
        WorkspaceView workspace(*store, *store->snapshot(), company.settings);
        workspace.choosePage(WorkspacePage::ledger);
        workspace.resize(1160, 760);
        workspace.show();
        QCoreApplication::processEvents();
        Bench::idleUntilMemoryReturned();
        state.counters["ledgerPage_MB"] = statusMegabytes("VmRSS:");
        state.counters["peak_MB"] = statusMegabytes("VmHWM:");
    }
}
BENCHMARK(BM_ResidentWithLedgerPage)
    ->ArgName("finance")
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return Bench::run<QApplication>(argc, argv);
}
