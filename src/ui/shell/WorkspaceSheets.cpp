#include "shell/WorkspaceSheets.h"

#include "accounts/AccountForm.h"
#include "accounts/AccountsView.h"
#include "capital/CapitalPageSheet.h"
#include "capital/CapitalSettingsView.h"
#include "categories/CategoriesView.h"
#include "categories/CategoryLibraryView.h"
#include "entry/TransactionForm.h"
#include "ledger/TransactionDetailView.h"
#include "reports/AccountsReportView.h"
#include "settings/BookkeepingSetupView.h"
#include "shared/SettingsNavigation.h"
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
    // The entry form opens the category area's library (closing on the first addition) and
    // the member's categories page over itself.
    TransactionForm::setCategorySheets(
        { [](LedgerStore &store, const CategoryCreationRoute &route,
             std::function<void(const QString &)> onAdded, QWidget *parent) -> QDialog * {
             return new CategoryLibraryView(store, route.kind, route.name, true, std::move(onAdded),
                                            parent);
         },
          [](LedgerStore &store, const QString &kind, QWidget *parent) -> QDialog * {
              return CategoriesView::sheet(store, kind, parent);
          } });
    // The accounts page opens an account's fund details, which the reports area draws.
    AccountsView::setReportSheet([](LedgerStore &store, const AccountReportRoute &route,
                                    bool offersLedger, const PendingReceiptsBinding &receipts,
                                    std::function<void(const LedgerActivityRoute &)> onLedger,
                                    QWidget *parent) -> QDialog * {
        auto *report = new AccountsReportView(store, route, offersLedger, parent);
        report->setPendingReceipts(receipts);
        QObject::connect(report, &AccountsReportView::ledgerRequested, report, std::move(onLedger));
        return report;
    });
    // A record made by a capital or dividend action opens its book on the matching tab, with the
    // record's participant and currency, from every pane that shows the record.
    TransactionDetailView::setBookSheet(
        [](LedgerStore &store, TransactionDetailView::Book book, const QString &participantID,
           const std::optional<QString> &currency, QWidget *parent) -> QDialog * {
            CapitalPageState::Inputs inputs;
            inputs.initialTab = book == TransactionDetailView::Book::capital
                ? CapitalTab::contributions
                : CapitalTab::dividends;
            inputs.initialParticipantID = participantID;
            inputs.initialCurrency = currency;
            auto *sheet = new CapitalPageSheet(store, inputs, parent);
            sheet->setObjectName(QStringLiteral("linkedCapitalSheet"));
            return sheet;
        });
    // The capital page's manage entry in the workspace header: all currencies, no history.
    WorkspaceView::setSheetFactory(
        WorkspaceSheet::capitalSettings, [](LedgerStore &store, QSettings &, QWidget *parent) {
            return new CapitalSettingsView(store, QString(), false, parent);
        });
    // The notice of an unconfirmed start opens the setup as a sheet of its own.
    WorkspaceView::setSheetFactory(WorkspaceSheet::bookkeepingSetup,
                                   [](LedgerStore &store, QSettings &defaults, QWidget *parent) {
                                       auto *setup = new BookkeepingSetupView(store, false);
                                       setup->setEntryDefaults(&defaults);
                                       return new SettingsPageSheet(setup, parent);
                                   });
}

} // namespace WorkspaceSheets
