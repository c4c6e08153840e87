#pragma once

#include "period/LedgerBrowseState.h"
#include "reports/ReportBrowseState.h"
#include "shell/WorkspacePage.h"

#include <QString>
#include <QStringList>

#include <optional>

struct FinancialReportScope;
struct LedgerActivityRoute;
struct LedgerSnapshot;

// The workspace state that routes from other pages write: which page shows, the open record,
// the ledger's navigation path and the browse states the target pages find when shown.
struct WorkspaceNavigation
{
    WorkspacePage page = WorkspacePage::summary;
    std::optional<QString> selectedTransaction;
    QStringList ledgerPath;
    LedgerBrowseState ledgerBrowsing;
    SummaryBrowseState summaryBrowsing;
    ReportBrowseState reportBrowsing;

    // Shows the ledger scoped to the route. A route is followed only for the loaded company and
    // an active member; otherwise nothing changes and false is returned.
    bool openLedgerActivity(const LedgerActivityRoute &route,
                            const std::optional<LedgerSnapshot> &snapshot);
    // Shows the ledger for one employee account and currency, optionally one day.
    void openEmployeeLedger(const QString &accountID, const QString &currency,
                            const std::optional<QString> &day);
    // Shows the income and expense report of a scope another page computed, keeping the
    // report page's comparison basis and category side. Only a member who may view the company
    // reaches the reports; for anybody else nothing changes and false is returned.
    bool openReports(const FinancialReportScope &scope, bool canViewCompany);
};
