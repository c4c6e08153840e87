// The reports area in the gallery: the page on each report kind, its unavailable state, the
// account selection sheet, a balance matrix wider than the page, a year with opening entries, a
// year's cash analysis by month, one account in scope, the records behind an account's balance,
// and an employee account's fund details, as wide as they ask and narrow.
#include "finance/OverviewRecordsSheet.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "period/LedgerClock.h"
#include "reports/AccountsReportView.h"
#include "reports/FinancialReportTrend.h"
#include "reports/FinancialReportsView.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QPushButton>
#include <QTimeZone>
#include <QToolButton>

#include <array>

namespace {

LedgerClock::Override::Values reportsGalleryNow()
{
    return { QDateTime(QDate(2026, 12, 14), QTime(10, 0), QTimeZone("Asia/Jakarta")),
             QTimeZone("Asia/Jakarta"), QStringLiteral("gregorian") };
}

// A reports screen: the page cuts its reports at the pinned moment, also when it looks at the
// clock again as it is shown.
GalleryScreen reportsScreen(const QString &name, QSize size,
                            std::function<std::unique_ptr<QWidget>(const GalleryContext &)> build)
{
    GalleryScreen screen{ name, size, std::move(build) };
    screen.clock = reportsGalleryNow();
    return screen;
}

// An account whose every currency starts at zero.
Account reportsGalleryAccount(const char *id, const char *name, const QList<QString> &currencies,
                              const char *purpose = "operating")
{
    Account a = GallerySample::account(id, name, currencies, purpose);
    for (const QString &code : a.currencies)
        a.balances.insert(code, 0);
    return a;
}

LedgerTransaction reportsGalleryRecord(const char *id, const char *kind, const char *date,
                                       const QList<LedgerLeg> &legs, const char *category = nullptr)
{
    LedgerTransaction t = GallerySample::record(id, kind, date, "ayu", legs);
    if (category)
        t.categoryID = QLatin1String(category);
    return t;
}

Category reportsGalleryCategory(const char *id, const char *kind,
                                const std::array<const char *, 4> &names, const char *symbol)
{
    Category c;
    c.id = QLatin1String(id);
    c.kind = QLatin1String(kind);
    // Names in zh-CN, id-ID, vi-VN and en-US, as a company working in all four would keep them.
    const char *locales[] = { "zh-CN", "id-ID", "vi-VN", "en-US" };
    for (std::size_t i = 0; i < names.size(); ++i)
        c.names.insert(QLatin1String(locales[i]), QString::fromUtf8(names[i]));
    c.symbol = QLatin1String(symbol);
    return c;
}

// A trading company in Jakarta with a rupiah bank account, a yuan account, an employee float and,
// for the wide matrix, accounts in four more currencies; books confirmed from 1 January 2026.
LedgerSnapshot reportsGalleryCompany(bool manyCurrencies)
{
    Member owner = GallerySample::member("ayu", "user-ayu", "Ayu Lestari", "owner");
    Member employee = owner;
    employee.id = QStringLiteral("budi");
    employee.userID = QStringLiteral("user-budi");
    employee.name = QStringLiteral("Budi Santoso");
    employee.role = QStringLiteral("employee");
    employee.permissions = QList<QString>{};
    LedgerSnapshot s = GallerySample::company("PT Lotus Niaga", { owner, employee });
    s.financialSettings = FinancialSettings{};
    s.financialSettings->bookkeepingStartDate = QStringLiteral("2026-01-01");
    s.financialSettings->initializationMode = QStringLiteral("fromBeginning");

    Account bank = reportsGalleryAccount("bank", "Rekening BCA", { "IDR" });
    Account yuan = reportsGalleryAccount("yuan", "Akun Yuan", { "CNY", "IDR" });
    Account petty = reportsGalleryAccount("petty", "Kas kecil Budi", { "IDR" }, "employee");
    petty.operatorMemberID = QStringLiteral("budi");
    petty.returnAccountID = QStringLiteral("bank");
    s.accounts = { bank, yuan, petty };
    if (manyCurrencies) {
        s.accounts.append(reportsGalleryAccount("usd", "Dollar account", { "USD", "EUR" }));
        s.accounts.append(reportsGalleryAccount("sgd", "Singapore desk", { "SGD", "JPY" }));
    }
    s.categories = {
        reportsGalleryCategory("sales", "income", { "销售收入", "Penjualan", "Bán hàng", "Sales" },
                               "cart"),
        reportsGalleryCategory("rent", "expense",
                               { "办公室租金", "Sewa kantor", "Thuê văn phòng", "Office rent" },
                               "building.2"),
        reportsGalleryCategory("travel", "expense", { "差旅", "Perjalanan", "Đi lại", "Travel" },
                               "airplane"),
        reportsGalleryCategory("food", "expense", { "餐费", "Makan", "Ăn uống", "Meals" },
                               "fork.knife"),
    };
    s.transactions = {
        reportsGalleryRecord("o1", "opening", "2026-01-01", { { "bank", "IDR", 250'000'000'00 } }),
        reportsGalleryRecord("o2", "opening", "2026-01-01", { { "yuan", "CNY", 80'000'00 } }),
        reportsGalleryRecord("n1", "income", "2026-11-05", { { "bank", "IDR", 42'000'000'00 } },
                             "sales"),
        reportsGalleryRecord("n2", "expense", "2026-11-20", { { "bank", "IDR", -15'000'000'00 } },
                             "rent"),
        reportsGalleryRecord("d1", "income", "2026-12-02", { { "bank", "IDR", 56'500'000'00 } },
                             "sales"),
        reportsGalleryRecord("d2", "expense", "2026-12-03", { { "bank", "IDR", -15'000'000'00 } },
                             "rent"),
        reportsGalleryRecord(
            "d3", "transfer", "2026-12-04",
            { { "bank", "IDR", -5'000'000'00 }, { "petty", "IDR", 5'000'000'00 } }),
        reportsGalleryRecord("d4", "expense", "2026-12-08", { { "petty", "IDR", -1'250'000'00 } },
                             "travel"),
        reportsGalleryRecord("d5", "expense", "2026-12-10", { { "petty", "IDR", -380'000'00 } },
                             "food"),
        reportsGalleryRecord("d6", "income", "2026-12-11", { { "yuan", "CNY", 12'400'00 } },
                             "sales"),
        reportsGalleryRecord(
            "d7", "transfer", "2026-12-12",
            { { "petty", "IDR", -1'000'000'00 }, { "bank", "IDR", 1'000'000'00 } }),
    };
    for (LedgerTransaction &record : s.transactions) {
        if (record.id == QLatin1String("d3"))
            record.transferPurpose = QStringLiteral("funding");
        if (record.id == QLatin1String("d7"))
            record.transferPurpose = QStringLiteral("return");
    }
    GallerySample::addRecordedBalances(s);
    return s;
}

std::unique_ptr<QWidget> reportsGalleryPage(const GalleryContext &context, FinancialReportKind kind,
                                            const std::function<void(ReportBrowseState &)> &change,
                                            bool manyCurrencies = false)
{
    auto host
        = std::make_unique<GalleryStoreHost>(context.locale, reportsGalleryCompany(manyCurrencies));
    ReportBrowseState browsing;
    browsing.kind = kind;
    browsing.currency = QStringLiteral("IDR");
    if (change)
        change(browsing);
    auto *page = new FinancialReportsView(host->store(), browsing);
    host->setContent(page);
    return host;
}

// The cash analysis of the whole year with its breakdown by month opened.
std::unique_ptr<QWidget> reportsGalleryYearTable(const GalleryContext &context)
{
    auto host
        = reportsGalleryPage(context, FinancialReportKind::incomeExpense, [](ReportBrowseState &b) {
              b.period = LedgerPeriod(LedgerPeriodKind::year, b.now);
          });
    if (auto *toggle = host->findChild<QToolButton *>(QStringLiteral("periodTableToggle")))
        toggle->setChecked(true);
    return host;
}

// The records behind the bank account's closing balance, as its cell of the balance matrix
// opens them: the sheet's title and header name the account.
std::unique_ptr<QWidget> reportsGalleryBalanceRecords(const GalleryContext &context)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, reportsGalleryCompany(false));
    ReportBrowseState browsing;
    browsing.kind = FinancialReportKind::fundMovements;
    browsing.currency = QStringLiteral("IDR");
    // The page stays hidden under the host; only the request its cell makes is kept.
    auto *page = new FinancialReportsView(host->store(), browsing, host.get());
    page->hide();
    page->resize(1000, 1500);
    QApplication::sendPostedEvents();
    std::optional<OverviewDrilldown> request;
    if (auto *cell = page->findChild<QPushButton *>(QStringLiteral("cell-bank-IDR"))) {
        cell->click();
        request = page->drilldown();
        page->closeDrilldown();
    }
    if (request)
        host->setSheet(new OverviewRecordsSheet(host->store(), *request, {}, host.get()));
    return host;
}

} // namespace

void registerReportScreens(GalleryRegistry &registry)
{
    const QSize page(1000, 1500);
    registry.addPage(
        reportsScreen(QStringLiteral("reports-cash"), page, [](const GalleryContext &c) {
            return reportsGalleryPage(c, FinancialReportKind::incomeExpense, {});
        }));
    registry.add(reportsScreen(
        QStringLiteral("reports-trend-chosen"), QSize(900, 1500), [](const GalleryContext &c) {
            auto host = reportsGalleryPage(c, FinancialReportKind::incomeExpense, {});
            // The day of the rent, chosen in the chart.
            if (auto *page = host->findChild<FinancialReportsView *>(); page && page->trend())
                page->trend()->select(QStringLiteral("2026-12-03"));
            return host;
        }));
    registry.addPage(reportsScreen(
        QStringLiteral("reports-category"), QSize(1000, 1200), [](const GalleryContext &c) {
            return reportsGalleryPage(c, FinancialReportKind::category, {});
        }));
    registry.addPage(
        reportsScreen(QStringLiteral("reports-funds"), page, [](const GalleryContext &c) {
            return reportsGalleryPage(c, FinancialReportKind::fundMovements, {});
        }));
    // The whole year holds the opening entries of 1 January under their accounts.
    registry.add(
        reportsScreen(QStringLiteral("reports-funds-year"), page, [](const GalleryContext &c) {
            return reportsGalleryPage(c, FinancialReportKind::fundMovements,
                                      [](ReportBrowseState &b) {
                                          b.period = LedgerPeriod(LedgerPeriodKind::year, b.now);
                                      });
        }));
    registry.add(reportsScreen(
        QStringLiteral("reports-funds-wide"), QSize(720, 1500), [](const GalleryContext &c) {
            return reportsGalleryPage(c, FinancialReportKind::fundMovements, {}, true);
        }));
    registry.add(reportsScreen(
        QStringLiteral("reports-unavailable"), QSize(1000, 800), [](const GalleryContext &c) {
            return reportsGalleryPage(
                c, FinancialReportKind::incomeExpense,
                [](ReportBrowseState &b) { b.selectedAccountIDs = QSet<QString>{}; });
        }));
    registry.add(reportsScreen(
        QStringLiteral("reports-account-sheet"), QSize(460, 460),
        [](const GalleryContext &c) -> std::unique_ptr<QWidget> {
            auto host = std::make_unique<GalleryStoreHost>(c.locale, reportsGalleryCompany(false));
            ReportBrowseState browsing;
            browsing.currency = QStringLiteral("IDR");
            browsing.selectedAccountIDs
                = QSet<QString>{ QStringLiteral("bank"), QStringLiteral("petty") };
            // The page stays hidden under the host; the sheet's content shows alone.
            auto *page = new FinancialReportsView(host->store(), browsing, host.get());
            page->hide();
            host->setContent(page->accountSelectionWidget());
            return host;
        }));
    // As wide as it asks, and so narrow that its figures stack under their titles.
    for (const int width : { 620, 360 }) {
        const bool narrow = width < 620;
        registry.add(reportsScreen(
            narrow ? QStringLiteral("reports-account-report-narrow")
                   : QStringLiteral("reports-account-report"),
            QSize(width, 900), [narrow](const GalleryContext &c) -> std::unique_ptr<QWidget> {
                auto host
                    = std::make_unique<GalleryStoreHost>(c.locale, reportsGalleryCompany(false));
                const AccountReportRoute route{ QStringLiteral("c1"), QStringLiteral("petty"),
                                                QStringLiteral("IDR") };
                auto *sheet = new AccountsReportView(host->store(), route, true);
                if (narrow)
                    sheet->setRequestedSize(QSize(360, 900));
                host->setSheet(sheet);
                return host;
            }));
    }
    // Tall enough for the twelve months of the breakdown.
    registry.add(reportsScreen(QStringLiteral("reports-cash-year"), QSize(1000, 2000),
                               reportsGalleryYearTable));
    // One account in scope: the scope bar's account button names it.
    registry.add(
        reportsScreen(QStringLiteral("reports-cash-account"), page, [](const GalleryContext &c) {
            return reportsGalleryPage(
                c, FinancialReportKind::incomeExpense, [](ReportBrowseState &b) {
                    b.selectedAccountIDs = QSet<QString>{ QStringLiteral("bank") };
                });
        }));
    registry.add(reportsScreen(QStringLiteral("reports-balance-records"), QSize(760, 560),
                               reportsGalleryBalanceRecords));
}
