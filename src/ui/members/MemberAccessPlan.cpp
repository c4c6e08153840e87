/*
 * Works out which accounts a role can keep books on and rewrites a grant map when the bookkeeping
 * switch is turned. eligible() feeds daily(), and setRecording() applies both to the entries of a
 * copy, leaving the caller's map as it was.
 */
#include "members/MemberAccessPlan.h"

namespace {

const QString kPlanView = QStringLiteral("view");
// Serves both as a role code and as an account purpose.
const QString kPlanEmployee = QStringLiteral("employee");

} // namespace

namespace MemberAccessPlan {

const QList<QString> &roles()
{
    static const QList<QString> codes{ QStringLiteral("owner"), QStringLiteral("partner"),
                                       QStringLiteral("finance"), kPlanEmployee };
    return codes;
}

bool eligible(const Account &account, const QString &role, const std::optional<QString> &memberID)
{
    // While somebody is invited memberID is absent, so no account is eligible for the employee
    // role.
    if (role != kPlanEmployee)
        return !account.isEmployeeAccount();
    // An absent purpose does not count, even on an account with an owner member.
    return account.purpose == kPlanEmployee && memberID
        && account.responsibleMemberID() == memberID;
}

QSet<QString> daily(const Account &account, const QString &role,
                    const std::optional<QString> &memberID)
{
    if (account.archived || !eligible(account, role, memberID))
        return { kPlanView };
    if (role == kPlanEmployee)
        return { kPlanView, QStringLiteral("expense"), QStringLiteral("transferOut") };
    return { kPlanView, QStringLiteral("income"), QStringLiteral("expense") };
}

bool records(const MemberGrantMap &grants)
{
    for (const QSet<QString> &actions : grants) {
        for (const QString &action : actions) {
            if (action != kPlanView)
                return true;
        }
    }
    return false;
}

MemberGrantMap setRecording(bool on, const MemberGrantMap &grants, const QList<Account> &accounts,
                            const QString &role, const std::optional<QString> &memberID)
{
    MemberGrantMap result = grants;
    for (auto it = result.begin(); it != result.end(); ++it) {
        // Ignores `accounts`, so entries for accounts not in the list are trimmed too. Switching
        // on again brings back only the daily actions, not others held before.
        if (!on) {
            const bool viewed = it->contains(kPlanView);
            it->clear();
            if (viewed)
                it->insert(kPlanView);
            continue;
        }
        for (const Account &account : accounts) {
            if (account.id != it.key())
                continue;
            // For a finance member {view, transferOut} becomes {view, transferOut, income,
            // expense} on an unarchived account; an archived one gains at most "view".
            if (eligible(account, role, memberID))
                it->unite(daily(account, role, memberID));
            break;
        }
    }
    return result;
}

} // namespace MemberAccessPlan
