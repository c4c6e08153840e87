// The export page prepares a ledger export request every time it redraws its preview, and the
// store validates it twice before writing: all of it must stay interactive on a whole ledger.
#include "csv/LedgerCSV.h"
#include "csv/LedgerExportRequest.h"
#include "exchange/LedgerExportPageModel.h"
#include "model/JsonCodec.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kAccounts = 40;

// Seeds the engine with `records`, so a given size comes out the same on every run, but the
// 10,000-record ledger is not the start of the 100,000-record one.
LedgerSnapshot generateLedger(int records)
{
    static const char *const currencies[] = { "USD", "CNY", "IDR", "VND" };
    static const char *const kinds[] = { "income", "expense", "transfer", "refund" };
    std::mt19937_64 random(records);

    LedgerSnapshot s;
    s.company.id = "cmp_bench";
    s.company.name = "Bench Trading";
    Member owner;
    owner.id = "mem_owner";
    owner.userID = "usr_owner";
    owner.name = "Owner";
    owner.role = "owner";
    owner.locale = "en-US";
    owner.active = true;
    s.currentMember = owner;
    s.members = { owner };
    for (int i = 0; i < kAccounts; ++i) {
        Account a;
        a.id = QStringLiteral("acc_%1").arg(i, 3, 10, QLatin1Char('0'));
        a.name = QStringLiteral("Account %1").arg(i);
        // Lists each currency a leg can be drawn in, so no leg falls outside its account's
        // currencies.
        a.currencies = { "USD", "CNY", "IDR", "VND" };
        s.accounts.append(a);
    }
    for (int i = 0; i < 60; ++i) {
        Category c;
        c.id = QStringLiteral("cat_%1").arg(i);
        c.kind = i % 2 ? "income" : "expense";
        c.names = { { "en-US", QStringLiteral("Category %1").arg(i) } };
        s.categories.append(c);
    }
    s.transactions.reserve(records);
    for (int i = 0; i < records; ++i) {
        LedgerTransaction t;
        // Zero-padded to 16 hex digits, so all record ids have the same length.
        t.id = QStringLiteral("tx_%1").arg(random(), 16, 16, QLatin1Char('0'));
        t.kind = QString::fromLatin1(kinds[random() % std::size(kinds)]);
        t.date = QStringLiteral("2025-%1-%2")
                     .arg(int(random() % 12 + 1), 2, 10, QLatin1Char('0'))
                     .arg(int(random() % 28 + 1), 2, 10, QLatin1Char('0'));
        t.createdAt = t.date + "T10:00:00Z";
        t.memberID = owner.id;
        // Records 0, 3, 6 and so on have no note. The others hold a comma and quotation marks,
        // which a CSV field can carry only when it is quoted and the marks are doubled.
        t.note = i % 3 ? QStringLiteral("Paid, \"as agreed\"") : QString();
        // The 60 has to match the category loop above, and the 4 on the next line the size of
        // `currencies`; a larger modulus would index past the end.
        t.categoryID = s.categories[qsizetype(random() % 60)].id;
        const QString currency = QString::fromLatin1(currencies[random() % 4]);
        const qint64 amount = qint64(random() % 10'000'000);
        // Every record has this negative leg, and a transfer gains a matching positive one: -2500
        // here and 2500 on a separately drawn account.
        t.legs.append({ s.accounts[qsizetype(random() % kAccounts)].id, currency, -amount });
        if (t.kind == u"transfer")
            t.legs.append({ s.accounts[qsizetype(random() % kAccounts)].id, currency, amount });
        s.transactions.append(t);
    }
    return s;
}

// Names everything generateLedger can draw: all dates fall in 2025, and the accounts, currencies
// and kinds are listed in full. A currency, kind or year added there has to be added here too, or
// some records would lie outside the scope.
LedgerExportScope wholeYear(const LedgerSnapshot &s)
{
    LedgerExportScope scope;
    scope.startDate = "2025-01-01";
    scope.endDate = "2025-12-31";
    for (const Account &a : s.accounts)
        scope.accountIDs.insert(a.id);
    scope.currencies = { "USD", "CNY", "IDR", "VND" };
    scope.kinds = { "income", "expense", "transfer", "refund" };
    scope.includesAllVisibleAccounts = true;
    scope.includesAllVisibleCurrencies = true;
    return scope;
}

void BM_RenderWholeLedger(benchmark::State &state)
{
    // Generated before the loop, so building the ledger is not part of the measured time.
    const LedgerSnapshot s = generateLedger(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LedgerCSV::render(s, QString("en-US"), {}));
    // Counts records rather than calls, so the reported rate is records per second: 5 iterations
    // over 10,000 records count as 50,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The scope is worked out once; each iteration constructs a complete request from the same
// snapshot and scope, and DoNotOptimize keeps the unused result from being discarded.
void BM_PrepareExportRequest(benchmark::State &state)
{
    const LedgerSnapshot s = generateLedger(int(state.range(0)));
    const LedgerExportScope scope = wholeYear(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(LedgerExportRequest(s, scope, "en-US"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Builds the authorization once, untimed, then validates it repeatedly against the very snapshot
// it was built from.
void BM_ValidateExport(benchmark::State &state)
{
    const LedgerSnapshot s = generateLedger(int(state.range(0)));
    const LedgerExportAuthorization authorization(s, wholeYear(s));
    for (auto _ : state)
        authorization.validate(s);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The store's second validation reads the snapshot fetched just before writing: the same data,
// decoded again, so no record shares its strings or its list with the prepared one.
void BM_ValidateExportFresh(benchmark::State &state)
{
    const LedgerSnapshot s = generateLedger(int(state.range(0)));
    // The round trip through JSON happens before the loop and is not timed. The authorization
    // below is still built from `s`, so each validation compares two separately allocated copies.
    const LedgerSnapshot fresh = Json::decode<LedgerSnapshot>(Json::encode(s));
    const LedgerExportAuthorization authorization(s, wholeYear(s));
    for (auto _ : state)
        authorization.validate(fresh);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What the export page works out on every change of its choices: the record selection and its
// counts, without rendering the file.
void BM_ExportPagePreview(benchmark::State &state)
{
    const std::optional<LedgerSnapshot> s = generateLedger(int(state.range(0)));
    // The day passed in is fixed just after the generated year instead of being read from the
    // clock, so the starting choices do not change with the date of the run.
    const LedgerExportChoices choices
        = LedgerExportPageModel::initialChoices(s, std::nullopt, QDate(2026, 1, 1));
    qsizetype records = 0;
    for (auto _ : state) {
        const LedgerExportEvaluation evaluation
            = LedgerExportPageModel::evaluate(choices, s, QStringLiteral("en-US"));
        records = evaluation.transactionCount();
        benchmark::DoNotOptimize(evaluation);
    }
    // Guards the measurement: if the initial choices left records out, the time would be for a
    // smaller selection, so the run is reported as an error instead.
    if (records != state.range(0))
        state.SkipWithError("the preview did not select every record");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The two sizes are a factor of ten apart, so a time that grows by much more than ten shows work
// that is worse than linear.
BENCHMARK(BM_RenderWholeLedger)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrepareExportRequest)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateExport)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidateExportFresh)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPagePreview)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace

// Defines `main`, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
