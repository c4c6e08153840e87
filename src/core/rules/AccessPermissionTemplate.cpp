/*
 * Decides a grant through a chain of early returns: known action, operating account, forbidden
 * action, open action, responsible member, then what the purpose leaves out; the order matters,
 * since later tests rely on earlier ones having returned.
 */
#include "rules/AccessPermissionTemplate.h"

#include "model/AccountGrant.h"

namespace AccessPermissionTemplate {

bool allowed(const QString &action, const Account &account, const std::optional<QString> &memberID)
{
    if (!AccountGrant::knownActions().contains(action))
        return false;
    const QString purpose = account.effectivePurpose();
    if (purpose == QLatin1String("operating"))
        return true;
    if (action == QLatin1String("distribution") || action == QLatin1String("capitalContribution"))
        return false;
    if (action == QLatin1String("view") || action == QLatin1String("transferIn"))
        return true;
    // An absent or empty id is turned away first, so it is never matched against the account's
    // responsible member.
    if (!memberID || memberID->isEmpty() || account.responsibleMemberID() != memberID)
        return false;
    if (purpose == QLatin1String("refund"))
        return action != QLatin1String("income") && action != QLatin1String("exchange");
    // Purposes that are neither operating nor refund end up here, unknown ones included.
    return action != QLatin1String("refund") && action != QLatin1String("exchange");
}

} // namespace AccessPermissionTemplate
