/*
 * Loads and revokes the pending invitations behind the members page and keeps the flags and
 * message the page draws from. Both coroutines note identity() before they suspend and compare it
 * again before they take an answer or report a failure, so data asked for under one company or
 * member is not shown under another. m_loading and m_revoking feed idle(), which lets one
 * operation run at a time. After a change of state, changed() tells the view to draw itself again.
 */
#include "members/CompanyMembersModel.h"

#include "foundation/LedgerError.h"
#include "shared/CompanyIdentityCopy.h"
#include "shared/ManagementMutation.h"
#include "store/LedgerStore.h"

#include <QPointer>

CompanyMembersModel::CompanyMembersModel(LedgerStore &store, QObject *parent)
    : QObject(parent), m_store(store)
{
    // Qt calls slots in connection order, so a new identity has emptied the shown page before the
    // changed() of the same snapshot goes out.
    connect(&m_store, &LedgerStore::snapshotChanged, this, &CompanyMembersModel::watchIdentity);
    connect(&m_store, &LedgerStore::snapshotChanged, this, &CompanyMembersModel::changed);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &CompanyMembersModel::changed);
}

QString CompanyMembersModel::identity() const
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    const QString company = snapshot ? snapshot->company.id : QString();
    const QString member = snapshot ? snapshot->currentMember.id : QString();
    const QString access = m_store.canManage() ? QStringLiteral("manage") : QStringLiteral("read");
    return company + QLatin1Char('/') + member + QLatin1Char('/') + access;
}

bool CompanyMembersModel::idle() const
{
    return !m_loading && !m_revoking && !m_store.isBusy();
}

void CompanyMembersModel::appear()
{
    // A window restored from minimised gets another show event without disappear() before it; this
    // guard keeps that from loading again.
    if (m_shown)
        return;
    m_shown = true;
    m_shownIdentity = identity();
    // The coroutine runs at once up to its first suspension and continues after the task object is
    // dropped.
    auto task = reload(false);
    Q_UNUSED(task);
}

void CompanyMembersModel::disappear()
{
    m_shown = false;
    m_invitations.clear();
    m_loaded = false;
    m_revokeTarget.reset();
    emit changed();
}

void CompanyMembersModel::watchIdentity()
{
    if (!m_shown || identity() == m_shownIdentity)
        return;
    m_shownIdentity = identity();
    m_invitations.clear();
    m_loaded = false;
    m_message.reset();
    m_revokeTarget.reset();
    emit identityReset();
    emit changed();
    auto task = reload(false);
    Q_UNUSED(task);
}

QCoro::Task<void> CompanyMembersModel::reload(bool refreshSnapshot)
{
    const QString expected = identity();
    m_invitations.clear();
    m_loaded = false;
    m_message.reset();
    if (!idle()) {
        emit changed();
        co_return;
    }
    m_loading = true;
    emit changed();

    // The page may be destroyed while the coroutine is suspended, so members are touched after a
    // co_await only once this pointer is checked.
    const QPointer<CompanyMembersModel> self(this);
    std::exception_ptr failure;
    try {
        if (refreshSnapshot)
            co_await m_store.refresh(false);
        // Another identity, or one that no longer manages, has no pending list to ask for.
        if (self && identity() == expected && m_store.canManage()) {
            QList<PendingInvitation> answer = co_await m_store.loadInvitations(false);
            if (self)
                takeInvitations(std::move(answer), expected);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // A read can simply be repeated: its failure is never treated as uncertain.
    if (failure && identity() == expected) {
        m_invitations.clear();
        m_message = ledgerError(failure, m_store.locale());
    }
    // Falls even when the answer was dropped, otherwise idle() would stay false.
    m_loading = false;
    emit changed();
}

void CompanyMembersModel::takeInvitations(QList<PendingInvitation> answer, const QString &expected)
{
    if (identity() == expected && m_store.canManage()) {
        m_invitations = std::move(answer);
        // An empty answer also counts as loaded; this is how the view tells "none pending" from
        // "not known".
        m_loaded = true;
    }
}

void CompanyMembersModel::showPreview(const QList<PendingInvitation> &invitations)
{
    // With m_shown set, a later appear() returns early and does not replace the given list.
    m_shown = true;
    m_shownIdentity = identity();
    m_invitations = invitations;
    m_loaded = true;
    emit changed();
}

void CompanyMembersModel::setRevokeTarget(const std::optional<PendingInvitation> &invitation)
{
    m_revokeTarget = invitation;
    emit changed();
}

// Taken by value, since the coroutine must own the invitation across the suspension. After a
// failure the list stays empty until a later load succeeds.
QCoro::Task<void> CompanyMembersModel::revoke(PendingInvitation invitation)
{
    if (!m_store.canManage() || !idle())
        co_return;
    const QString expected = identity();
    m_revokeTarget.reset();
    m_revoking = true;
    m_invitations.clear();
    m_loaded = false;
    m_message.reset();
    emit changed();

    const QPointer<CompanyMembersModel> self(this);
    std::exception_ptr failure;
    try {
        QList<PendingInvitation> remaining
            = co_await m_store.revokeInvitation(invitation.id, false);
        if (self)
            takeInvitations(std::move(remaining), expected);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure && identity() == expected)
        m_message = managementMutationIsUncertain(failure)
            ? CompanyIdentityCopy::text(QStringLiteral("revokeUnknown"), m_store.locale())
            : ledgerError(failure, m_store.locale());
    m_revoking = false;
    emit changed();
}
