// The capital page's participant panel, offscreen at the panel's width, taking a new snapshot
// while it shows a participant with 20, 2,000 and 20,000 contribution records: from the store's
// swap of the snapshot through the panel's redraw and layout to its first paint.
#include "BenchHarness.h"

#include "CapitalRecordsCompany.h"
#include "capital/CapitalPersonDetail.h"
#include "period/LedgerClock.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using CapitalBench::settle;

void BM_PersonPanelTakesASnapshot(benchmark::State &state)
{
    const LedgerClock::Override clock{ { QDateTime(QDate(2026, 3, 10), QTime(12, 0),
                                                   QTimeZone::utc()),
                                         QTimeZone::utc(), std::nullopt } };
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat);
    LedgerStore store(QUrl(QStringLiteral("http://127.0.0.1:9")), settings);
    store.setAppLanguage(QStringLiteral("en-US"));
    LedgerSnapshot company = CapitalBench::recordsCompany(int(state.range(0)));
    store.showPreview(company);

    CapitalPersonDetail page(store, QStringLiteral("p2"), QStringLiteral("IDR"), false,
                             std::nullopt);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(336, 760);
    page.show();
    settle();
    benchmark::DoNotOptimize(page.grab());

    for (auto _ : state) {
        CapitalBench::moveRevisionOn(store, company);
        benchmark::DoNotOptimize(page.grab());
    }
    state.counters["widgets"] = double(page.findChildren<QWidget *>().size());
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
