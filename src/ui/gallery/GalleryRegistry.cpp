#include "gallery/GalleryRegistry.h"

void GalleryRegistry::add(GalleryScreen screen)
{
    Q_ASSERT(!find(screen.name));
    m_screens.append(std::move(screen));
}

const GalleryScreen *GalleryRegistry::find(const QString &name) const
{
    for (const GalleryScreen &screen : m_screens) {
        if (screen.name == name)
            return &screen;
    }
    return nullptr;
}

const GalleryRegistry &GalleryRegistry::all()
{
    // A page area adds its screens with one line here.
    static const GalleryRegistry registry = [] {
        GalleryRegistry screens;
        registerFoundationScreens(screens);
        registerLedgerScreens(screens);
        registerShellScreens(screens);
        registerSignInScreens(screens);
        registerMemberScreens(screens);
        registerEntryScreens(screens);
        registerSettingsScreens(screens);
        registerFinancialSettingsScreens(screens);
        registerReceiptScreens(screens);
        registerCapitalScreens(screens);
        registerDividendScreens(screens);
        registerDividendFormScreens(screens);
        registerAccountScreens(screens);
        registerReportScreens(screens);
        registerCategoryScreens(screens);
        registerDashboardScreens(screens);
        registerSummaryScreens(screens);
        registerExchangeScreens(screens);
        return screens;
    }();
    return registry;
}
