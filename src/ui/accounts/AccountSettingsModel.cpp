/*
 * Holds the draft of changes to one existing account, decides whether it may be saved and carries
 * the save through. The state at opening stays in m_account and m_initialFundingMemberIDs: the
 * draft is compared with it to see what changed, and save() compares it with the store's snapshot
 * to notice changes made elsewhere. When the outcome of a save is unknown, the request is kept in
 * m_unconfirmedRequest, which blocks further saves until checkOutcome() has matched reloaded data
 * against the sent and the opened state.
 */
#include "accounts/AccountSettingsModel.h"

#include "accounts/AccountCurrencyChoice.h"
#include "accounts/AccountsCopy.h"
#include "foundation/AccessCopy.h"
#include "foundation/LedgerError.h"
#include "model/RecordLookup.h"
#include "rules/ReserveFundingPlan.h"
#include "service/APIError.h"
#include "shared/ManagementRecoveryCopy.h"
#include "store/LedgerStore.h"

#include <QPointer>

namespace {

// No responsible member becomes an empty string, the form m_operatorID uses for no operator, so
// the two compare directly.
QString effectiveOperator(const Account &account)
{
    return account.responsibleMemberID().value_or(QString());
}

QSet<QString> codeSet(const QList<QString> &codes)
{
    return QSet<QString>(codes.cbegin(), codes.cend());
}

// The result points into the snapshot's own list, so it must not be kept across a co_await;
// checkOutcome() looks the account up only after its refresh.
const Account *accountWithID(const LedgerSnapshot &snapshot, const QString &id)
{
    for (const Account &account : snapshot.accounts) {
        if (account.id == id)
            return &account;
    }
    return nullptr;
}

} // namespace

// Compares meaning rather than storage: currency order does not count, and a missing return
// account equals an empty one. Funding members are not covered, so checkOutcome() compares them
// separately.
bool managementAccountStateMatches(const Account &a, const Account &b)
{
    return codeSet(a.currencies) == codeSet(b.currencies) && a.id == b.id && a.name == b.name
        && a.archived == b.archived && a.effectivePurpose() == b.effectivePurpose()
        && effectiveOperator(a) == effectiveOperator(b)
        && a.returnAccountID.value_or(QString()) == b.returnAccountID.value_or(QString());
}

AccountSettingsModel::AccountSettingsModel(LedgerStore &store, Account account, QObject *parent)
    : AccountDraftModel(store, account.id, parent), m_account(std::move(account))
{
    // Each draft field starts from the same value dirty() compares it with, so a new draft counts
    // as unchanged. Without a snapshot both funding sets start empty.
    m_name = m_account.name;
    m_purpose = m_account.effectivePurpose();
    m_operatorID = effectiveOperator(m_account);
    m_returnAccountID = m_account.returnAccountID.value_or(QString());
    if (const auto &snapshot = m_store.snapshot())
        m_initialFundingMemberIDs = ReserveFundingPlan::fundingMemberIDs(*snapshot, m_account.id);
    m_fundingMemberIDs = m_initialFundingMemberIDs;
}

void AccountSettingsModel::setCurrencyAdded(const QString &code, bool added)
{
    if (added)
        m_addedCurrencies.insert(code);
    else
        m_addedCurrencies.remove(code);
    // The confirmation was given for the previous set: after ticking USD and confirming, ticking
    // EUR asks for it again.
    m_acknowledgeCurrencyAccess = false;
    emit changed();
}

void AccountSettingsModel::setAcknowledgeCurrencyAccess(bool on)
{
    if (on == m_acknowledgeCurrencyAccess)
        return;
    m_acknowledgeCurrencyAccess = on;
    emit changed();
}

void AccountSettingsModel::setAcknowledgeHistory(bool on)
{
    if (on == m_acknowledgeHistory)
        return;
    m_acknowledgeHistory = on;
    emit changed();
}

QSet<QString> AccountSettingsModel::currencySet() const
{
    return codeSet(m_account.currencies).unite(m_addedCurrencies);
}

bool AccountSettingsModel::changedOperator() const
{
    return m_operatorID != effectiveOperator(m_account);
}

bool AccountSettingsModel::needsHandover() const
{
    return changedOperator() || m_purpose != m_account.effectivePurpose();
}

// The two confirmations are left out, so ticking one of them alone gives nothing to save.
bool AccountSettingsModel::dirty() const
{
    return !m_addedCurrencies.isEmpty() || m_name != m_account.name
        || m_purpose != m_account.effectivePurpose() || changedOperator()
        || m_returnAccountID != m_account.returnAccountID.value_or(QString())
        || m_fundingMemberIDs != m_initialFundingMemberIDs;
}

// Checks just the added currencies. The return account must be an unarchived ordinary one holding
// each of them, and each needs a chosen funding member eligible for it. With USD and EUR added, a
// single chosen member eligible only for USD leaves EUR uncovered, and the result is false.
bool AccountSettingsModel::currencyCoverageValid() const
{
    if (operating() || m_addedCurrencies.isEmpty())
        return true;
    const auto &snapshot = m_store.snapshot();
    if (!snapshot)
        return false;
    const Account *target = accountWithID(*snapshot, m_returnAccountID);
    if (!target || target->archived || !ReserveFundingPlan::isOrdinaryAccount(*target))
        return false;
    for (const QString &code : m_addedCurrencies) {
        if (!target->currencies.contains(code))
            return false;
        // Asked for one code at a time, because different chosen members may cover different
        // currencies.
        const QSet<QString> funders
            = ReserveFundingPlan::eligibleMemberIDs(*snapshot, { code }, m_account.id);
        if (!funders.intersects(m_fundingMemberIDs))
            return false;
    }
    return true;
}

// Only an operating account may go without an operator. A chosen one must be found in the snapshot
// and be active.
bool AccountSettingsModel::operatorValid() const
{
    if (m_operatorID.isEmpty())
        return operating();
    const auto &snapshot = m_store.snapshot();
    if (!snapshot)
        return false;
    const Member *member = RecordLookup::find(snapshot->members, m_operatorID);
    return member && member->active;
}

bool AccountSettingsModel::employeeOperatesOtherAccount() const
{
    if (m_purpose == QLatin1String("employee") || m_operatorID.isEmpty())
        return false;
    const auto &snapshot = m_store.snapshot();
    const Member *member = snapshot ? RecordLookup::find(snapshot->members, m_operatorID) : nullptr;
    return member && member->role == QLatin1String("employee");
}

QString AccountSettingsModel::failureMessage(const std::exception_ptr &failure) const
{
    // The service refuses such an operator with its generic invalid-input code; the draft itself
    // tells this cause apart from the others, which the form's own checks already rule out.
    const std::optional<APIError> error = APIError::from(failure);
    if (error && error->code() == QLatin1String("invalid_input") && employeeOperatesOtherAccount())
        return AccountsCopy::text(QStringLiteral("employeeOperator"), m_store.locale());
    return AccountDraftModel::failureMessage(failure);
}

// Also false while a request is unconfirmed or running, which keeps a second save from starting
// before the first one's outcome is known.
bool AccountSettingsModel::valid() const
{
    if (!m_store.canManage() || !currencyCoverageValid())
        return false;
    if (!m_addedCurrencies.isEmpty() && !m_acknowledgeCurrencyAccess)
        return false;
    if (!returnValid() || m_unconfirmedRequest || m_store.isBusy() || m_submitting)
        return false;
    if (!nameAccepted() || !operatorValid())
        return false;
    // Unlike a new account's, an operating account's stored funding members must be let go.
    if (operating() ? !m_fundingMemberIDs.isEmpty() : !fundingValid())
        return false;
    return !needsHandover() || m_acknowledgeHistory;
}

// Builds the whole state expected after the save, for checkOutcome() to compare with; update()
// builds what is sent. The two must agree, or a successful save would be reported as a conflict.
AccountSettingsRequest AccountSettingsModel::request() const
{
    const bool ordinary = operating();
    const std::optional<QString> operatorID
        = m_operatorID.isEmpty() ? std::nullopt : std::optional<QString>(m_operatorID);
    Account next = m_account;
    next.name = m_name.trimmed();
    next.currencies.append(AccountCurrencyChoice::sorted(m_addedCurrencies));
    next.ownerMemberID = ordinary ? std::nullopt : operatorID;
    next.purpose = m_purpose;
    next.operatorMemberID = operatorID;
    next.returnAccountID = ordinary || m_returnAccountID.isEmpty()
        ? std::nullopt
        : std::optional<QString>(m_returnAccountID);
    return { next, m_fundingMemberIDs };
}

AccountUpdate AccountSettingsModel::update() const
{
    const bool ordinary = operating();
    AccountUpdate changes;
    changes.addCurrencies = AccountCurrencyChoice::sorted(m_addedCurrencies);
    changes.acknowledgeCurrencyAccess = m_acknowledgeCurrencyAccess;
    changes.name = m_name.trimmed();
    changes.purpose = m_purpose;
    changes.operatorMemberID = m_operatorID;
    changes.returnAccountID = ordinary ? QString() : m_returnAccountID;
    // Left unset for an operating account, where valid() has already required the draft's set to
    // be empty.
    if (!ordinary)
        changes.fundingMemberIDs = AccountCurrencyChoice::sorted(m_fundingMemberIDs);
    // A confirmation ticked before the operator and purpose were set back is not sent.
    changes.acknowledgeHistoryAccess = needsHandover() && m_acknowledgeHistory;
    return changes;
}

QString AccountSettingsModel::text(const QString &accessKey) const
{
    return AccessCopy::text(accessKey, m_store.locale());
}

void AccountSettingsModel::fail(const QString &message)
{
    m_message = message;
    emit changed();
}

QCoro::Task<void> AccountSettingsModel::save()
{
    if (!valid() || !dirty())
        co_return;
    const auto &snapshot = m_store.snapshot();
    const Account *current = snapshot ? accountWithID(*snapshot, m_account.id) : nullptr;
    if (!current || current->archived) {
        fail(text(QStringLiteral("accessRevoked")));
        co_return;
    }
    // Somebody else changed the account since the form opened: saving would overwrite it.
    if (current->currencies != m_account.currencies || current->name != m_account.name
        || current->purpose != m_account.purpose
        || current->operatorMemberID != m_account.operatorMemberID
        || current->returnAccountID != m_account.returnAccountID
        || ReserveFundingPlan::fundingMemberIDs(*snapshot, m_account.id)
            != m_initialFundingMemberIDs) {
        fail(text(QStringLiteral("settingsChanged")));
        co_return;
    }
    // Copied before the await, so a later check compares with the draft as it stood when the save
    // began.
    const AccountSettingsRequest sent = request();
    // Named objects, not temporaries of the co_await: GCC 12 has destroyed such temporaries twice.
    const std::function<QCoro::Task<void>()> request = [this] {
        return m_store.updateAccount(m_account.id, update());
    };
    const std::function<void()> hold = [this, sent] {
        m_unconfirmedRequest = sent;
    };
    co_await submit(request, hold);
}

// Reloads and compares. If an account was renamed from A to B and nothing else differs, finding B
// finishes the save, finding A releases the draft for another try, and finding C is a conflict
// that leaves the request unconfirmed.
QCoro::Task<void> AccountSettingsModel::checkOutcome()
{
    if (!m_unconfirmedRequest || m_submitting || m_store.isBusy())
        co_return;
    const AccountSettingsRequest sent = *m_unconfirmedRequest;
    m_submitting = true;
    emit changed();
    // The model may be destroyed while the refresh is awaited. The exception is stored rather than
    // handled in the catch block, so that this pointer is checked before any member is touched,
    // whether the refresh failed or not.
    QPointer<AccountSettingsModel> self(this);
    std::exception_ptr failure;
    try {
        co_await m_store.refresh(true);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Cleared before the branches below, since each of them emits changed() and listeners then
    // read this state.
    m_submitting = false;
    if (failure) {
        // The request stays unconfirmed after a failed refresh, so the check can be repeated.
        fail(ledgerError(failure, m_store.locale()));
        co_return;
    }
    const auto &snapshot = m_store.snapshot();
    const Account *current = snapshot ? accountWithID(*snapshot, m_account.id) : nullptr;
    if (!m_store.canManage() || !current) {
        fail(text(QStringLiteral("accessRevoked")));
        co_return;
    }
    const QSet<QString> funding = ReserveFundingPlan::fundingMemberIDs(*snapshot, m_account.id);
    if (managementAccountStateMatches(*current, sent.account) && funding == sent.fundingMemberIDs) {
        m_unconfirmedRequest.reset();
        emit finished();
        emit changed();
        co_return;
    }
    if (managementAccountStateMatches(*current, m_account)
        && funding == m_initialFundingMemberIDs) {
        m_unconfirmedRequest.reset();
        fail(ManagementRecoveryCopy::text(QStringLiteral("unchanged"), m_store.locale()));
        co_return;
    }
    fail(ManagementRecoveryCopy::text(QStringLiteral("conflict"), m_store.locale()));
}

// Enters the state of a save with unknown outcome, taking the request from the draft as it stands
// now.
void AccountSettingsModel::showUnconfirmed(const QString &message)
{
    m_unconfirmedRequest = request();
    fail(message);
}

// A refusal is a known outcome, so no request is kept for checking.
void AccountSettingsModel::showRefused(const std::exception_ptr &failure)
{
    fail(failureMessage(failure));
}
