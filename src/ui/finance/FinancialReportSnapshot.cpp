/*
 * Picks the snapshot a report may read by the current member's right to view the company.
 */
#include "finance/FinancialReportSnapshot.h"

#include "visibility/OverviewVisibleSnapshot.h"

LedgerSnapshot financialReportSnapshot(const LedgerSnapshot &snapshot)
{
    if (snapshot.currentMember.canViewCompany())
        return overviewVisibleSnapshot(snapshot);
    return financialReportShell(snapshot);
}

LedgerSnapshot financialReportShell(const LedgerSnapshot &snapshot)
{
    // The shell starts as a full copy, so a list added to the snapshot later stays visible unless
    // it is cleared here too.
    LedgerSnapshot shell = snapshot;
    shell.members.clear();
    shell.accounts.clear();
    shell.categories.clear();
    shell.transactions.clear();
    shell.attachments.clear();
    return shell;
}
