// The capital page's participant panel, offscreen at the panel's width, showing a participant
// with 20, 2,000 and 20,000 contribution records: opened, from the panel's build through its
// layout to its first paint; and taking a new snapshot, from the store's swap of the snapshot
// through the panel's redraw and layout to its first paint.
#include "BenchHarness.h"

#include "CapitalRecordsCompany.h"
#include "capital/CapitalPersonDetail.h"
#include "period/LedgerClock.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

using CapitalBench::settle;

// A store showing the gallery's capital company with `records` records of the participant.
struct PersonFixture
{
    explicit PersonFixture(int records)
        : settings(folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat),
          store(QUrl(QStringLiteral("http://127.0.0.1:9")), settings),
          company(CapitalBench::recordsCompany(records))
    {
        store.setAppLanguage(QStringLiteral("en-US"));
        store.showPreview(company);
    }

    // The panel as the capital page opens it, on screen at its width.
    std::unique_ptr<CapitalPersonDetail> open()
    {
        auto page = std::make_unique<CapitalPersonDetail>(
            store, QStringLiteral("p2"), QStringLiteral("IDR"), false, std::nullopt);
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(336, 760);
        page->show();
        settle();
        benchmark::DoNotOptimize(page->grab());
        return page;
    }

    const LedgerClock::Override clock{ { QDateTime(QDate(2026, 3, 10), QTime(12, 0),
                                                   QTimeZone::utc()),
                                         QTimeZone::utc(), std::nullopt } };
    QTemporaryDir folder;
    QSettings settings;
    LedgerStore store;
    LedgerSnapshot company;
};

void BM_PersonPanelOpens(benchmark::State &state)
{
    PersonFixture fixture(int(state.range(0)));
    qsizetype widgets = 0;
    for (auto _ : state) {
        std::unique_ptr<CapitalPersonDetail> page = fixture.open();
        state.PauseTiming();
        widgets = page->findChildren<QWidget *>().size();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["widgets"] = double(widgets);
}
BENCHMARK(BM_PersonPanelOpens)
    ->Arg(20)
    ->Arg(2'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PersonPanelTakesASnapshot(benchmark::State &state)
{
    PersonFixture fixture(int(state.range(0)));
    const std::unique_ptr<CapitalPersonDetail> page = fixture.open();
    for (auto _ : state) {
        CapitalBench::moveRevisionOn(fixture.store, fixture.company);
        benchmark::DoNotOptimize(page->grab());
    }
    state.counters["widgets"] = double(page->findChildren<QWidget *>().size());
}
BENCHMARK(BM_PersonPanelTakesASnapshot)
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
