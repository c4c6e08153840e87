// An open entry form taking a new snapshot of a company with 100,000 transactions: the store
// swaps the snapshot and the form runs its account, refund and category reconciliations (the
// refund form also lists its refundable incomes again). Goal: 50 ms or less.
#include "BenchHarness.h"
#include "GeneratedSnapshot.h"

#include "entry/TransactionFormModel.h"
#include "store/LedgerStore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The generated company, seen by a finance member who may book everything on its first account.
LedgerSnapshot recordingCompany()
{
    LedgerSnapshot s = GeneratedSnapshot::make();
    Member &member = s.currentMember;
    member.role = "finance";
    member.permissions = QList<QString>{ "viewCompany" };
    member.accountGrants = QList<AccountGrant>{ { "acc_0",
                                                  { "view", "income", "expense", "transferOut",
                                                    "transferIn", "exchange", "refund" } },
                                                { "acc_1", { "view", "transferIn" } } };
    return s;
}

// The same company after one more posting: a balance and the transaction list differ.
LedgerSnapshot afterOnePosting(LedgerSnapshot s)
{
    s.accounts[0].balances["USD"] -= 100;
    LedgerTransaction posted = s.transactions.first();
    posted.id = "txn_new";
    s.transactions.append(posted);
    return s;
}

void formTakesNewSnapshot(benchmark::State &state, const char *kind)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath("bench.ini"), QSettings::IniFormat);
    LedgerStore store(QUrl("http://127.0.0.1:9"), settings);
    store.setAppLanguage(QStringLiteral("en-US"));
    const LedgerSnapshot before = recordingCompany();
    const LedgerSnapshot after = afterOnePosting(before);
    store.showPreview(before);

    TransactionFormModel form(store, settings, QString::fromLatin1(kind), QStringLiteral("acc_0"),
                              QStringLiteral("USD"));
    form.initialize();
    form.setAmount(QStringLiteral("12.50"));
    if (form.kind() == QLatin1String("refund") && !form.refundableIncomeIDs().isEmpty())
        form.setOriginalIncomeID(form.refundableIncomeIDs().last()); // the longest search

    bool flip = false;
    for (auto _ : state) {
        store.showPreview(flip ? before : after);
        flip = !flip;
        benchmark::DoNotOptimize(form.locked());
    }
    state.counters["refundable"] = double(form.refundableIncomeIDs().size());
}

void BM_ExpenseFormTakesNewSnapshot(benchmark::State &state)
{
    formTakesNewSnapshot(state, "expense");
}
BENCHMARK(BM_ExpenseFormTakesNewSnapshot)->Unit(benchmark::kMillisecond);

void BM_RefundFormTakesNewSnapshot(benchmark::State &state)
{
    formTakesNewSnapshot(state, "refund");
}
BENCHMARK(BM_RefundFormTakesNewSnapshot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return Bench::run<QCoreApplication>(argc, argv);
}
