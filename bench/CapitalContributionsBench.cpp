// The capital page's contributions tab, offscreen at 1366 by 768, over a book of 20, 2,000 and
// 20,000 contribution records, each with its ledger entry: a click on the tab to the tab's first
// paint, and a new snapshot taken while the tab shows.
#include "BenchHarness.h"

#include "CapitalRecordsCompany.h"
#include "capital/CapitalContributionsView.h"
#include "capital/CapitalView.h"
#include "foundation/LedgerControls.h"
#include "period/LedgerClock.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using CapitalBench::settle;

// A store showing the capital company with `records` booked records, and the capital page as
// the workspace shows it, on screen at the size of a small laptop's window.
struct ContributionsFixture
{
    explicit ContributionsFixture(int records)
        : settings(folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat),
          store(QUrl(QStringLiteral("http://127.0.0.1:9")), settings),
          company(CapitalBench::recordsCompany(records, true))
    {
        store.setAppLanguage(QStringLiteral("en-US"));
        store.showPreview(company);
        CapitalView::Options options;
        options.embeddedInWorkspace = true;
        view = std::make_unique<CapitalView>(store, std::move(options));
        view->setAttribute(Qt::WA_DontShowOnScreen);
        view->resize(1366, 768);
        view->show();
        settle();
    }

    void press(CapitalTab tab)
    {
        view->tabButton(tab)->click();
        settle();
        benchmark::DoNotOptimize(view->grab());
    }

    const LedgerClock::Override clock{ { QDateTime(QDate(2026, 3, 10), QTime(12, 0),
                                                   QTimeZone::utc()),
                                         QTimeZone::utc(), std::nullopt } };
    QTemporaryDir folder;
    QSettings settings;
    LedgerStore store;
    LedgerSnapshot company;
    std::unique_ptr<CapitalView> view;
};

void BM_ContributionsTabOpens(benchmark::State &state)
{
    ContributionsFixture fixture(int(state.range(0)));
    for (auto _ : state) {
        // From the dividends tab, whose page does not read the capital records.
        state.PauseTiming();
        fixture.press(CapitalTab::dividends);
        state.ResumeTiming();
        fixture.press(CapitalTab::contributions);
    }
    state.counters["widgets"] = double(fixture.view->findChildren<QWidget *>().size());
}
BENCHMARK(BM_ContributionsTabOpens)
    ->Arg(20)
    ->Arg(2'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ContributionsTabTakesASnapshot(benchmark::State &state)
{
    ContributionsFixture fixture(int(state.range(0)));
    fixture.press(CapitalTab::contributions);
    for (auto _ : state) {
        CapitalBench::moveRevisionOn(fixture.store, fixture.company);
        benchmark::DoNotOptimize(fixture.view->grab());
    }
    state.counters["widgets"] = double(fixture.view->findChildren<QWidget *>().size());
}
BENCHMARK(BM_ContributionsTabTakesASnapshot)
    ->Arg(20)
    ->Arg(2'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return Bench::run<QApplication>(argc, argv);
}
