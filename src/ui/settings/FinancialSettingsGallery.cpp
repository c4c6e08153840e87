// The financial settings screens in the gallery: the features page in the directory (clean, in
// review after a conflict, waiting on an unconfirmed result, read-only), and the bookkeeping
// setup before and after the start is confirmed, with accounts in several states.
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "settings/BookkeepingSetupModel.h"
#include "settings/BookkeepingSetupView.h"
#include "settings/FinancialSettingsModel.h"
#include "settings/FinancialSettingsView.h"
#include "settings/SettingsGalleryParts.h"

#include <QToolButton>

namespace {

// The owner screens pass nullopt, meaning no explicit permission list, while the read-only screen
// passes a list with one entry. The ids a1 and a2 match accounts of the sample company below; a3
// is left out.
Member financialGalleryMember(const char *role, std::optional<QList<QString>> permissions)
{
    return SettingsGalleryParts::member(QLatin1String(role), std::move(permissions),
                                        { QStringLiteral("a1"), QStringLiteral("a2") });
}

// Three accounts: one with a recorded opening, one with nothing yet in two currencies, one
// whose opening history is broken.
LedgerSnapshot financialGalleryCompany(Member current, bool started, bool configured)
{
    LedgerSnapshot snapshot = GallerySample::company("PT Sinar Nusantara", { current });
    snapshot.accounts = {
        GallerySample::account("a1", "Kas Operasional", { "IDR" }),
        GallerySample::account("a2", "Rekening Bank Mandiri", { "IDR", "USD" }),
        GallerySample::account("a3", "Kas Kecil", { "IDR" }),
    };
    // The sound opening: 125000000 IDR on a1, dated the same day as the bookkeeping start set
    // below. a2 gets no record in either of its currencies.
    LedgerTransaction opening = GallerySample::record("t1", "opening", "2026-11-01", current.id,
                                                      { { "a1", "IDR", 125000000 } });
    // Copied from the sound opening, so the type, date and author stay equal and just the id, the
    // link and the leg differ. `reversedBy` points to an id that no transaction in this snapshot
    // has, which is what breaks the history of a3.
    LedgerTransaction broken = opening;
    broken.id = QStringLiteral("t2");
    broken.reversedBy = QStringLiteral("missing");
    broken.legs = { LedgerLeg{ QStringLiteral("a3"), QStringLiteral("IDR"), 500000 } };
    snapshot.transactions = { opening, broken };
    FinancialSettings settings;
    // A features page that loads this snapshot starts from revision 3 and would send 3 as the
    // expected revision. The two feature flags differ, so the sample covers one of each.
    settings.revision = 3;
    settings.contributionsEnabled = true;
    settings.dividendsEnabled = false;
    settings.featuresConfigured = configured;
    // Without a start, the date and the mode keep their defaults, which gives the setup page its
    // state before confirmation.
    if (started) {
        settings.bookkeepingStartDate = QStringLiteral("2026-11-01");
        settings.initializationMode = QStringLiteral("fromExisting");
    }
    snapshot.financialSettings = settings;
    return snapshot;
}

// `configured` is true unless a screen asks otherwise; false makes the features page show its
// legacy hint.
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
    // The callback captures its own copy of `prepare`, so it does not depend on the lifetime of
    // this function's parameter.
    return SettingsGalleryParts::directoryScreen(
        context, snapshot, sheet, [prepare](SettingsNavigationContainer *open) {
            // The page arrives as its base class. If it is of another type, or `prepare` is empty,
            // the screen stays as built; calling an empty std::function would throw.
            if (auto *page = qobject_cast<Page *>(open); page && prepare)
                prepare(*page);
        });
}

} // namespace

// The wide screens open their page inside the settings directory, while the two smaller ones put
// the view straight into a store host with `embeddedInSettings` false. Each lambda builds its
// snapshot when it is called, so screens share no state.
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
                     // Loading comes first: the preview then flips a switch away from the loaded
                     // original, which makes the page dirty. A later appear() finds the page
                     // loaded and leaves the preview in place.
                     page.model().appear();
                     page.model().showConflictPreview();
                 });
         } });
    registry.add(
        { QStringLiteral("settings-features-unconfirmed"), wide, [](const GalleryContext &context) {
             return financialDirectoryScreen<FinancialSettingsView>(
                 context, financialGalleryOwner(true), SettingsSheet::features,
                 [](FinancialSettingsView &page) {
                     // The preview drafts its held command from the page's values, so without
                     // appear() it would carry revision 0 and both switches off.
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
                       // The host is made first because the view keeps a reference to the host's
                       // store.
                       host->setContent(new FinancialSettingsView(host->store(), false));
                       return host;
                   } });
    registry.add({ QStringLiteral("settings-setup"), wide, [](const GalleryContext &context) {
                      return financialDirectoryScreen<BookkeepingSetupView>(
                          context, financialGalleryOwner(false), SettingsSheet::initialization);
                  } });
    registry.add(
        { QStringLiteral("settings-setup-confirmed"), wide, [](const GalleryContext &context) {
             // Checked through the widget itself, so the page reacts as it would to a click on the
             // disclosure.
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
                       // There is no `prepare` step outside the directory, so the page is put into
                       // its state here, again loading the values before the preview drafts a
                       // command from them.
                       page->model().appear();
                       page->model().showUnconfirmedPreview();
                       return host;
                   } });
}
