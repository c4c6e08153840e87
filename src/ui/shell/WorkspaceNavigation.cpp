/*
 * Turns requests from other pages into navigation state. Each opener makes its checks before the
 * first write, so a refused request changes nothing. Only state is written here; showing the
 * chosen page is up to the view that holds it.
 */
#include "shell/WorkspaceNavigation.h"

#include "model/LedgerSnapshot.h"
#include "period/LedgerActivityRoute.h"

bool WorkspaceNavigation::openLedgerActivity(const LedgerActivityRoute &route,
                                             const std::optional<LedgerSnapshot> &snapshot)
{
    if (!snapshot || snapshot->company.id != route.companyID || !snapshot->currentMember.active)
        return false;
    ledgerBrowsing.showActivity(route);
    // A record or path left from an earlier visit need not belong to the newly scoped list, so
    // both are cleared.
    selectedTransaction.reset();
    ledgerPath.clear();
    page = WorkspacePage::ledger;
    return true;
}

// Takes no snapshot and cannot refuse, so the account has to be one of the loaded company.
void WorkspaceNavigation::openEmployeeLedger(const QString &accountID, const QString &currency,
                                             const std::optional<QString> &day)
{
    ledgerBrowsing.showAccount(accountID, currency, day);
    selectedTransaction.reset();
    ledgerPath.clear();
    page = WorkspacePage::ledger;
}

bool WorkspaceNavigation::openReports(const FinancialReportScope &scope, bool canViewCompany)
{
    if (!canViewCompany)
        return false;
    // The fields are copied one by one because replacing the whole state would lose the settings a
    // scope does not carry. The kind is forced, whichever report was open last.
    reportBrowsing.period = scope.period;
    reportBrowsing.accountID = scope.accountID;
    reportBrowsing.selectedAccountIDs = scope.selectedAccountIDs;
    reportBrowsing.currency = scope.currency;
    reportBrowsing.now = scope.now;
    reportBrowsing.kind = FinancialReportKind::incomeExpense;
    page = WorkspacePage::reports;
    return true;
}
