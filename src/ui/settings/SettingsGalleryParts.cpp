/*
 * Builds the sample company and the settings directory that the gallery's screens show. A member
 * and the feature settings go into a snapshot, and the snapshot fills a store host. The directory
 * view is made on that host's store, so the host has to exist before the view does.
 */
#include "settings/SettingsGalleryParts.h"

#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "settings/WorkspaceSettingsView.h"

namespace SettingsGalleryParts {

Member member(const QString &role, std::optional<QList<QString>> permissions,
              const QList<QString> &accountIDs)
{
    Member m = GallerySample::dewi(role);
    m.email = QStringLiteral("dewi@example.com");
    m.accountIDs = accountIDs;
    m.permissions = std::move(permissions);
    return m;
}

FinancialSettings features(bool contributions, bool dividends, bool started)
{
    FinancialSettings settings;
    settings.contributionsEnabled = contributions;
    settings.dividendsEnabled = dividends;
    if (started)
        settings.bookkeepingStartDate = QStringLiteral("2026-01-01");
    return settings;
}

LedgerSnapshot company(const Member &current, std::optional<FinancialSettings> settings)
{
    LedgerSnapshot snapshot = GallerySample::company("PT Sinar Nusantara", { current });
    Account operating = GallerySample::account("a1", "Kas Operasional", { "IDR" });
    // Amounts are in hundredths: 125000000 is 1,250,000 rupiah, and -250000 in the record below is
    // an expense of 2,500.
    operating.balances = { { QStringLiteral("IDR"), 125000000 } };
    snapshot.accounts = { operating };
    snapshot.transactions = { GallerySample::record("t1", "expense", "2026-12-01", current.id,
                                                    { { "a1", "IDR", -250000 } }) };
    snapshot.financialSettings = std::move(settings);
    return snapshot;
}

std::unique_ptr<QWidget>
directoryScreen(const GalleryContext &context, const LedgerSnapshot &snapshot,
                std::optional<SettingsSheet> open,
                const std::function<void(SettingsNavigationContainer *page)> &prepare)
{
    auto host = std::make_unique<GalleryStoreHost>(context.locale, snapshot);
    auto *view = new WorkspaceSettingsView(host->store());
    host->setContent(view);
    if (open)
        view->choose(*open);
    // Runs after choose(), so `prepare` gets the page that was just opened; while the view has no
    // page it is skipped.
    if (prepare && view->page())
        prepare(view->page());
    return host;
}

} // namespace SettingsGalleryParts
