// Saving the member form: the invitation, the update with its staleness check, and the check
// of an update whose outcome is unknown.
#include "members/MemberFormModel.h"

#include "foundation/AccessCopy.h"
#include "foundation/LedgerError.h"
#include "shared/ManagementMutation.h"
#include "shared/ManagementRecoveryCopy.h"
#include "store/LedgerStore.h"

#include <QPointer>

#include <algorithm>

// Starts from the member as opened, so the id and every field not assigned below go through
// unchanged. It dereferences m_member, so callers first make sure that a member is being edited.
Member MemberFormModel::updateRequest() const
{
    Member request = *m_member;
    request.role = m_role;
    request.active = m_active;
    request.permissions = sortedWords(m_permissions);
    request.accountGrants = serializedGrants();
    request.accountIDs = sentAccountIDs();
    return request;
}

bool MemberFormModel::memberIsStale() const
{
    // Another manager may have changed the member since the form opened; the form would then
    // overwrite rights it never showed. Lists compare in order, as stored.
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    if (!snapshot)
        return true;
    const auto held = std::find_if(snapshot->members.cbegin(), snapshot->members.cend(),
                                   [this](const Member &m) { return m.id == m_member->id; });
    if (held == snapshot->members.cend())
        return true;
    // An order-sensitive comparison: permissions stored as [a, b] when the form opened and as [b,
    // a] now count as stale, although managementMemberStateMatches() would call the two equal.
    return held->role != m_member->role || held->active != m_member->active
        || held->permissions != m_member->permissions
        || held->accountGrants != m_member->accountGrants;
}

QCoro::Task<void> MemberFormModel::save()
{
    // Tested before valid(), because the draft is still filled in after a successful invitation
    // and would otherwise be sent a second time.
    if (m_invitation) {
        emit dismissRequested();
        co_return;
    }
    if (!valid() || m_submitting || m_store.isBusy() || locked())
        co_return;
    // Built before the first suspension, so the failure branch keeps exactly what was sent even if
    // the draft differs by then. An empty request also marks the invitation path further down.
    std::optional<Member> request;
    if (m_member)
        request = updateRequest();
    // Set before anything is awaited: a second save() arriving while this one is suspended returns
    // at the check above.
    m_submitting = true;
    m_recoveryMessage.reset();
    emit changed();

    // The form can be destroyed while a store call is pending. The coroutine then resumes with a
    // dangling this, so self is tested after each co_await before any field is touched.
    const QPointer<MemberFormModel> self(this);
    std::exception_ptr failure;
    try {
        if (request) {
            if (memberIsStale()) {
                m_recoveryMessage
                    = AccessCopy::text(QStringLiteral("accessRevoked"), m_store.locale());
                m_submitting = false;
                emit changed();
                co_return;
            }
            MemberUpdate changes;
            changes.role = request->role;
            changes.accountIDs = request->accountIDs;
            changes.active = request->active;
            changes.permissions = request->permissions;
            changes.accountGrants = request->accountGrants;
            co_await m_store.updateMember(request->id, changes, false);
            if (!self)
                co_return;
            emit dismissRequested();
            m_submitting = false;
            emit changed();
            co_return;
        }
        Invite invitation;
        invitation.name = m_name.trimmed();
        invitation.email = m_email.trimmed();
        invitation.role = m_role;
        invitation.accountIDs = sentAccountIDs();
        invitation.permissions = sortedWords(m_permissions);
        invitation.accountGrants = serializedGrants();
        const QString code = co_await m_store.invite(invitation, false);
        if (!self)
            co_return;
        m_invitation = code;
        m_submitting = false;
        emit changed();
        co_return;
    } catch (...) {
        // Both paths end here with their exception kept, so that self can be tested before the
        // failure is written into the form.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // An invitation the service may have made has a live code nobody saw: sending again
    // would make a second one, so the form stays locked until it is closed.
    if (request && managementMutationIsUncertain(failure))
        m_unconfirmedUpdate = request;
    // Assigned either way, so a definite failure leaves the flag false and the invitation can be
    // corrected and sent again.
    if (!request)
        m_invitationUnconfirmed = managementMutationIsUncertain(failure);
    m_recoveryMessage = ledgerError(failure, m_store.locale());
    m_submitting = false;
    emit changed();
}

QCoro::Task<void> MemberFormModel::checkUpdateOutcome()
{
    if (!m_unconfirmedUpdate || !m_member || m_submitting || m_store.isBusy())
        co_return;
    const Member request = *m_unconfirmedUpdate;
    m_submitting = true;
    emit changed();

    const QPointer<MemberFormModel> self(this);
    std::exception_ptr failure;
    try {
        co_await m_store.refresh(false);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_submitting = false;
    const QString locale = m_store.locale();
    // A failed refresh proves nothing about the update. The kept request stays in place, so the
    // check can be repeated.
    if (failure) {
        m_recoveryMessage = ledgerError(failure, locale);
        emit changed();
        co_return;
    }
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    // Points into the store's snapshot and is used only up to the end of this function, with no
    // co_await in between that could let the snapshot be replaced.
    const Member *record = nullptr;
    if (snapshot) {
        for (const Member &candidate : snapshot->members) {
            if (candidate.id == m_member->id) {
                record = &candidate;
                break;
            }
        }
    }
    if (!m_store.canManage() || !record) {
        m_recoveryMessage = AccessCopy::text(QStringLiteral("accessRevoked"), locale);
    } else if (managementMemberStateMatches(*record, request)) {
        // The request is compared before the member as opened. If the two are equal, as when
        // nothing was edited, the check therefore ends as saved and not as "unchanged".
        m_unconfirmedUpdate.reset();
        emit dismissRequested();
    } else if (managementMemberStateMatches(*record, *m_member)) {
        m_unconfirmedUpdate.reset();
        m_recoveryMessage = ManagementRecoveryCopy::text(QStringLiteral("unchanged"), locale);
    } else {
        m_recoveryMessage = ManagementRecoveryCopy::text(QStringLiteral("conflict"), locale);
    }
    emit changed();
}

void MemberFormModel::showPreview(const MemberFormPreview &preview)
{
    load();
    m_invitation = preview.invitation;
    m_invitationUnconfirmed = preview.invitationUnconfirmed;
    // An invited member has no record to build a request from, so the flag has no effect there.
    if (preview.unconfirmedUpdate && m_member)
        m_unconfirmedUpdate = updateRequest();
    m_recoveryMessage = preview.recoveryMessage;
    emit changed();
}

QSet<QString> MemberFormModel::normalizedPermissions(const Member &member)
{
    // A list that is present but empty means no permissions at all; only a missing list falls back
    // to what the role allows.
    if (member.permissions)
        return QSet<QString>(member.permissions->cbegin(), member.permissions->cend());
    QSet<QString> fallback;
    if (member.canViewCompany())
        fallback.insert(QStringLiteral("viewCompany"));
    if (member.canExport())
        fallback.insert(QStringLiteral("exportData"));
    if (member.canManage())
        fallback.insert(QStringLiteral("manageCompany"));
    return fallback;
}

// Entries for one account are merged: a1 with [view] and a1 again with [edit] give a1 with {view,
// edit}. A grant list that is present but empty gives an empty map, and accountIDs is then not
// consulted.
MemberGrantMap MemberFormModel::normalizedGrants(const Member &member)
{
    MemberGrantMap grants;
    if (member.accountGrants) {
        for (const AccountGrant &grant : *member.accountGrants) {
            if (!grant.actions.isEmpty())
                grants[grant.accountID].unite(
                    QSet<QString>(grant.actions.cbegin(), grant.actions.cend()));
        }
    } else {
        for (const QString &id : member.accountIDs)
            grants[id].insert(QStringLiteral("view"));
    }
    return grants;
}

// Name and e-mail are left out because an update does not send them, so a difference there cannot
// turn a saved update into a conflict.
bool MemberFormModel::managementMemberStateMatches(const Member &a, const Member &b)
{
    return a.id == b.id && a.role == b.role && a.active == b.active
        && normalizedPermissions(a) == normalizedPermissions(b)
        && normalizedGrants(a) == normalizedGrants(b);
}
