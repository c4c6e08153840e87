// The financial settings screens in the gallery: the features page in the directory (clean, in
// review after a conflict, waiting on an unconfirmed result, read-only), and the bookkeeping
// setup before and after the start is confirmed, with accounts in several states.
#include "gallery/GalleryRegistry.h"
#include "gallery/GalleryStoreHost.h"
#include "settings/BookkeepingSetupModel.h"
#include "settings/BookkeepingSetupView.h"
#include "settings/FinancialSettingsModel.h"
#include "settings/FinancialSettingsView.h"
#include "settings/WorkspaceSettingsView.h"

#include <QToolButton>

namespace {

Member financialGalleryMember(const char *role, std::optional<QList<QString>> permissions)
{
    Member m;
    m.id = QStringLiteral("m1");
    m.userID = QStringLiteral("u1");
    m.name = QStringLiteral("Dewi Lestari");
    m.email = QStringLiteral("dewi@example.com");
    m.role = QLatin1String(role);
    m.active = true;
    m.accountIDs = { QStringLiteral("a1"), QStringLiteral("a2") };
    m.permissions = std::move(permissions);
    return m;
}

Account financialGalleryAccount(const char *id, const char *name, QList<QString> currencies)
{
    Account account;
    account.id = QLatin1String(id);
    account.name = QString::fromUtf8(name);
    account.currencies = std::move(currencies);
    return account;
}

// Three accounts: one with a recorded opening, one with nothing yet in two currencies, one
// whose opening history is broken.
LedgerSnapshot financialGalleryCompany(Member current, bool started, bool configured)
{
    LedgerSnapshot snapshot;
    snapshot.company.id = QStringLiteral("c1");
    snapshot.company.name = QStringLiteral("PT Sinar Nusantara");
    snapshot.currentMember = current;
    snapshot.members = { current };
    snapshot.accounts = {
        financialGalleryAccount("a1", "Kas Operasional", { QStringLiteral("IDR") }),
        financialGalleryAccount("a2", "Rekening Bank Mandiri",
                                { QStringLiteral("IDR"), QStringLiteral("USD") }),
        financialGalleryAccount("a3", "Kas Kecil", { QStringLiteral("IDR") }),
    };
    LedgerTransaction opening;
    opening.id = QStringLiteral("t1");
    opening.kind = QStringLiteral("opening");
    opening.date = QStringLiteral("2026-11-01");
    opening.createdAt = QStringLiteral("2026-11-01T09:00:00Z");
    opening.memberID = current.id;
    opening.legs = { LedgerLeg{ QStringLiteral("a1"), QStringLiteral("IDR"), 125000000 } };
    LedgerTransaction broken = opening;
    broken.id = QStringLiteral("t2");
    broken.reversedBy = QStringLiteral("missing");
    broken.legs = { LedgerLeg{ QStringLiteral("a3"), QStringLiteral("IDR"), 500000 } };
    snapshot.transactions = { opening, broken };
    FinancialSettings settings;
    settings.revision = 3;
    settings.contributionsEnabled = true;
    settings.dividendsEnabled = false;
    settings.featuresConfigured = configured;
    if (started) {
        settings.bookkeepingStartDate = QStringLiteral("2026-11-01");
        settings.initializationMode = QStringLiteral("fromExisting");
    }
    snapshot.financialSettings = settings;
    return snapshot;
}

LedgerSnapshot financialGalleryOwner(bool started, bool configured = true)
{
    return financialGalleryCompany(financialGalleryMember("owner", std::nullopt), started,
                                   configured);
}

// The directory with one page open; `prepare` puts the page into the state shown.
template <class Page>
std::unique_ptr<QWidget>
financialDirectoryScreen(const GalleryContext &context, const LedgerSnapshot &snapshot,
                         SettingsSheet sheet, std::function<void(Page &)> prepare = {})
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, snapshot);
    auto *view = new WorkspaceSettingsView(host->store());
    host->setContent(view);
    view->choose(sheet);
    if (auto *page = qobject_cast<Page *>(view->page()); page && prepare)
        prepare(*page);
    return host;
}

} // namespace

void registerFinancialSettingsScreens(GalleryRegistry &registry)
{
    const QSize wide(1200, 820);
    registry.add({ QStringLiteral("settings-features"), wide, [](const GalleryContext &context) {
                      return financialDirectoryScreen<FinancialSettingsView>(
                          context, financialGalleryOwner(true, false), SettingsSheet::features);
                  } });
    registry.add(
        { QStringLiteral("settings-features-review"), wide, [](const GalleryContext &context) {
             return financialDirectoryScreen<FinancialSettingsView>(
                 context, financialGalleryOwner(true), SettingsSheet::features,
                 [](FinancialSettingsView &page) {
                     page.model().appear();
                     page.model().showConflictPreview();
                 });
         } });
    registry.add(
        { QStringLiteral("settings-features-unconfirmed"), wide, [](const GalleryContext &context) {
             return financialDirectoryScreen<FinancialSettingsView>(
                 context, financialGalleryOwner(true), SettingsSheet::features,
                 [](FinancialSettingsView &page) {
                     page.model().appear();
                     page.model().showUnconfirmedPreview();
                 });
         } });
    registry.add({ QStringLiteral("settings-features-readonly"), QSize(620, 570),
                   [](const GalleryContext &context) {
                       auto host = std::make_unique<GalleryStoreHost>(
                           context.locale,
                           financialGalleryCompany(
                               financialGalleryMember("partner", QList<QString>{ "viewCompany" }),
                               true, true));
                       host->setContent(new FinancialSettingsView(host->store(), false));
                       return host;
                   } });
    registry.add({ QStringLiteral("settings-setup"), wide, [](const GalleryContext &context) {
                      return financialDirectoryScreen<BookkeepingSetupView>(
                          context, financialGalleryOwner(false), SettingsSheet::initialization);
                  } });
    registry.add(
        { QStringLiteral("settings-setup-confirmed"), wide, [](const GalleryContext &context) {
             return financialDirectoryScreen<BookkeepingSetupView>(
                 context, financialGalleryOwner(true), SettingsSheet::initialization,
                 [](BookkeepingSetupView &page) { page.historyDisclosure()->setChecked(true); });
         } });
    registry.add({ QStringLiteral("settings-setup-sheet"), QSize(620, 580),
                   [](const GalleryContext &context) {
                       auto host = std::make_unique<GalleryStoreHost>(context.locale,
                                                                      financialGalleryOwner(false));
                       auto *page = new BookkeepingSetupView(host->store(), false);
                       host->setContent(page);
                       page->model().appear();
                       page->model().showUnconfirmedPreview();
                       return host;
                   } });
}
