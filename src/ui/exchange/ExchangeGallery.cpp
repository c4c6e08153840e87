// The export and import pages in the gallery: export as the ledger's sheet with its groups open
// and with a reversed range and a kind left out, and embedded in the settings over an account in
// ten and in all eighteen currencies; import before a file, with a clean plan, with more issues
// than the card lists, and with a file name as long as a file system allows.
#include "csv/LedgerImportCSV.h"
#include "exchange/LedgerExportSelectionGroup.h"
#include "exchange/LedgerExportView.h"
#include "exchange/LedgerImportView.h"
#include "foundation/LedgerTextSize.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "money/CurrencyInfo.h"

#include <QCoroTask>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

LedgerSnapshot exchangeGalleryCompany()
{
    const QList<Account> accounts{
        GallerySample::account("a1", "Kas Operasional", { "IDR" }),
        GallerySample::account("a2", "Rekening Bank Mandiri", { "IDR", "USD" }),
        GallerySample::account("a3", "Kas Kecil", { "IDR" }),
    };
    QList<AccountGrant> grants;
    for (const Account &account : accounts)
        grants.append({ account.id,
                        { "view", "income", "expense", "transferOut", "transferIn", "exchange",
                          "opening" } });
    Member me = GallerySample::dewi("owner");
    me.accountGrants = grants;
    LedgerSnapshot s = GallerySample::company("PT Sinar Nusantara", { me });
    s.accounts = accounts;
    s.transactions = {
        GallerySample::record("t1", "opening", "2026-09-01", "m1", { { "a1", "IDR", 125000000 } }),
        GallerySample::record("t2", "income", "2026-10-12", "m1", { { "a2", "USD", 420000 } }),
        GallerySample::record("t3", "expense", "2026-11-03", "m1", { { "a3", "IDR", -350000 } }),
        GallerySample::record("t4", "expense", "2026-12-01", "m1", { { "a1", "IDR", -90000 } }),
    };
    s.financialSettings = FinancialSettings{};
    s.financialSettings->bookkeepingStartDate = QStringLiteral("2026-09-01");
    return s;
}

// The sample company with a foreign-currency account in the first `currencies` of the currency
// table, named as long as an account may be, with a record in each of them.
LedgerSnapshot manyCurrencyCompany(qsizetype currencies)
{
    LedgerSnapshot s = exchangeGalleryCompany();
    QList<QString> codes;
    for (const CurrencyInfo &info : CurrencyInfo::supported().mid(0, currencies))
        codes.append(info.code);
    Account foreign = GallerySample::account("a4", "", codes);
    // Both at the hundred characters an account name may have.
    foreign.name = QStringLiteral("Rekening valuta asing untuk pembayaran pemasok luar negeri dan "
                                  "penerimaan ekspor cabang Kota Malang.");
    Account unspaced = GallerySample::account("a5", "", { "IDR" });
    unspaced.name = QString(100, QLatin1Char('K'));
    s.accounts.append({ foreign, unspaced });
    s.currentMember.accountGrants->append({ foreign.id, { "view" } });
    s.currentMember.accountGrants->append({ unspaced.id, { "view" } });
    for (qsizetype i = 0; i < codes.size(); ++i)
        s.transactions.append(GallerySample::record(QStringLiteral("f%1").arg(i), "income",
                                                    "2026-11-20", "m1",
                                                    { { "a4", codes[i], 1000 } }));
    return s;
}

// The export page as the settings show it, in a pane of the screen's width, its accounts open.
std::unique_ptr<QWidget> settingsExportScreen(const GalleryContext &context, qsizetype currencies)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, manyCurrencyCompany(currencies));
    auto *view = new LedgerExportView(host->store(), std::nullopt, true, {});
    host->setContent(view);
    // The accounts open: the long names in their cells.
    if (auto *accounts
        = view->findChild<LedgerExportSelectionGroup *>(QStringLiteral("exportAccounts")))
        accounts->setExpanded(true);
    return host;
}

void scrollToEnd(QWidget *screen)
{
    for (QScrollArea *scroll : screen->findChildren<QScrollArea *>())
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
}

std::unique_ptr<QWidget> exportScreen(const GalleryContext &context, bool reversed,
                                      bool embedded = false)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, exchangeGalleryCompany());
    LedgerExportSeed seed;
    seed.startDate = reversed ? QStringLiteral("2026-12-10") : QStringLiteral("2026-09-01");
    seed.endDate = reversed ? QStringLiteral("2026-12-01") : QStringLiteral("2026-12-13");
    auto *view = new LedgerExportView(host->store(), seed, embedded, {});
    host->setContent(view);
    if (reversed) {
        // The kinds open, one of them left out: ticked and open circles side by side.
        if (auto *kinds
            = view->findChild<LedgerExportSelectionGroup *>(QStringLiteral("exportKinds")))
            kinds->setExpanded(true);
        QSet<QString> kinds = view->choices().kinds;
        kinds.remove(QStringLiteral("expense"));
        view->setKinds(kinds);
    } else {
        view->setIncludesReceiptIndex(true);
        // Open the account and currency groups.
        for (const char *name : { "exportAccounts", "exportCurrencies" }) {
            if (auto *group = view->findChild<LedgerExportSelectionGroup *>(QLatin1String(name)))
                group->setExpanded(true);
        }
    }
    return host;
}

// The import page after a file was read: the rows are written to a file of the screen's own
// and read through the page's path.
std::unique_ptr<QWidget> importScreen(const GalleryContext &context, const QStringList &rows,
                                      const QString &fileName = QStringLiteral("riwayat-2026.csv"))
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, exchangeGalleryCompany());
    auto *view = new LedgerImportView(host->store(), false);
    host->setContent(view);
    if (!rows.isEmpty()) {
        QTemporaryDir folder;
        const QString path = folder.filePath(GalleryLongest::file(fileName));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(
                (LedgerImportCSV::templateText() + rows.join(QStringLiteral("\r\n"))).toUtf8());
            file.close();
            QCoro::waitFor(view->load(path));
        }
    }
    return host;
}

} // namespace

void registerExchangeScreens(GalleryRegistry &registry)
{
    const QSize exportSize(720, 680);
    const QSize importSize(620, 520);
    registry.add(
        { QStringLiteral("exchange-export"), exportSize, [](const GalleryContext &context) {
             return exportScreen(context, false);
         } });
    registry.add(
        { QStringLiteral("exchange-export-invalid"), exportSize, [](const GalleryContext &context) {
             return exportScreen(context, true);
         } });
    registry.add(
        { QStringLiteral("exchange-import"), importSize, [](const GalleryContext &context) {
             return importScreen(context, {});
         } });
    registry.add(
        { QStringLiteral("exchange-import-ready"), importSize, [](const GalleryContext &context) {
             return importScreen(context,
                                 { QStringLiteral("2026-09-02,income,Kas Operasional,IDR,"
                                                  "1500000,,Setoran awal,,,"),
                                   QStringLiteral("2026-09-03,transfer,Kas Operasional,IDR,"
                                                  "250000,,,Kas Kecil,,") });
         } });
    const QStringList readyRows{ QStringLiteral("2026-09-02,income,Kas Operasional,IDR,"
                                                "1500000,,Setoran awal,,,") };
    // As long as a file system lets a name be, without a space to break at.
    const QString longName
        = QString(251, QLatin1Char('r')).replace(40, 1, QLatin1Char('-')) + QStringLiteral(".csv");
    registry.add({ QStringLiteral("exchange-import-long-name"), QSize(620, 360),
                   [readyRows, longName](const GalleryContext &context) {
                       return importScreen(context, readyRows, longName);
                   },
                   scrollToEnd });
    registry.add({ QStringLiteral("exchange-import-large-text"), QSize(620, 360),
                   [readyRows, longName](const GalleryContext &context) {
                       return importScreen(context, readyRows, longName);
                   },
                   scrollToEnd, LedgerTextSize::kAccessibilityFactor });
    for (const qsizetype currencies : { 10, 18 }) {
        const QString name = QStringLiteral("exchange-export-settings-%1").arg(currencies);
        const auto build = [currencies](const GalleryContext &context) {
            return settingsExportScreen(context, currencies);
        };
        registry.add({ name, QSize(520, 680), build });
        registry.add({ name + QStringLiteral("-end"), QSize(520, 680), build, scrollToEnd });
    }
    for (const bool end : { false, true }) {
        registry.add(
            { QStringLiteral("exchange-export-large-text") + (end ? "-end" : ""), QSize(520, 680),
              [](const GalleryContext &context) { return settingsExportScreen(context, 18); },
              end ? std::function<void(QWidget *)>(scrollToEnd) : nullptr,
              LedgerTextSize::kAccessibilityFactor });
    }
    registry.add(
        { QStringLiteral("exchange-import-issues"), importSize, [](const GalleryContext &context) {
             QStringList rows;
             for (int i = 0; i < 14; ++i)
                 rows.append(i % 2 ? QStringLiteral("2026-09-05,expense,Nowhere,IDR,1,,,,,")
                                   : QStringLiteral("2026-09-05,expense,Kas Kecil,IDR,0,,,,,"));
             return importScreen(context, rows);
         } });
    // In the settings directory's pane, as narrow as a sheet.
    registry.add({ QStringLiteral("exchange-export-embedded"), QSize(520, 680),
                   [](const GalleryContext &context) {
                       return exportScreen(context, false, true);
                   } });
    // A file named as long as a file system allows, without a space.
    registry.add({ QStringLiteral("longest-exchange-import-file-name"), importSize,
                   [](const GalleryContext &context) {
                       return importScreen(context,
                                           { QStringLiteral("2026-09-02,income,Kas Operasional,IDR,"
                                                            "1500000,,Setoran awal,,,") },
                                           GalleryLongest::fileName(QStringLiteral(".csv")));
                   } });
}
