// From a currency's funds sheet on the reports page to the ledger, as a member follows the link:
// the local service runs as a child process with --seed-large (10,000 and 100,000 generated
// transactions), a real store signs in to its sample company as the owner, and a workspace shows
// the reports page over the current year with the funds sheet of the page's currency open.
// Timed, as wall time: from a click on the sheet's "View ledger" to the first paint of the ledger
// page's table, for the year and that currency. That is the sheet's route, the sheet and the
// reports page going, the ledger page built and laid out, and anything the client does on that
// way to hand freed memory back to the system.
//
// Outside the timing, before each click: the reports page is shown again and the sheet opened,
// and any memory return the client asked to run once idle runs, as it would in the seconds a
// member spends before the next click.
#include "FirstPaint.h"
#include "LargeCompanyService.h"

#include "dashboard/CurrencyFundsDetail.h"
#include "finance/OverviewRecordsSheet.h"
#include "ledger/LedgerDesktopTable.h"
#include "ledger/LedgerListView.h"
#include "reports/FinancialReportsView.h"
#include "shell/WorkspacePage.h"
#include "shell/WorkspaceView.h"
#include "store/FreedMemory.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

namespace {

// Shows the reports page over the current year and opens the funds sheet of the page's
// currency; the sheet once it has painted, or null with the benchmark's error.
CurrencyFundsDetail *openFundsSheet(benchmark::State &state, WorkspaceView &workspace)
{
    workspace.choosePage(WorkspacePage::reports);
    Bench::settle();
    auto *reports = workspace.findChild<FinancialReportsView *>();
    if (!reports) {
        state.SkipWithError("the reports page did not show");
        return nullptr;
    }
    ReportBrowseState browsing = reports->browsing();
    const LedgerPeriod year(LedgerPeriodKind::year, browsing.now);
    if (browsing.period != year) {
        browsing.period = year;
        reports->setBrowsing(browsing);
        Bench::settle();
    }
    if (reports->browsing().currency.isEmpty()) {
        state.SkipWithError("the reports page chose no currency");
        return nullptr;
    }
    Bench::FirstPaint painted([reports] { return static_cast<QWidget *>(reports->fundsSheet()); });
    reports->openCurrency(reports->browsing().currency);
    CurrencyFundsDetail *sheet = reports->fundsSheet();
    if (!sheet || !painted.wait(30000) || !sheet->ledgerButton()->isEnabled()) {
        state.SkipWithError("the funds sheet did not open with its ledger link");
        return nullptr;
    }
    Bench::settle();
    return sheet;
}

void BM_FundsSheetToLedger(benchmark::State &state)
{
    const qint64 records = state.range(0);
    Bench::LargeCompany company(records, 60000);
    if (!company.url.isValid()) {
        state.SkipWithError("the service did not start");
        return;
    }
    const auto store = company.newStore();
    QCoro::waitFor(store->startDemo(QStringLiteral("en-US"), QStringLiteral("owner")));
    if (!store->snapshot()) {
        state.SkipWithError("the sample sign-in failed");
        return;
    }
    WorkspaceView workspace(*store, *store->snapshot(), company.settings);
    workspace.resize(1160, 760);
    workspace.show();
    Bench::settle();

    const auto ledgerTable = [&workspace]() -> QWidget * {
        LedgerListView *list = workspace.ledgerList();
        return list ? list->table() : nullptr;
    };
    for (auto _ : state) {
        CurrencyFundsDetail *sheet = openFundsSheet(state, workspace);
        if (!sheet)
            break;
        const QString currency = workspace.findChild<FinancialReportsView *>()->browsing().currency;
        FreedMemory::returnPendingNow();

        Bench::FirstPaint painted(ledgerTable);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(sheet->ledgerButton(), Qt::LeftButton);
        if (!painted.wait(30000)) {
            state.SkipWithError("the ledger's table did not paint");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);

        const LedgerListView *list = workspace.ledgerList();
        if (!list || !list->browsing().dateRange || list->browsing().currency != currency) {
            state.SkipWithError("the ledger does not show the sheet's currency over the year");
            break;
        }
        state.counters["rows"] = double(list->table()->model()->rowCount());
        Bench::settle();
    }
    FreedMemory::returnPendingNow();
}
BENCHMARK(BM_FundsSheetToLedger)
    ->ArgName("records")
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return Bench::run<QApplication>(argc, argv);
}
