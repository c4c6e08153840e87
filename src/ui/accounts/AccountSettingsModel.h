#pragma once

#include "accounts/AccountDraftModel.h"
#include "model/Account.h"
#include "model/AccountRequests.h"
#include "model/LedgerSnapshot.h"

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
class AccountSettingsModel : public AccountDraftModel
{
    Q_OBJECT

public:
    AccountSettingsModel(LedgerStore &store, Account account, QObject *parent = nullptr);

    [[nodiscard]] const Account &account() const { return m_account; }
    [[nodiscard]] const QSet<QString> &initialFundingMemberIDs() const
    {
        return m_initialFundingMemberIDs;
    }

    // ---- The draft ---------------------------------------------------------------------------
    [[nodiscard]] const QSet<QString> &addedCurrencies() const { return m_addedCurrencies; }
    [[nodiscard]] bool acknowledgeCurrencyAccess() const { return m_acknowledgeCurrencyAccess; }
    [[nodiscard]] bool acknowledgeHistory() const { return m_acknowledgeHistory; }
    [[nodiscard]] const std::optional<QString> &errorMessage() const { return m_message; }
    [[nodiscard]] const std::optional<AccountSettingsRequest> &unconfirmedRequest() const
    {
        return m_unconfirmedRequest;
    }

    // Turning a currency on or off withdraws the currency-access acknowledgement.
    void setCurrencyAdded(const QString &code, bool added);
    void setAcknowledgeCurrencyAccess(bool on);
    // A new purpose or operator also withdraws the handover acknowledgement.
    void setAcknowledgeHistory(bool on);

    // ---- Derived -----------------------------------------------------------------------------
    // The account's currencies and the added ones.
    [[nodiscard]] QSet<QString> currencySet() const override;
    [[nodiscard]] bool changedOperator() const;
    [[nodiscard]] bool needsHandover() const;
    [[nodiscard]] bool dirty() const;
    [[nodiscard]] bool currencyCoverageValid() const;
    // Whether the operator may be saved: an active member of the company, whatever the role (the
    // picker offers only suitable ones); no operator only for an operating account. The service
    // refuses an employee-role member on anything but an employee account, and the message line
    // then says so.
    [[nodiscard]] bool operatorValid() const;
    [[nodiscard]] bool valid() const;
    [[nodiscard]] bool hasDraft() const override { return dirty(); }
    [[nodiscard]] bool canSave() const override { return valid() && dirty(); }
    [[nodiscard]] bool held() const override { return m_unconfirmedRequest.has_value(); }

    // The state a save asks for, and the update it sends.
    [[nodiscard]] AccountSettingsRequest request() const;
    [[nodiscard]] AccountUpdate update() const;

    // Checks the account against the snapshot, then sends the update. A success emits
    // `finished`; a failure that may have been applied keeps the request and locks the form.
    QCoro::Task<void> save() override;
    // Refreshes, then compares the account with the request and with the state at opening:
    // applied closes, not applied unlocks with "unchanged", anything else stays locked.
    QCoro::Task<void> checkOutcome();

    // States only a save reaches, for the screen gallery: an unconfirmed save, and a save the
    // service refused with `failure`.
    void showUnconfirmed(const QString &message);
    void showRefused(const std::exception_ptr &failure);

protected:
    void reassigned() override { m_acknowledgeHistory = false; }
    [[nodiscard]] QString failureMessage(const std::exception_ptr &failure) const override;

private:
    [[nodiscard]] QString text(const QString &accessKey) const;
    // The draft hands the account to a member in the employee role while it is no employee
    // account.
    [[nodiscard]] bool employeeOperatesOtherAccount() const;
    void fail(const QString &message);

    Account m_account;
    QSet<QString> m_initialFundingMemberIDs;
    QSet<QString> m_addedCurrencies;
    bool m_acknowledgeCurrencyAccess = false;
    bool m_acknowledgeHistory = false;
    std::optional<AccountSettingsRequest> m_unconfirmedRequest;
};
