// What the signed-in member may do, answered from the current snapshot on every read; every
// answer is false without a snapshot.
#include "store/LedgerStore.h"

#include "rules/FinancialFeaturePolicy.h"

#include <initializer_list>

namespace {

// Company-wide rights: false for an inactive member; with a permission list (even an empty one)
// its words decide, without one the role decides.
bool holdsAll(const Member &member, std::initializer_list<const char *> words)
{
    // A missing permission list refuses here, and the role is not consulted: an owner without a
    // list fails every check made through this function.
    if (!member.active || !member.permissions)
        return false;
    // One missing word is enough to refuse. An empty word list would pass for an active member
    // with a permission list, so callers must name at least one word.
    for (const char *word : words) {
        if (!member.permissions->contains(QLatin1String(word)))
            return false;
    }
    return true;
}

bool companyRight(const Member &member, const char *word, std::initializer_list<const char *> roles)
{
    if (!member.active)
        return false;
    // A list overrides the role in both directions: an owner whose list lacks "exportData" may not
    // export, while a member of another role whose list has it may.
    if (member.permissions)
        return member.permissions->contains(QLatin1String(word));
    for (const char *role : roles) {
        if (member.role == QLatin1String(role))
            return true;
    }
    return false;
}

} // namespace

bool LedgerStore::canViewCompany() const
{
    // The snapshot test has to come first: && stops there when it is empty, so currentMember is
    // not read through nothing.
    return m_snapshot
        && companyRight(m_snapshot->currentMember, "viewCompany", { "owner", "admin" });
}

bool LedgerStore::canExport() const
{
    return m_snapshot
        && companyRight(m_snapshot->currentMember, "exportData", { "owner", "admin" });
}

bool LedgerStore::canManage() const
{
    return m_snapshot && mayManage(m_snapshot->currentMember);
}

// Takes the member as an argument, so the rule can be applied to a member who is not in the
// current snapshot. Without a list only "owner" passes; an admin, who may view and export, is
// refused.
bool LedgerStore::mayManage(const Member &member)
{
    return companyRight(member, "manageCompany", { "owner" });
}

bool LedgerStore::canManageFinancialSettings() const
{
    return canManage();
}

bool LedgerStore::canViewDividends() const
{
    return m_snapshot && m_snapshot->currentMember.canViewDividends();
}

bool LedgerStore::canSettleDividends() const
{
    return m_snapshot && m_snapshot->currentMember.canSettleDividends();
}

bool LedgerStore::canPostDividends() const
{
    return m_snapshot && m_snapshot->currentMember.canPostDividends();
}

bool LedgerStore::canCorrectDividends() const
{
    return m_snapshot && m_snapshot->currentMember.canCorrectDividends();
}

bool LedgerStore::canExportDividends() const
{
    return m_snapshot && m_snapshot->currentMember.canExportDividends();
}

bool LedgerStore::canViewCapital() const
{
    return m_snapshot && holdsAll(m_snapshot->currentMember, { "viewCapital" });
}

bool LedgerStore::canPostCapital() const
{
    // "postCapital" alone is not enough: without "viewCapital" in the same list the answer is
    // false.
    return m_snapshot && holdsAll(m_snapshot->currentMember, { "viewCapital", "postCapital" });
}

bool LedgerStore::canCorrectCapital() const
{
    return m_snapshot && holdsAll(m_snapshot->currentMember, { "viewCapital", "correctCapital" });
}

bool LedgerStore::canExportCapital() const
{
    return m_snapshot && holdsAll(m_snapshot->currentMember, { "viewCapital", "exportCapital" });
}

bool LedgerStore::canManageCapital() const
{
    // Stricter than canManage(): an active owner without a permission list passes there through
    // the role but fails here, because holdsAll needs both words in a list.
    return m_snapshot && holdsAll(m_snapshot->currentMember, { "viewCapital", "manageCompany" });
}

bool LedgerStore::canCopyOwnershipToDividends() const
{
    return m_snapshot
        && holdsAll(m_snapshot->currentMember, { "viewCapital", "manageCompany", "viewDividends" });
}

bool LedgerStore::canAccessCapital() const
{
    return m_snapshot && m_snapshot->currentMember.canAccessCapital();
}

bool LedgerStore::can(const QString &action, const QString &accountID) const
{
    return m_snapshot && m_snapshot->currentMember.can(action, accountID);
}

// Tells whether at least one account accepts an entry, not which one; can() answers for a given
// account.
bool LedgerStore::canRecord() const
{
    if (!m_snapshot)
        return false;
    const Member &member = m_snapshot->currentMember;
    // Missing account grants refuse whatever the role, since there is no fallback as in
    // companyRight.
    if (!member.active || !member.accountGrants)
        return false;
    // Five entry kinds; "refund" is deliberately not one of them.
    static const QStringList entryActions{ QStringLiteral("income"), QStringLiteral("expense"),
                                           QStringLiteral("transferOut"),
                                           QStringLiteral("exchange"), QStringLiteral("opening") };
    for (const AccountGrant &grant : *member.accountGrants) {
        // A grant that names no account cannot make recording possible, whatever actions it lists.
        if (grant.accountID.isEmpty())
            continue;
        for (const QString &action : grant.actions) {
            // The first match settles it: a grant of "refund" and "income" gives true, one of
            // "refund" alone moves on to the next grant.
            if (entryActions.contains(action))
                return true;
        }
    }
    return false;
}

bool LedgerStore::contributionsEnabled() const
{
    return m_snapshot && FinancialFeaturePolicy::contributionsEnabled(*m_snapshot);
}

bool LedgerStore::dividendsEnabled() const
{
    return m_snapshot && FinancialFeaturePolicy::dividendsEnabled(*m_snapshot);
}

QList<CapitalModuleTab> LedgerStore::capitalActiveTabs() const
{
    // Without a snapshot the result is an empty list, so callers can loop over it without a check
    // of their own.
    if (!m_snapshot)
        return {};
    return FinancialFeaturePolicy::activeTabs(*m_snapshot);
}

bool LedgerStore::showsCapitalNavigation() const
{
    return m_snapshot && FinancialFeaturePolicy::showsCapitalNavigation(*m_snapshot);
}
