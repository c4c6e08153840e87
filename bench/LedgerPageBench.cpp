// The ledger page on the generated 100,000-transaction company (GeneratedSnapshot.h): a new
// snapshot to a rebuilt page and table model for a month, a year and a year with a search, for
// the owner and for an employee who sees one account, also on a company of 10,000 records; the
// same for the owner through to the table laid out and its first screen painted; the cost of
// data() per table cell; the heap allocations the model makes while a screen of rows is painted;
// and the resident memory with the page built.
#include "BenchHarness.h"
#include "GeneratedSnapshot.h"
#include "ledger/LedgerDesktopTable.h"
#include "ledger/LedgerPageData.h"
#include "ledger/LedgerTableModel.h"
#include "model/JsonCodec.h"
#include "shared/LedgerRowText.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>

namespace {

std::atomic<bool> g_countAllocations{ false };
std::atomic<long> g_allocations{ 0 };

} // namespace

// Counts heap allocations while a measured section runs; otherwise a plain allocator.
void *operator new(std::size_t size)
{
    if (g_countAllocations.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void *block) noexcept
{
    std::free(block);
}

void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

const LedgerSnapshot &generated(bool owner, int records = GeneratedSnapshot::kTransactions)
{
    // Decoded as the store decodes the service's answer, so equal short strings (account ids,
    // currency codes, days) are shared between records as they are in the running client.
    static std::map<std::pair<bool, int>, LedgerSnapshot> companies;
    auto it = companies.find({ owner, records });
    if (it == companies.end()) {
        LedgerSnapshot s
            = Json::decode<LedgerSnapshot>(Json::encode(GeneratedSnapshot::make(records)));
        if (!owner)
            s.currentMember = s.members[1];
        it = companies.emplace(std::pair(owner, records), std::move(s)).first;
    }
    return it->second;
}

LedgerBrowseState span(int which)
{
    LedgerBrowseState browsing;
    browsing.month = LedgerMonth(2025, 3);
    if (which >= 1)
        browsing.dateRange
            = LedgerDateRange{ QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31") };
    if (which == 2)
        browsing.search = QStringLiteral("sewa");
    return browsing;
}

// Everything the page does for a new snapshot: the member-visible cut and its index, the
// derived rows, totals and settlements, and the table's rebuild (what the layout reads of every
// row; a row's texts are made when a view first asks for the row).
void BM_PageRebuild(benchmark::State &state)
{
    const bool owner = state.range(0) == 0;
    const LedgerBrowseState browsing = span(int(state.range(1)));
    const LedgerSnapshot &snapshot = generated(owner, int(state.range(2)));
    LedgerTableModel model;
    qsizetype rows = 0;
    for (auto _ : state) {
        const LedgerPageSource source{ std::optional<LedgerSnapshot>(snapshot) };
        const LedgerPageData data = LedgerPageData::derive(source, browsing, "en-US", true);
        const LedgerRowContext context(source.index(), "en-US", browsing.accountID,
                                       browsing.currency, browsing.flow);
        model.rebuild(data.entries, context,
                      LedgerTableModel::Look{ "en-US", LedgerTheme::ColorScheme::light, {} });
        rows = model.rowCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PageRebuild)
    ->ArgNames({ "employee", "span", "records" })
    ->ArgsProduct({ { 0, 1 }, { 0, 1, 2 }, { 10'000, GeneratedSnapshot::kTransactions } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The owner's company as a save leaves it: the service's answer, one record longer than the one
// before, decoded afresh as the store decodes it, so it shares no record with an earlier snapshot.
LedgerSnapshot savedAgain(int records, int save)
{
    LedgerSnapshot s = generated(true, records);
    LedgerTransaction added = s.transactions.first();
    added.id = QStringLiteral("txn_saved_%1").arg(save);
    added.date = QStringLiteral("2025-03-15");
    added.createdAt = QStringLiteral("2025-03-15T09:30:00.000Z");
    added.attachmentIDs.clear();
    s.transactions.append(added);
    return Json::decode<LedgerSnapshot>(Json::encode(s));
}

// Notices the first paint of one widget after arm().
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    void arm() { m_painted = false; }
    // Runs the event loop until the widget painted; false when it did not within `ms`.
    bool wait(int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!m_painted && !deadline.hasExpired())
            QCoreApplication::processEvents();
        return m_painted;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget *m_widget;
    bool m_painted = false;
};

// What the owner waits for after a save, from the new snapshot to the table laid out and its
// first screen painted: the page's source (the previous one goes, as on the page), its rows for
// the span, the table model's rebuild, the rows' heights and columns, and the event loop until
// the shown table (offscreen, 1000 by 700) has painted its rows in view, with Qt's queued layout
// work. Outside the timing: the decode (SnapshotDecodeBench measures it) and freeing the records
// of the snapshot before, which the client pays once per snapshot wherever its last holder lets
// go (`release_ms`).
void BM_PageShown(benchmark::State &state)
{
    const LedgerBrowseState browsing = span(int(state.range(0)));
    const int records = int(state.range(1));
    LedgerDesktopTable table;
    table.resize(1000, 700);
    table.show();
    FirstPaint painted(table.viewport());
    std::shared_ptr<const LedgerPageSource> source;
    LedgerPageData data;
    std::unique_ptr<LedgerRowContext> context;
    LedgerSnapshot previous; // the store's snapshot before the save
    double releaseMs = 0;
    int saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const LedgerSnapshot snapshot = savedAgain(records, ++saves);
        QCoreApplication::processEvents(); // nothing of the round before is left to run
        painted.arm();
        state.ResumeTiming();

        source = std::make_shared<const LedgerPageSource>(snapshot);
        data = LedgerPageData::derive(*source, browsing, "en-US", true);
        context = std::make_unique<LedgerRowContext>(source->index(), "en-US", browsing.accountID,
                                                     browsing.currency, browsing.flow);
        table.ledgerModel()->rebuild(
            data.entries, *context,
            LedgerTableModel::Look{ "en-US", LedgerTheme::ColorScheme::light, {} });
        table.modelRebuilt();
        if (!painted.wait(30000)) {
            state.SkipWithError("the table did not paint");
            break;
        }
        QCoreApplication::processEvents();

        state.PauseTiming();
        QElapsedTimer released;
        released.start();
        previous = snapshot;
        releaseMs += double(released.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    state.counters["rows"] = double(table.ledgerModel()->rowCount());
    state.counters["release_ms"] = releaseMs / double(std::max<qint64>(1, state.iterations()));
}
BENCHMARK(BM_PageShown)
    ->ArgNames({ "span", "records" })
    ->ArgsProduct({ { 0, 1, 2 }, { 10'000, GeneratedSnapshot::kTransactions } })
    ->Unit(benchmark::kMillisecond);

// The part of a rebuild that depends on the snapshot alone, paid once per new snapshot: the
// member-visible cut (records shared with the snapshot) and its index.
void BM_PageSource(benchmark::State &state)
{
    const LedgerSnapshot &snapshot = generated(state.range(0) == 0);
    qsizetype records = 0;
    for (auto _ : state) {
        const LedgerPageSource source{ std::optional<LedgerSnapshot>(snapshot) };
        records = qsizetype(source.visibleRecords().size());
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = double(records);
}
BENCHMARK(BM_PageSource)->ArgName("employee")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The two parts of a rebuild paid per browse change, over a source made once: the page's rows,
// totals and settlements for the span, and the table model's rebuild.
void BM_PageDerive(benchmark::State &state)
{
    const LedgerPageSource source{ std::optional<LedgerSnapshot>(generated(state.range(0) == 0)) };
    const LedgerBrowseState browsing = span(int(state.range(1)));
    qsizetype rows = 0;
    for (auto _ : state) {
        const LedgerPageData data = LedgerPageData::derive(source, browsing, "en-US", true);
        rows = data.entries.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PageDerive)
    ->ArgNames({ "employee", "span" })
    ->ArgsProduct({ { 0, 1 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond);

void BM_TableRebuild(benchmark::State &state)
{
    const LedgerPageSource source{ std::optional<LedgerSnapshot>(generated(state.range(0) == 0)) };
    const LedgerBrowseState browsing = span(int(state.range(1)));
    const LedgerPageData data = LedgerPageData::derive(source, browsing, "en-US", true);
    const LedgerRowContext context(source.index(), "en-US", browsing.accountID, browsing.currency,
                                   browsing.flow);
    LedgerTableModel model;
    for (auto _ : state) {
        model.rebuild(data.entries, context,
                      LedgerTableModel::Look{ "en-US", LedgerTheme::ColorScheme::light, {} });
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = double(model.rowCount());
}
BENCHMARK(BM_TableRebuild)
    ->ArgNames({ "employee", "span" })
    ->ArgsProduct({ { 0, 1 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond);

// One month of the owner's page, kept for the scrolling measurements.
struct LedgerBenchPage
{
    LedgerPageSource source{ std::optional<LedgerSnapshot>(generated(true)) };
    LedgerPageData data = LedgerPageData::derive(source, span(0), "en-US", true);
    LedgerRowContext context{ source.index(), "en-US", QString(), QString(),
                              LedgerFlowDirection::all };
    LedgerDesktopTable table;

    LedgerBenchPage()
    {
        table.ledgerModel()->rebuild(
            data.entries, context,
            LedgerTableModel::Look{ "en-US", LedgerTheme::ColorScheme::light, {} });
        table.resize(1000, 700);
        table.modelRebuilt();
    }
};

LedgerBenchPage &benchPage()
{
    static LedgerBenchPage page;
    return page;
}

void BM_DataPerCell(benchmark::State &state)
{
    const LedgerTableModel &model = *benchPage().table.ledgerModel();
    const int roles[] = { Qt::DisplayRole,
                          LedgerTableModel::SubtitleRole,
                          LedgerTableModel::AmountLinesRole,
                          LedgerTableModel::AmountColorsRole,
                          LedgerTableModel::SymbolRole,
                          LedgerTableModel::SymbolColorRole };
    int row = 0;
    for (auto _ : state) {
        for (int column = 0; column < LedgerTableModel::kColumnCount; ++column) {
            for (int role : roles)
                benchmark::DoNotOptimize(model.data(model.index(row, column), role));
        }
        row = (row + 1) % model.rowCount();
    }
    state.SetItemsProcessed(state.iterations() * LedgerTableModel::kColumnCount);
}
BENCHMARK(BM_DataPerCell);

// A screen of rows painted, as the view does on every scroll step; reports the heap
// allocations per painted row, and those the model's data() makes on its own.
void BM_PaintScreen(benchmark::State &state)
{
    LedgerDesktopTable &table = benchPage().table;
    const LedgerTableModel &model = *table.ledgerModel();
    QImage canvas(table.size(), QImage::Format_ARGB32_Premultiplied);
    int first = 0;
    long allocations = 0;
    long dataAllocations = 0;
    long rowsPainted = 0;
    const int screen = table.viewport()->height() / 52;
    for (auto _ : state) {
        table.scrollTo(model.index(first, 0), QAbstractItemView::PositionAtTop);
        g_allocations = 0;
        g_countAllocations = true;
        table.viewport()->render(&canvas);
        g_countAllocations = false;
        allocations += g_allocations;
        g_allocations = 0;
        g_countAllocations = true;
        for (int row = first; row < std::min(first + screen, model.rowCount()); ++row) {
            for (int column = 0; column < LedgerTableModel::kColumnCount; ++column)
                benchmark::DoNotOptimize(model.data(model.index(row, column), Qt::DisplayRole));
        }
        g_countAllocations = false;
        dataAllocations += g_allocations;
        rowsPainted += screen;
        first = (first + screen) % std::max(1, model.rowCount() - screen);
    }
    state.counters["allocs/row"] = double(allocations) / double(std::max(1L, rowsPainted));
    state.counters["dataAllocs/row"] = double(dataAllocations) / double(std::max(1L, rowsPainted));
}
BENCHMARK(BM_PaintScreen)->Unit(benchmark::kMillisecond);

// Resident memory with the owner's snapshot decoded and a month of the page built beside it.
void BM_ResidentWithPage(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(benchPage().table.ledgerModel()->rowCount());
    state.counters["VmRSS_MB"] = double(Bench::statusKilobytes("VmRSS:")) / 1024.0;
}
BENCHMARK(BM_ResidentWithPage)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return Bench::run<QApplication>(argc, argv);
}
