// The capital page's participant panel, offscreen at the panel's width, taking a new snapshot
// while it shows a participant with 20, 2,000 and 20,000 contribution records: from the store's
// swap of the snapshot through the panel's redraw and layout to its first paint.
#include "BenchHarness.h"

#include "capital/CapitalGalleryParts.h"
#include "capital/CapitalPersonDetail.h"
#include "period/LedgerClock.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The gallery's capital company with `records` IDR records of Lotus Capital Partners, one a day
// back from 2026-03-10 over four years, each twentieth reversed by the record made after it.
LedgerSnapshot personCompany(int records)
{
    LedgerSnapshot s = CapitalGalleryParts::company();
    // Without the baseline the records reach back before, the summary adds up every one of them.
    s.capital->baselines.clear();
    QList<CapitalContribution> &book = s.capital->contributions;
    book.clear();
    const QDate last(2026, 3, 10);
    for (int i = 0; i < records; ++i) {
        CapitalContribution c;
        c.id = QStringLiteral("k%1").arg(i);
        c.participantID = QStringLiteral("p2");
        c.participantName = QStringLiteral("Lotus Capital Partners");
        c.currency = QStringLiteral("IDR");
        c.amountMinor = 1'000'00 + qint64(i % 997) * 7'919'31;
        c.date = last.addDays(-(i % 1461)).toString(Qt::ISODate);
        c.createdAt
            = c.date + QStringLiteral("T09:%1:00.000Z").arg(i % 60, 2, 10, QLatin1Char('0'));
        c.transactionID = QStringLiteral("t%1").arg(i);
        if (i % 20 == 19) {
            CapitalContribution &reversal = book.last();
            reversal.reversalOf = c.id;
            reversal.amountMinor = c.amountMinor;
            c.reversedBy = reversal.id;
        }
        book.append(c);
    }
    return s;
}

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

void BM_PersonPanelTakesASnapshot(benchmark::State &state)
{
    const LedgerClock::Override clock{ { QDateTime(QDate(2026, 3, 10), QTime(12, 0),
                                                   QTimeZone::utc()),
                                         QTimeZone::utc(), std::nullopt } };
    QTemporaryDir folder;
    QSettings settings(folder.filePath(QStringLiteral("bench.ini")), QSettings::IniFormat);
    LedgerStore store(QUrl(QStringLiteral("http://127.0.0.1:9")), settings);
    store.setAppLanguage(QStringLiteral("en-US"));
    LedgerSnapshot company = personCompany(int(state.range(0)));
    store.showPreview(company);

    CapitalPersonDetail page(store, QStringLiteral("p2"), QStringLiteral("IDR"), false,
                             std::nullopt);
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.resize(336, 760);
    page.show();
    settle();
    benchmark::DoNotOptimize(page.grab());

    for (auto _ : state) {
        // A change anyone makes: the book's revision moves on, its records stay.
        company.capital->revision += 1;
        store.showPreview(company);
        settle();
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
