/*
 * Filters the navigation state in place against a snapshot: a selected transaction that is not
 * visible in it is reset, and the ledger path is rebuilt from the ids that are.
 */
#include "shell/WorkspaceReactions.h"

#include "visibility/OverviewVisibleSnapshot.h"

namespace WorkspaceReactions {

void afterMemberChange(WorkspaceNavigation &navigation, const LedgerSnapshot &snapshot)
{
    if (navigation.selectedTransaction
        && !overviewVisibleTransaction(*navigation.selectedTransaction, snapshot))
        navigation.selectedTransaction.reset();
    QStringList visible;
    for (const QString &id : std::as_const(navigation.ledgerPath)) {
        if (overviewVisibleTransaction(id, snapshot))
            visible.append(id);
    }
    navigation.ledgerPath = visible;
}

} // namespace WorkspaceReactions
