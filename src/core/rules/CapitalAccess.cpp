/*
 * Filters the snapshot's accounts down to those the current member may book capital into, after a
 * check of the member's own right that can end the search early.
 */
#include "rules/CapitalAccess.h"

namespace CapitalAccess {

QList<Account> accounts(const LedgerSnapshot &snapshot, const std::optional<QString> &currency)
{
    const Member &member = snapshot.currentMember;
    if (!member.canPostCapital())
        return {};
    QList<Account> result;
    for (const Account &account : snapshot.accounts) {
        // An absent purpose counts as operating. The view and capitalContribution grants are asked
        // for separately, so holding one doesn't stand in for the other.
        if (account.archived || (account.purpose && *account.purpose != QLatin1String("operating"))
            || account.ownerMemberID || account.currencies.isEmpty()
            || (currency && !account.currencies.contains(*currency))
            || !member.can(QStringLiteral("view"), account.id)
            || !member.can(QStringLiteral("capitalContribution"), account.id))
            continue;
        result.append(account);
    }
    return result;
}

} // namespace CapitalAccess
