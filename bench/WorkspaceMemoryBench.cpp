// The signed-in client on a sample company of 100,000 generated transactions, page by page: the
// local service runs as a child process with --seed-large, a real store signs in to its sample
// company inside the root view every window shows (so signing out drops the workspace as the
// application does), and the workspace shows each of its pages in turn. Reports, for each page,
// the time from choosing it to its first paint and the resident memory once it is shown; the
// resident memory before signing in, after the workspace's opening page and after signing out
// again; and the peak (VmHWM).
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
#include <QSettings>
#include <QTemporaryDir>

namespace {

constexpr int kLargeLedger = 100000;

double residentMegabytes()
{
    return double(Bench::statusKilobytes("VmRSS:")) / 1024.0;
}

// Notices the first paint of any widget inside `area` after arm().
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *area) : m_area(area) { qApp->installEventFilter(this); }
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
            if (widget == m_area || m_area->isAncestorOf(widget))
                m_painted = true;
        }
        return false;
    }

private:
    QWidget *m_area;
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
    QProcess process;
    const QUrl url = Bench::startLargeService(process, kLargeLedger, 60000);
    if (!url.isValid()) {
        state.SkipWithError("the service did not start");
        return;
    }
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    for (auto _ : state) {
        LedgerStore store(url, settings, std::make_unique<Bench::NoSavedSession>());
        store.setAppLanguage(QStringLiteral("en-US"));
        RootView root(store, settings);
        root.resize(1160, 760);
        root.show();
        settle();
        state.counters["signedOut_MB"] = residentMegabytes();

        QCoro::waitFor(store.startDemo(QStringLiteral("en-US"), QStringLiteral("owner")));
        WorkspaceView *workspace = root.workspace();
        if (!workspace) {
            state.SkipWithError("the sample sign-in failed");
            break;
        }
        settle();
        state.counters["signedIn_MB"] = residentMegabytes();

        FirstPaint painted(workspace->panel());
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
            state.counters[name + "_MB"] = residentMegabytes();
        }

        QCoro::waitFor(store.logout());
        settle();
        state.counters["afterSignOut_MB"] = residentMegabytes();
        state.counters["peak_MB"] = double(Bench::statusKilobytes("VmHWM:")) / 1024.0;
    }
    Bench::stopService(process);
}
BENCHMARK(BM_WorkspacePages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return Bench::run<QApplication>(argc, argv);
}
