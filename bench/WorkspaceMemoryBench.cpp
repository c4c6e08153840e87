// The signed-in client on a sample company of 100,000 generated transactions, page by page: the
// local service runs as a child process with --seed-large, a real store signs in to its sample
// company inside the root view every window shows (so signing out drops the workspace as the
// application does), and the workspace shows each of its pages in turn. Reports, for each page,
// the time from choosing it to its first paint and the resident memory once it is shown; the
// resident memory before signing in, after the workspace's opening page and after signing out
// again; and the peak (VmHWM). The sign-in is timed to the workspace's first paint (`signIn_ms`)
// and to the end of the refresh the root view asks for right after it (`refreshed_ms`); the
// pages are measured after that refresh. Beside each resident figure, `<step>_inUse_MB` is what the
// C library's allocator has handed out and not had back (the rest is free space it keeps).
//
// To see who holds the memory at one step, run it under a heap profiler with
// WORKSPACE_BENCH_STOP_AFTER=<step> (signedIn, a page's raw name, or afterSignOut): the program
// ends right after that step without freeing anything, so the profiler's list of what was never
// freed is what was held there.
#include "LargeCompanyService.h"

#include "shell/RootView.h"
#include "shell/WorkspacePage.h"
#include "shell/WorkspaceView.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QCoroTask>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdlib>
#include <functional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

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

// Records the step's resident and in-use memory; ends the program there when asked to.
void measure(benchmark::State &state, const std::string &step)
{
    state.counters[step + "_MB"] = residentMegabytes();
    state.counters[step + "_inUse_MB"] = inUseMegabytes();
    if (qEnvironmentVariable("WORKSPACE_BENCH_STOP_AFTER").toStdString() == step)
        std::exit(0);
}

// Notices the first paint of any widget inside the area `area` names (which may not exist yet)
// after arm().
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(std::function<QWidget *()> area) : m_area(std::move(area))
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    void arm() { m_painted = false; }
    // Runs the event loop until the area painted; false when it did not within `ms`.
    bool wait(int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!m_painted && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return m_painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto *widget = static_cast<QWidget *>(watched);
            const QWidget *area = m_area();
            if (area && (widget == area || area->isAncestorOf(widget)))
                m_painted = true;
        }
        return false;
    }

private:
    std::function<QWidget *()> m_area;
    bool m_painted = false;
};

// Lets posted work (deferred deletions, queued redraws, finished background work) run.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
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
