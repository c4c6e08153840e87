/*
 * Answers what a member may do from the record's own data, without changing it. Company-wide
 * questions require an active member, then look for words in the permission list; some fall back
 * to the role when that list is absent. Account actions are looked up in the account grants, with
 * extra paths for "view". The helpers at the top do not look at the active flag, so their callers
 * have to test it.
 */
#include "model/Member.h"

namespace {

const QString kOwner = QStringLiteral("owner");
const QString kAdmin = QStringLiteral("admin");

// Whether the permission list is present and holds the word exactly.
bool holds(const Member &m, const char *word)
{
    return m.permissions && m.permissions->contains(QLatin1String(word));
}

bool ownerOrAdmin(const Member &m)
{
    return m.role == kOwner || m.role == kAdmin;
}

// The dividend book is visible through either word; every dividend action needs it.
bool dividendBook(const Member &m)
{
    return holds(m, "manageCompany") || holds(m, "viewDividends");
}

// Grants for the same account add up: the search goes on past a matching account whose actions
// lack the word.
bool grantAllows(const Member &m, const QString &action, const QString &accountID)
{
    if (!m.accountGrants)
        return false;
    for (const AccountGrant &grant : *m.accountGrants) {
        if (grant.accountID == accountID && grant.actions.contains(action))
            return true;
    }
    return false;
}

} // namespace

bool Member::can(const QString &action, const QString &accountID) const
{
    if (!active || accountID.isEmpty() || !AccountGrant::knownActions().contains(action))
        return false;
    if (action == u"view") {
        if (canViewCompany())
            return true;
        // A present grant list decides even when it is empty: with no grants and accountIDs
        // holding "A", "view" on "A" is refused here.
        if (accountGrants)
            return grantAllows(*this, action, accountID);
        return accountIDs.contains(accountID);
    }
    return grantAllows(*this, action, accountID);
}

bool Member::canViewCompany() const
{
    return active && (permissions ? holds(*this, "viewCompany") : ownerOrAdmin(*this));
}

bool Member::canExport() const
{
    return active && (permissions ? holds(*this, "exportData") : ownerOrAdmin(*this));
}

bool Member::canManage() const
{
    // Without a list only the owner manages, while an admin still passes canViewCompany and
    // canExport.
    return active && (permissions ? holds(*this, "manageCompany") : role == kOwner);
}

bool Member::canViewDividends() const
{
    return active && (permissions ? dividendBook(*this) : role == kOwner);
}

bool Member::canPostDividends() const
{
    // There is no role fallback: an owner without a permission list is refused here, although
    // canViewDividends accepts that owner.
    return active && dividendBook(*this) && holds(*this, "postDividends");
}

bool Member::canSettleDividends() const
{
    return active && dividendBook(*this) && holds(*this, "settleDividends");
}

bool Member::canCorrectDividends() const
{
    return active && dividendBook(*this) && holds(*this, "correctDividends");
}

bool Member::canExportDividends() const
{
    return active && dividendBook(*this) && holds(*this, "exportDividends");
}

bool Member::canViewCapital() const
{
    return active && holds(*this, "viewCapital");
}

bool Member::canPostCapital() const
{
    return canViewCapital() && holds(*this, "postCapital");
}

bool Member::canCorrectCapital() const
{
    return canViewCapital() && holds(*this, "correctCapital");
}

bool Member::canExportCapital() const
{
    return canViewCapital() && holds(*this, "exportCapital");
}

bool Member::canManageCapital() const
{
    return canViewCapital() && holds(*this, "manageCompany");
}

bool Member::canCopyOwnershipToDividends() const
{
    return canManageCapital() && holds(*this, "viewDividends");
}

bool Member::canAccessCapital() const
{
    if (!active)
        return false;
    if (!permissions)
        return role == kOwner;
    // Wider than canViewCapital: "viewDividends" or "manageCompany" alone is enough here.
    return holds(*this, "viewCapital") || holds(*this, "manageCompany")
        || holds(*this, "viewDividends");
}

bool Member::canRecord() const
{
    if (!active || !accountGrants)
        return false;
    for (const AccountGrant &grant : *accountGrants) {
        // can() refuses an empty account id, so such a grant could never permit an entry.
        if (grant.accountID.isEmpty())
            continue;
        for (const QString &action : grant.actions) {
            if (AccountGrant::creationActions().contains(action))
                return true;
        }
    }
    return false;
}
