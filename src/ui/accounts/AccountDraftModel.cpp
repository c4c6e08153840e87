/*
 * Holds what the user has entered in an account form and checks it against the store's current
 * snapshot. A setter that receives a new value stores it, settles what depends on it and then
 * emits changed(); an equal value emits nothing. The validity checks are worked out on each call,
 * so they follow the snapshot. submit() awaits the caller's request and turns its outcome into
 * finished() or a message.
 */
#include "accounts/AccountDraftModel.h"

#include "foundation/LedgerError.h"
#include "rules/ReserveFundingPlan.h"
#include "shared/ManagementMutation.h"
#include "shared/NameFieldRule.h"
#include "store/LedgerStore.h"

#include <QPointer>

AccountDraftModel::AccountDraftModel(LedgerStore &store, std::optional<QString> accountID,
                                     QObject *parent)
    : QObject(parent), m_store(store), m_accountID(std::move(accountID))
{
}

void AccountDraftModel::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit changed();
}

void AccountDraftModel::setCurrencySearch(const QString &search)
{
    if (search == m_currencySearch)
        return;
    m_currencySearch = search;
    emit changed();
}

void AccountDraftModel::setPurpose(const QString &purpose)
{
    if (purpose == m_purpose)
        return;
    m_purpose = purpose;
    reassigned();
    // Runs after the new purpose is stored and before changed(), so listeners read funding members
    // that already fit it.
    reconcileFundingMembers();
    emit changed();
}

void AccountDraftModel::setOperatorID(const QString &id)
{
    if (id == m_operatorID)
        return;
    m_operatorID = id;
    reassigned();
    emit changed();
}

void AccountDraftModel::setReturnAccountID(const QString &id)
{
    if (id == m_returnAccountID)
        return;
    m_returnAccountID = id;
    emit changed();
}

void AccountDraftModel::setFundingMemberIDs(const QSet<QString> &ids)
{
    if (ids == m_fundingMemberIDs)
        return;
    m_fundingMemberIDs = ids;
    emit changed();
}

// Drops funding members who are no longer eligible and, if none remain, falls back on the current
// member when eligible. With A chosen and B and C eligible, the choice becomes C if C is the
// current member, otherwise empty, which fundingValid() refuses. It emits nothing itself.
void AccountDraftModel::reconcileFundingMembers()
{
    if (operating()) {
        m_fundingMemberIDs.clear();
        return;
    }
    const QSet<QString> eligible = eligibleFundingIDs();
    m_fundingMemberIDs.intersect(eligible);
    const auto &snapshot = m_store.snapshot();
    if (m_fundingMemberIDs.isEmpty() && snapshot && eligible.contains(snapshot->currentMember.id))
        m_fundingMemberIDs = { snapshot->currentMember.id };
}

QList<Member> AccountDraftModel::members() const
{
    const auto &snapshot = m_store.snapshot();
    return snapshot ? ReserveFundingPlan::operatorCandidates(*snapshot, m_purpose)
                    : QList<Member>{};
}

QSet<QString> AccountDraftModel::eligibleFundingIDs() const
{
    const auto &snapshot = m_store.snapshot();
    return snapshot ? ReserveFundingPlan::eligibleMemberIDs(*snapshot, currencySet(), m_accountID)
                    : QSet<QString>{};
}

bool AccountDraftModel::returnValid() const
{
    // Having no return account is a valid choice; a chosen one must still be found in the snapshot
    // and qualify.
    if (operating() || m_returnAccountID.isEmpty())
        return true;
    const auto &snapshot = m_store.snapshot();
    if (!snapshot)
        return false;
    for (const Account &account : snapshot->accounts) {
        if (account.id == m_returnAccountID)
            return ReserveFundingPlan::isReturnCandidate(account, m_accountID, currencySet());
    }
    return false;
}

bool AccountDraftModel::fundingValid() const
{
    if (operating())
        return true;
    // This contains() is a subset test, which an empty set always passes, hence the separate check
    // for emptiness.
    return !m_fundingMemberIDs.isEmpty() && eligibleFundingIDs().contains(m_fundingMemberIDs);
}

QString AccountDraftModel::failureMessage(const std::exception_ptr &failure) const
{
    return ledgerError(failure, m_store.locale());
}

bool AccountDraftModel::nameAccepted() const
{
    return NameFieldRule::accepts(m_name, ShownName::kAccountName);
}

std::optional<QString> AccountDraftModel::nameRefusal() const
{
    return NameFieldRule::refusal(m_name, ShownName::kAccountName, m_store.locale());
}

// Both functions are held by reference, and holdUncertain is used after the wait, so the caller
// must keep them alive until the task ends.
QCoro::Task<void> AccountDraftModel::submit(const std::function<QCoro::Task<void>()> &request,
                                            const std::function<void()> &holdUncertain)
{
    m_submitting = true;
    m_message.reset();
    emit changed();
    // The model may be deleted while the request is pending; after the wait no member may be
    // touched until this pointer has been checked.
    QPointer<AccountDraftModel> self(this);
    std::exception_ptr failure;
    try {
        co_await request();
    } catch (...) {
        // Kept rather than handled here, so the check on `self` comes before success and failure
        // alike.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!failure) {
        // Listeners of finished() still find the draft submitting; the flag falls only afterwards.
        emit finished();
        m_submitting = false;
        emit changed();
        co_return;
    }
    // An uncertain failure calls holdUncertain() first, then sets its message and ends the
    // submission as other failures do.
    if (managementMutationIsUncertain(failure))
        holdUncertain();
    m_message = failureMessage(failure);
    m_submitting = false;
    emit changed();
}
