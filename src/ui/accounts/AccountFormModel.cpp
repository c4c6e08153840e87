/*
 * Holds the currency choice and the save rules of the creation form on top of the shared draft.
 * Setters change the draft, bring the funding members in line where the currencies changed, and
 * emit changed() once. save() checks canSave(), builds the command with body() and hands it to the
 * base's submit(). An uncertain failure sets m_resultUnknown, which nothing here resets, so
 * canSave() stays false from then on.
 */
#include "accounts/AccountFormModel.h"

#include "accounts/AccountCurrencyChoice.h"
#include "store/LedgerStore.h"

AccountFormModel::AccountFormModel(LedgerStore &store, QObject *parent)
    : AccountDraftModel(store, std::nullopt, parent)
{
    // hasDraft() counts any other purpose as a change, so an untouched form must start with this
    // one.
    m_purpose = QStringLiteral("operating");
}

void AccountFormModel::appear()
{
    if (m_initialized)
        return;
    // Set before the snapshot is read: a form that first appears without one starts with no
    // currency, and a later call does not choose one. A company in both countries gets none
    // either, since the whole list is compared.
    m_initialized = true;
    if (const auto &snapshot = m_store.snapshot()) {
        const QList<QString> &countries = snapshot->company.countries;
        if (countries == QList<QString>{ QStringLiteral("VN") })
            m_currencies = { QStringLiteral("VND") };
        else if (countries == QList<QString>{ QStringLiteral("ID") })
            m_currencies = { QStringLiteral("IDR") };
    }
    // Must follow the choice above, as hasDraft() compares the current set with this copy.
    m_initialCurrencies = m_currencies;
    reconcileFundingMembers();
    emit changed();
}

void AccountFormModel::setMultiple(bool multiple)
{
    if (multiple == m_multiple)
        return;
    m_multiple = multiple;
    // A set of one or none already fits single-currency mode and is kept.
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

// Who may fund depends on the currencies, so the setters change the set through here. It emits
// nothing; the caller does, once its own change is complete.
void AccountFormModel::setCurrencies(const QSet<QString> &codes)
{
    m_currencies = codes;
    reconcileFundingMembers();
}

bool AccountFormModel::hasDraft() const
{
    if (!m_initialized)
        return false;
    return !m_name.isEmpty() || m_multiple || !operating() || !m_returnAccountID.isEmpty()
        || !m_operatorID.isEmpty() || !m_fundingMemberIDs.isEmpty()
        || m_currencies != m_initialCurrencies;
}

bool AccountFormModel::needsTwoCurrencies() const
{
    return m_multiple && m_currencies.size() <= 1;
}

bool AccountFormModel::canSave() const
{
    if (!returnValid() || !fundingValid() || !nameAccepted())
        return false;
    // With only VND chosen, single mode passes (1 < 1 is false) and multi mode fails (1 < 2).
    if (m_currencies.size() < (m_multiple ? 2 : 1))
        return false;
    // Only an operating account may go without an operator. Once an operator is set, or the
    // purpose needs one, the id must be among the current candidates.
    if (!operating() || !m_operatorID.isEmpty()) {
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
    // An operating account sends neither field, even if the draft still holds a return account.
    if (!operating()) {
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
    // Named objects, not temporaries of the co_await: GCC 12 has destroyed such temporaries twice.
    const std::function<QCoro::Task<void>()> request = [this] {
        return m_store.createAccount(body());
    };
    const std::function<void()> hold = [this] {
        m_resultUnknown = true;
    };
    co_await submit(request, hold);
}

void AccountFormModel::showUnknownResult(const QString &message)
{
    m_resultUnknown = true;
    m_message = message;
    emit changed();
}
