/*
 * Carries a pressed directory row to its result. pressRow hands the row's sheet to choose, and the
 * path through setSheet and rebuildPage comes back to settingsDestination for the widget to show;
 * the template download goes to a file chooser and leaves the open page alone. settingsDestination
 * stores no page, so a sheet opened again gets a newly built one.
 */
#include "settings/WorkspaceSettingsView.h"

#include "capital/CapitalView.h"
#include "categories/CategoriesView.h"
#include "exchange/LedgerExportView.h"
#include "exchange/LedgerImportView.h"
#include "foundation/FileChooser.h"
#include "foundation/L.h"
#include "members/CompanyMembersView.h"
#include "receipts/ExportFilePreview.h"
#include "settings/BookkeepingSetupView.h"
#include "settings/CompanyForm.h"
#include "settings/FinancialSettingsView.h"
#include "settings/ImportTemplateDownload.h"
#include "settings/ProfileForm.h"
#include "settings/SettingsPages.h"
#include "settings/TransactionColorsView.h"
#include "shared/FinancialSettingsCopy.h"
#include "store/LedgerStore.h"

#include <QPushButton>

// Where the directory's rows lead: the page each opens, built embedded, and the actions that
// open no page.

void WorkspaceSettingsView::pressRow(const SettingsDirectoryRow &row)
{
    // choose tests the lock again for rows with a sheet, but the template download has no other
    // test here, so this one must come before the switch.
    if (m_navigationLocked)
        return;
    switch (row.action) {
    case SettingsRowAction::openPage:
    case SettingsRowAction::ledgerExport:
    case SettingsRowAction::importLedger:
        // The sheet, not the action, decides which page opens; a row without a sheet does nothing.
        if (row.sheet)
            choose(*row.sheet);
        return;
    case SettingsRowAction::downloadTemplate:
        m_templateChooser = ImportTemplateDownload::offer(m_store, this);
        return;
    }
}

// Gives back a page without a parent: rebuildPage takes ownership by adding it to the page pane's
// layout. Pressing the row for colors, for instance, ends in a TransactionColorsView that belongs
// to the pane.
SettingsNavigationContainer *WorkspaceSettingsView::settingsDestination(SettingsSheet sheet)
{
    // Every page is built embedded.
    switch (sheet) {
    case SettingsSheet::profile:
        return new ProfileForm(m_store, true);
    case SettingsSheet::company:
        return new CompanyForm(m_store, true);
    case SettingsSheet::language:
        return new LanguageForm(m_store, true);
    case SettingsSheet::members:
        return new CompanyMembersView(m_store, true);
    case SettingsSheet::colors:
        return new TransactionColorsView(m_store, true);
    case SettingsSheet::storage:
        return new AttachmentStorageView(m_store, true);
    case SettingsSheet::categories:
        return new CategoriesView(m_store, QStringLiteral("expense"), true);
    case SettingsSheet::features:
        return new FinancialSettingsView(m_store, true);
    case SettingsSheet::initialization: {
        auto *setup = new BookkeepingSetupView(m_store, true);
        setup->setEntryDefaults(m_entryDefaults);
        return setup;
    }
    // The callback uses this view without a guard, which holds because the view's destructor
    // deletes the page while m_export still exists.
    case SettingsSheet::ledgerExport:
        // The written file comes back to the directory, which shows it in the preview.
        return new LedgerExportView(m_store, std::nullopt, true,
                                    [this](const QString &path) { m_export->setFile(path); });
    case SettingsSheet::importLedger:
        return new LedgerImportView(m_store, true);
    case SettingsSheet::dividends:
        return capitalHistoryPage();
    }
    // The switch has no default, so a compiler can point out a sheet that lacks a case. Reaching
    // this line is undefined behaviour: a new SettingsSheet value needs its case above.
    Q_UNREACHABLE();
    return nullptr;
}

// CapitalView goes in as the content of a plain container, so the title and the close button are
// supplied here.
SettingsNavigationContainer *WorkspaceSettingsView::capitalHistoryPage()
{
    // The capital book as history: authorised records and outstanding balances, nothing new.
    auto *page = new SettingsNavigationContainer(true);
    page->setObjectName(QStringLiteral("settingsPage-dividends"));
    const QString locale = m_store.locale();
    page->setTitle(FinancialSettingsCopy::text(QStringLiteral("history"), locale));
    auto *close = new QPushButton(L{ locale }(QStringLiteral("close")));
    close->setObjectName(QStringLiteral("settingsClose"));
    page->setActions({ { close, SettingsActionPlacement::cancellation } });
    connect(close, &QPushButton::clicked, page, &SettingsNavigationContainer::dismiss);
    CapitalView::Options options;
    options.inputs.historyMode = true;
    options.embeddedInSettings = true;
    page->setContent(new CapitalView(m_store, std::move(options)));
    return page;
}
