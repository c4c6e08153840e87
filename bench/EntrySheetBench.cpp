// The entry sheet offscreen: an expense sheet whose member uses every catalog preset as a
// category opens, lays out and shows its grid (goal 150 ms); a switch of kind redraws it (goal
// 50 ms); a refund sheet over a company with 100,000 transactions opens (goal 150 ms).
#include "BenchHarness.h"
#include "GeneratedSnapshot.h"

#include "catalog/EnterpriseCategoryCatalog.h"
#include "entry/TransactionForm.h"
#include "entry/TransactionFormModel.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QList<QString> kActions{ "view",       "income",   "expense", "transferOut",
                               "transferIn", "exchange", "refund" };

// Holds no transactions; the load is the category grid, with one category per catalog preset and
// `sortOrder` counting up from 0 to keep the catalog's order.
LedgerSnapshot presetCompany()
{
    LedgerSnapshot s;
    s.company.id = "c1";
    s.company.name = "PT Sinar";
    Member member;
    member.id = "m1";
    member.role = "finance";
    member.active = true;
    member.permissions = QList<QString>{ "viewCompany" };
    member.accountGrants = QList<AccountGrant>{ { "a1", kActions }, { "a2", kActions } };
    // The member is copied into both places, so it must be complete before this line.
    s.currentMember = member;
    s.members = { member };
    Account a1;
    a1.id = "a1";
    a1.name = "Kas";
    a1.currencies = { "IDR", "USD" };
    a1.balances = { { "IDR", 1'000'000'00 } };
    Account a2 = a1;
    a2.id = "a2";
    a2.name = "Bank";
    s.accounts = { a1, a2 };
    qint64 order = 0;
    for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets()) {
        Category category;
        category.id = "cat-" + preset.id;
        category.kind = preset.kind;
        category.names = preset.names;
        category.symbol = preset.symbol;
        category.sortOrder = order++;
        s.categories.append(category);
    }
    return s;
}

// The new grants replace the generated ones and leave `acc_0` as the one granted account. The
// refund benchmark opens its sheet on that id, so the two must match.
LedgerSnapshot largeCompany()
{
    LedgerSnapshot s = GeneratedSnapshot::make();
    s.currentMember.role = "finance";
    s.currentMember.permissions = QList<QString>{ "viewCompany" };
    s.currentMember.accountGrants = QList<AccountGrant>{ { "acc_0", kActions } };
    return s;
}

// Member order matters: the settings file lies in `folder` and the store is given `settings`, so
// they are built in this order and torn down in reverse, the directory last. The host must outlive
// the forms made from it.
struct SheetHost
{
    QTemporaryDir folder;
    QSettings settings{ folder.filePath("bench.ini"), QSettings::IniFormat };
    LedgerStore store{ QUrl("http://127.0.0.1:9"), settings };

    explicit SheetHost(const LedgerSnapshot &company)
    {
        store.setAppLanguage(QStringLiteral("en-US"));
        store.showPreview(company);
    }
};

// The attribute has to be set before show() to keep the window off the screen. processEvents()
// runs the posted layout and paint work, and grab() renders the widget into a pixmap, so painting
// is part of the cost.
void showAndLayOut(QWidget &widget)
{
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(widget.grab());
}

void BM_ExpenseSheetWithEveryPresetOpens(benchmark::State &state)
{
    SheetHost host(presetCompany());
    for (auto _ : state) {
        // Built and destroyed inside the loop, so the time includes the sheet's teardown; the
        // company and the store are made once, before it.
        TransactionForm form(host.store, host.settings, QStringLiteral("expense"),
                             QStringLiteral("a1"));
        showAndLayOut(form);
    }
}
BENCHMARK(BM_ExpenseSheetWithEveryPresetOpens)->Unit(benchmark::kMillisecond);

void BM_KindSwitchRedraws(benchmark::State &state)
{
    SheetHost host(presetCompany());
    TransactionForm form(host.store, host.settings, QStringLiteral("expense"),
                         QStringLiteral("a1"));
    showAndLayOut(form);
    bool income = false;
    for (auto _ : state) {
        // Flipped before use because the form opened as an expense: the first pass asks for
        // income, the second for expense, so each pass is a real change of kind.
        income = !income;
        form.model().setKind(income ? QStringLiteral("income") : QStringLiteral("expense"));
        QApplication::processEvents();
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(BM_KindSwitchRedraws)->Unit(benchmark::kMillisecond);

void BM_RefundSheetOverALargeCompanyOpens(benchmark::State &state)
{
    SheetHost host(largeCompany());
    for (auto _ : state) {
        TransactionForm form(host.store, host.settings, QStringLiteral("refund"),
                             QStringLiteral("acc_0"), QStringLiteral("USD"));
        showAndLayOut(form);
    }
}
BENCHMARK(BM_RefundSheetOverALargeCompanyOpens)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before Bench::run, because Qt picks its platform plugin when the QApplication is
    // constructed. A value already set in the environment is kept; an empty one counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return Bench::run<QApplication>(argc, argv);
}
