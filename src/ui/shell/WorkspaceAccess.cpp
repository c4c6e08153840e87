/*
 * Gathers the access answers of a workspace into one value. Both factories first fill the member
 * and snapshot fields from the snapshot they are given. The remaining fields come from the store
 * in of(), and from that same snapshot in preview(), which therefore needs no session.
 */
#include "shell/WorkspaceAccess.h"

#include "model/LedgerSnapshot.h"
#include "rules/FinancialFeaturePolicy.h"
#include "store/LedgerStore.h"

namespace {

// Fills only the fields tied to the given snapshot; the others keep their false defaults until the
// calling factory sets them.
WorkspaceAccess memberAnswers(const LedgerSnapshot &snapshot)
{
    const Member &member = snapshot.currentMember;
    WorkspaceAccess access;
    access.memberCanViewCompany = member.canViewCompany();
    access.memberCanManage = member.canManage();
    access.memberRole = member.role;
    access.snapshotHasAccounts = !snapshot.accounts.isEmpty();
    access.snapshotShowsCapitalNavigation
        = FinancialFeaturePolicy::showsCapitalNavigation(snapshot);
    return access;
}

void featureAnswers(WorkspaceAccess &access, const LedgerSnapshot &snapshot)
{
    access.showsCapitalNavigation = FinancialFeaturePolicy::showsCapitalNavigation(snapshot);
    access.contributionsEnabled = FinancialFeaturePolicy::contributionsEnabled(snapshot);
    access.dividendsEnabled = FinancialFeaturePolicy::dividendsEnabled(snapshot);
}

} // namespace

WorkspaceAccess WorkspaceAccess::of(const LedgerSnapshot &snapshot, const LedgerStore &store)
{
    WorkspaceAccess access = memberAnswers(snapshot);
    access.canManage = store.canManage();
    access.canRecord = store.canRecord();
    access.canAccessCapital = store.canAccessCapital();
    access.canViewCapital = store.canViewCapital();
    // Without a snapshot in the store the three feature answers stay false, even if
    // snapshotShowsCapitalNavigation is already true from the snapshot passed in.
    if (store.snapshot())
        featureAnswers(access, *store.snapshot());
    return access;
}

WorkspaceAccess WorkspaceAccess::preview(const LedgerSnapshot &snapshot)
{
    WorkspaceAccess access = memberAnswers(snapshot);
    const Member &member = snapshot.currentMember;
    access.canManage = member.canManage();
    access.canRecord = member.canRecord();
    access.canAccessCapital = member.canAccessCapital();
    access.canViewCapital = member.canViewCapital();
    featureAnswers(access, snapshot);
    return access;
}
