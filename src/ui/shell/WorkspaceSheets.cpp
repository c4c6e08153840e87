#include "shell/WorkspaceSheets.h"

#include "entry/TransactionForm.h"
#include "settings/BookkeepingSetupView.h"
#include "shell/WorkspaceView.h"

namespace WorkspaceSheets {

void registerFactories()
{
    // The new-entry bar opens an expense; the form takes the member's remembered account.
    WorkspaceView::setSheetFactory(
        WorkspaceSheet::newEntry, [](LedgerStore &store, QSettings &defaults, QWidget *parent) {
            return new TransactionForm(store, defaults, QStringLiteral("expense"), std::nullopt,
                                       std::nullopt, parent);
        });
    // The notice of an unconfirmed start opens the setup as a sheet of its own.
    WorkspaceView::setSheetFactory(
        WorkspaceSheet::bookkeepingSetup, [](LedgerStore &store, QSettings &, QWidget *parent) {
            return new SettingsPageSheet(new BookkeepingSetupView(store, false), parent);
        });
}

} // namespace WorkspaceSheets
