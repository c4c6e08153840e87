#include "accounts/AccountFormModel.h"

#include "accounts/AccountCurrencyChoice.h"
#include "foundation/LedgerError.h"
#include "rules/ReserveFundingPlan.h"
#include "shared/ManagementMutation.h"
#include "store/LedgerStore.h"

#include <QPointer>

namespace {

const QString kOperatingPurpose = QStringLiteral("operating");

} // namespace

AccountFormModel::AccountFormModel(LedgerStore &store, QObject *parent)
    : QObject(parent), m_store(store)
{
}

void AccountFormModel::appear()
{
    if (m_initialized)
        return;
    m_initialized = true;
    if (const auto &snapshot = m_store.snapshot()) {
        const QList<QString> &countries = snapshot->company.countries;
        if (countries == QList<QString>{ QStringLiteral("VN") })
            m_currencies = { QStringLiteral("VND") };
        else if (countries == QList<QString>{ QStringLiteral("ID") })
            m_currencies = { QStringLiteral("IDR") };
    }
    m_initialCurrencies = m_currencies;
    reconcileFundingMembers();
    emit changed();
}

void AccountFormModel::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit changed();
}

void AccountFormModel::setCurrencySearch(const QString &search)
{
    if (search == m_currencySearch)
        return;
    m_currencySearch = search;
    emit changed();
}

void AccountFormModel::setMultiple(bool multiple)
{
    if (multiple == m_multiple)
        return;
    m_multiple = multiple;
    if (!multiple && m_currencies.size() >= 2)
        setCurrencies({ AccountCurrencyChoice::firstInTableOrder(m_currencies) });
    emit changed();
}

void AccountFormModel::chooseCurrency(const QString &code)
{
    QSet<QString> next = m_currencies;
    if (!m_multiple)
        next = { code };
    else if (next.contains(code))
        next.remove(code);
    else
        next.insert(code);
    setCurrencies(next);
    emit changed();
}

void AccountFormModel::setSingleCurrency(const QString &code)
{
    setCurrencies(code.isEmpty() ? QSet<QString>{} : QSet<QString>{ code });
    emit changed();
}

void AccountFormModel::setCurrencies(const QSet<QString> &codes)
{
    m_currencies = codes;
    reconcileFundingMembers();
}

void AccountFormModel::setPurpose(const QString &purpose)
{
    if (purpose == m_purpose)
        return;
    m_purpose = purpose;
    reconcileFundingMembers();
    emit changed();
}

void AccountFormModel::setOperatorID(const QString &id)
{
    if (id == m_operatorID)
        return;
    m_operatorID = id;
    emit changed();
}

void AccountFormModel::setReturnAccountID(const QString &id)
{
    if (id == m_returnAccountID)
        return;
    m_returnAccountID = id;
    emit changed();
}

void AccountFormModel::setFundingMemberIDs(const QSet<QString> &ids)
{
    if (ids == m_fundingMemberIDs)
        return;
    m_fundingMemberIDs = ids;
    emit changed();
}

void AccountFormModel::reconcileFundingMembers()
{
    if (m_purpose == kOperatingPurpose) {
        m_fundingMemberIDs.clear();
        return;
    }
    const QSet<QString> eligible = eligibleFundingIDs();
    m_fundingMemberIDs.intersect(eligible);
    const auto &snapshot = m_store.snapshot();
    if (m_fundingMemberIDs.isEmpty() && snapshot && eligible.contains(snapshot->currentMember.id))
        m_fundingMemberIDs = { snapshot->currentMember.id };
}

QList<Member> AccountFormModel::members() const
{
    const auto &snapshot = m_store.snapshot();
    return snapshot ? ReserveFundingPlan::operatorCandidates(*snapshot, m_purpose)
                    : QList<Member>{};
}

QSet<QString> AccountFormModel::eligibleFundingIDs() const
{
    const auto &snapshot = m_store.snapshot();
    return snapshot ? ReserveFundingPlan::eligibleMemberIDs(*snapshot, m_currencies, std::nullopt)
                    : QSet<QString>{};
}

bool AccountFormModel::returnValid() const
{
    if (m_purpose == kOperatingPurpose || m_returnAccountID.isEmpty())
        return true;
    const auto &snapshot = m_store.snapshot();
    if (!snapshot)
        return false;
    for (const Account &account : snapshot->accounts) {
        if (account.id == m_returnAccountID)
            return ReserveFundingPlan::isReturnCandidate(account, std::nullopt, m_currencies);
    }
    return false;
}

bool AccountFormModel::fundingValid() const
{
    if (m_purpose == kOperatingPurpose)
        return true;
    return !m_fundingMemberIDs.isEmpty() && eligibleFundingIDs().contains(m_fundingMemberIDs);
}

bool AccountFormModel::hasDraft() const
{
    if (!m_initialized)
        return false;
    return !m_name.isEmpty() || m_multiple || m_purpose != kOperatingPurpose
        || !m_returnAccountID.isEmpty() || !m_operatorID.isEmpty() || !m_fundingMemberIDs.isEmpty()
        || m_currencies != m_initialCurrencies;
}

bool AccountFormModel::needsTwoCurrencies() const
{
    return m_multiple && m_currencies.size() <= 1;
}

bool AccountFormModel::canSave() const
{
    if (!returnValid() || !fundingValid() || m_name.trimmed().isEmpty())
        return false;
    if (m_currencies.size() < (m_multiple ? 2 : 1))
        return false;
    if (m_purpose != kOperatingPurpose || !m_operatorID.isEmpty()) {
        bool candidate = false;
        for (const Member &member : members())
            candidate = candidate || member.id == m_operatorID;
        if (!candidate)
            return false;
    }
    return m_store.canManage() && !m_store.isBusy() && !m_submitting && !m_resultUnknown;
}

AccountCreate AccountFormModel::body() const
{
    AccountCreate body;
    body.name = m_name.trimmed();
    body.currencies = AccountCurrencyChoice::sorted(m_currencies);
    if (!m_operatorID.isEmpty())
        body.operatorMemberID = m_operatorID;
    body.purpose = m_purpose;
    if (m_purpose != kOperatingPurpose) {
        if (!m_returnAccountID.isEmpty())
            body.returnAccountID = m_returnAccountID;
        body.fundingMemberIDs = AccountCurrencyChoice::sorted(m_fundingMemberIDs);
    }
    return body;
}

QCoro::Task<void> AccountFormModel::save()
{
    if (!canSave())
        co_return;
    m_submitting = true;
    m_formError.reset();
    emit changed();
    QPointer<AccountFormModel> self(this);
    std::exception_ptr failure;
    try {
        co_await m_store.createAccount(body());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!failure) {
        emit finished();
        m_submitting = false;
        emit changed();
        co_return;
    }
    m_resultUnknown = managementMutationIsUncertain(failure);
    m_formError = ledgerError(failure, m_store.locale());
    m_submitting = false;
    emit changed();
}

void AccountFormModel::showUnknownResult(const QString &message)
{
    m_resultUnknown = true;
    m_formError = message;
    emit changed();
}
