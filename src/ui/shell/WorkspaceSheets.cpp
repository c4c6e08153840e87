#include "shell/WorkspaceSheets.h"

#include "accounts/AccountForm.h"
#include "entry/TransactionForm.h"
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
    WorkspaceView::setSheetFactory(WorkspaceSheet::newAccount,
                                   [](LedgerStore &store, QSettings &, QWidget *parent) {
                                       return new AccountForm(store, parent);
                                   });
}

} // namespace WorkspaceSheets
