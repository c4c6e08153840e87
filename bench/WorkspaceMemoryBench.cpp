// The signed-in client on a sample company of 100,000 generated transactions, page by page: the
// local service runs as a child process with --seed-large, a real store signs in to its sample
// company inside the root view every window shows (so signing out drops the workspace as the
// application does), and the workspace shows each of its pages in turn. Reports, for each page,
// the time from choosing it to its first paint and the resident memory once it is shown; the
// resident memory before signing in, after the workspace's opening page and after signing out
// again; and the peak (VmHWM). The sign-in is timed to the workspace's first paint (`signIn_ms`)
// and to the end of the refresh the root view asks for right after it (`refreshed_ms`); the
// pages are measured after that refresh. On the ledger page it then times, as a member does them,
// a step to the previous month and back to the next (`ledgerPreviousMonth_ms`,
// `ledgerNextMonth_ms`, to the table's first paint) and a click on a record
// (`recordDetail_ms`, to the first paint of its detail). Beside each resident figure,
// `<step>_inUse_MB` is what the C library's allocator has handed out and not had back (the rest is
// free space it keeps). Every memory figure is read once the application, left idle, has run the
// memory return the step asked for (FreedMemory::returnWhenIdle): what a member sees a few seconds
// after the step, the sign-out above all.
//
// To see who holds the memory at one step, run it under a heap profiler with
// WORKSPACE_BENCH_STOP_AFTER=<step> (signedIn, a page's raw name, recordDetail or afterSignOut):
// the program ends right after that step without freeing anything, so the profiler's list of
// what was never freed is what was held there.
#include "FirstPaint.h"
#include "LargeCompanyService.h"

#include "ledger/LedgerBrowseHeader.h"
#include "ledger/LedgerDesktopTable.h"
#include "ledger/LedgerListView.h"
#include "ledger/LedgerTableModel.h"
#include "shared/LedgerPeriodControls.h"
#include "shell/LedgerScreen.h"
#include "shell/RootView.h"
#include "shell/WorkspacePage.h"
#include "shell/WorkspaceView.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using Bench::FirstPaint;
using Bench::settle;

constexpr int kLargeLedger = 100000;

double residentMegabytes()
{
    return double(Bench::statusKilobytes("VmRSS:")) / 1024.0;
}

double inUseMegabytes()
{
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

// Records the step's resident and in-use memory once the application has been left idle long
// enough for any memory return the step asked for to run; ends the program there when asked to.
void measure(benchmark::State &state, const std::string &step)
{
    Bench::idleUntilMemoryReturned();
    state.counters[step + "_MB"] = residentMegabytes();
    state.counters[step + "_inUse_MB"] = inUseMegabytes();
    if (qEnvironmentVariable("WORKSPACE_BENCH_STOP_AFTER").toStdString() == step)
        std::exit(0);
}

// Runs `act`, then waits for the first paint inside `area`: the milliseconds in between under
// `name`, or false (with the benchmark's error) when nothing painted.
bool timeToPaint(benchmark::State &state, const std::string &name, std::function<QWidget *()> area,
                 const std::function<void()> &act)
{
    FirstPaint painted(std::move(area));
    QElapsedTimer clock;
    clock.start();
    act();
    if (!painted.wait(30000)) {
        state.SkipWithError(("no paint after " + name).c_str());
        return false;
    }
    state.counters[name + "_ms"] = double(clock.nsecsElapsed()) / 1e6;
    settle();
    return true;
}

// The first row of the ledger's table that is a record rather than a settlement; -1 if none.
int firstRecordRow(const LedgerDesktopTable &table)
{
    const LedgerTableModel &model = *table.ledgerModel();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (!model.settlement(row))
            return row;
    }
    return -1;
}

// The ledger page's own controls, clicked as a member clicks them: the previous month, the next
// month, then a record of the table, which opens its detail beside the list.
void measureLedgerSteps(benchmark::State &state, WorkspaceView &workspace)
{
    workspace.choosePage(WorkspacePage::ledger);
    settle();
    LedgerListView *list = workspace.ledgerList();
    if (!list) {
        state.SkipWithError("the ledger page did not show");
        return;
    }
    LedgerDesktopTable *table = list->table();
    const auto tableArea = [table] {
        return static_cast<QWidget *>(table);
    };
    LedgerPeriodNavigator *navigator = list->header()->navigator();
    if (!timeToPaint(
            state, "ledgerPreviousMonth", tableArea,
            [navigator] { QTest::mouseClick(navigator->previousButton(), Qt::LeftButton); })
        || !timeToPaint(state, "ledgerNextMonth", tableArea, [navigator] {
               QTest::mouseClick(navigator->nextButton(), Qt::LeftButton);
           }))
        return;

    const int row = firstRecordRow(*table);
    if (row < 0) {
        state.SkipWithError("the month shows no record");
        return;
    }
    table->scrollTo(table->ledgerModel()->index(row, 0));
    settle();
    const QPoint place = table->visualRect(table->ledgerModel()->index(row, 0)).center();
    LedgerScreen *screen = workspace.ledgerScreen();
    if (!timeToPaint(
            state, "recordDetail", [screen] { return static_cast<QWidget *>(screen->panel()); },
            [table, place] { QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, place); }))
        return;
    measure(state, "recordDetail");
}

void BM_WorkspacePages(benchmark::State &state)
{
    Bench::LargeCompany company(kLargeLedger, 60000);
    if (!company.url.isValid()) {
        state.SkipWithError("the service did not start");
        return;
    }
    for (auto _ : state) {
        const auto owned = company.newStore();
        LedgerStore &store = *owned;
        RootView root(store, company.settings);
        root.resize(1160, 760);
        root.show();
        settle();
        measure(state, "signedOut");

        FirstPaint shown([&root] { return static_cast<QWidget *>(root.workspace()); });
        QElapsedTimer signingIn;
        signingIn.start();
        QCoro::waitFor(store.startDemo(QStringLiteral("en-US"), QStringLiteral("owner")));
        WorkspaceView *workspace = root.workspace();
        if (!workspace) {
            state.SkipWithError("the sample sign-in failed");
            break;
        }
        if (!shown.wait(30000)) {
            state.SkipWithError("the workspace did not paint");
            break;
        }
        state.counters["signIn_ms"] = double(signingIn.nsecsElapsed()) / 1e6;
        // The root view refreshes the store once the sign-in is done, as when the application
        // becomes active; the pages are measured after that answer, not while it is decoded.
        settle();
        const QDeadlineTimer refreshed(60000);
        while (store.isBusy() && !refreshed.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        settle();
        state.counters["refreshed_ms"] = double(signingIn.nsecsElapsed()) / 1e6;
        measure(state, "signedIn");

        FirstPaint painted([workspace] { return workspace->panel(); });
        for (const WorkspacePage page : workspace->pages()) {
            const std::string name = WorkspacePages::rawValue(page).toStdString();
            painted.arm();
            QElapsedTimer clock;
            clock.start();
            workspace->choosePage(page);
            if (!painted.wait(30000)) {
                state.SkipWithError(("no paint on the page " + name).c_str());
                break;
            }
            state.counters[name + "_ms"] = double(clock.nsecsElapsed()) / 1e6;
            settle();
            measure(state, name);
        }
        if (state.error_occurred())
            break;
        measureLedgerSteps(state, *workspace);

        QCoro::waitFor(store.logout());
        settle();
        measure(state, "afterSignOut");
        state.counters["peak_MB"] = double(Bench::statusKilobytes("VmHWM:")) / 1024.0;
    }
}
BENCHMARK(BM_WorkspacePages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return Bench::run<QApplication>(argc, argv);
}
