#pragma once

#include "model/Account.h"
#include "model/AccountRequests.h"
#include "model/LedgerSnapshot.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <optional>

class LedgerStore;

// The state an account settings save asks for, kept while its outcome is unconfirmed.
struct AccountSettingsRequest
{
    Account account;
    QSet<QString> fundingMemberIDs;

    friend bool operator==(const AccountSettingsRequest &, const AccountSettingsRequest &)
        = default;
};

// Whether two states of an account agree in everything an account change can alter: currencies
// as sets, name, archived flag, effective purpose, effective operator and return account (none
// counting as empty). Balances never count.
[[nodiscard]] bool managementAccountStateMatches(const Account &a, const Account &b);

// The draft and rules of the account settings form, apart from its widgets. `account` is the
// account as the page showed it when the form opened; it stays fixed while the form is open, and
// every derived value reads the store's current snapshot.
class AccountSettingsModel : public QObject
{
    Q_OBJECT

public:
    AccountSettingsModel(LedgerStore &store, Account account, QObject *parent = nullptr);

    [[nodiscard]] LedgerStore &store() const { return m_store; }
    [[nodiscard]] const Account &account() const { return m_account; }
    [[nodiscard]] const QSet<QString> &initialFundingMemberIDs() const
    {
        return m_initialFundingMemberIDs;
    }

    // ---- The draft ---------------------------------------------------------------------------
    [[nodiscard]] const QSet<QString> &addedCurrencies() const { return m_addedCurrencies; }
    [[nodiscard]] const QString &currencySearch() const { return m_currencySearch; }
    [[nodiscard]] bool acknowledgeCurrencyAccess() const { return m_acknowledgeCurrencyAccess; }
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QString &purpose() const { return m_purpose; }
    [[nodiscard]] const QString &operatorID() const { return m_operatorID; }
    [[nodiscard]] const QString &returnAccountID() const { return m_returnAccountID; }
    [[nodiscard]] const QSet<QString> &fundingMemberIDs() const { return m_fundingMemberIDs; }
    [[nodiscard]] bool acknowledgeHistory() const { return m_acknowledgeHistory; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    [[nodiscard]] const std::optional<AccountSettingsRequest> &unconfirmedRequest() const
    {
        return m_unconfirmedRequest;
    }

    void setName(const QString &name);
    void setCurrencySearch(const QString &search);
    // Turning a currency on or off withdraws the currency-access acknowledgement.
    void setCurrencyAdded(const QString &code, bool added);
    void setAcknowledgeCurrencyAccess(bool on);
    // A new purpose withdraws the handover acknowledgement and brings the funding members in
    // line: none for an operating account, else the eligible ones, else the signed-in member.
    void setPurpose(const QString &purpose);
    // A new operator withdraws the handover acknowledgement.
    void setOperatorID(const QString &id);
    void setReturnAccountID(const QString &id);
    void setFundingMemberIDs(const QSet<QString> &ids);
    void setAcknowledgeHistory(bool on);

    // ---- Derived -----------------------------------------------------------------------------
    // The account's currencies and the added ones.
    [[nodiscard]] QSet<QString> currencySet() const;
    [[nodiscard]] QSet<QString> eligibleFundingIDs() const;
    [[nodiscard]] bool changedOperator() const;
    [[nodiscard]] bool needsHandover() const;
    [[nodiscard]] bool returnValid() const;
    [[nodiscard]] bool dirty() const;
    [[nodiscard]] bool currencyCoverageValid() const;
    // Whether the operator may be saved. A stored operator left alone stays valid while active;
    // one chosen in this edit, or kept through a purpose change, must be a candidate of the
    // operator picker, so an employee-role member never ends up running an ordinary account.
    [[nodiscard]] bool operatorValid() const;
    [[nodiscard]] bool valid() const;

    // The state a save asks for, and the update it sends.
    [[nodiscard]] AccountSettingsRequest request() const;
    [[nodiscard]] AccountUpdate update() const;

    // Checks the account against the snapshot, then sends the update. A success emits
    // `finished`; a failure that may have been applied keeps the request and locks the form.
    QCoro::Task<void> save();
    // Refreshes, then compares the account with the request and with the state at opening:
    // applied closes, not applied unlocks with "unchanged", anything else stays locked.
    QCoro::Task<void> checkOutcome();

    // A state only a save reaches, for the screen gallery.
    void showUnconfirmed(const QString &message);

signals:
    void changed();
    void finished();

private:
    [[nodiscard]] QString text(const QString &accessKey) const;
    void fail(const QString &message);

    LedgerStore &m_store;
    Account m_account;
    QSet<QString> m_initialFundingMemberIDs;
    QSet<QString> m_addedCurrencies;
    QString m_currencySearch;
    bool m_acknowledgeCurrencyAccess = false;
    QString m_name;
    QString m_purpose;
    QString m_operatorID;
    QString m_returnAccountID;
    QSet<QString> m_fundingMemberIDs;
    bool m_acknowledgeHistory = false;
    bool m_submitting = false;
    std::optional<QString> m_errorMessage;
    std::optional<AccountSettingsRequest> m_unconfirmedRequest;
};
