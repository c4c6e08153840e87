#pragma once

#include "model/Member.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

class LedgerStore;

// What both account forms edit and check alike, apart from their widgets: the name, the currency
// search, the purpose with its operator, return account and funding members, and the one request
// in flight with the message its failure left. Every derived value reads the store's current
// snapshot. A failure that may have reached the service holds the form (`held()`): each form says
// what then remains possible.
class AccountDraftModel : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] LedgerStore &store() const { return m_store; }

    // ---- The draft ---------------------------------------------------------------------------
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QString &currencySearch() const { return m_currencySearch; }
    [[nodiscard]] const QString &purpose() const { return m_purpose; }
    [[nodiscard]] const QString &operatorID() const { return m_operatorID; }
    [[nodiscard]] const QString &returnAccountID() const { return m_returnAccountID; }
    [[nodiscard]] const QSet<QString> &fundingMemberIDs() const { return m_fundingMemberIDs; }
    [[nodiscard]] bool submitting() const { return m_submitting; }

    void setName(const QString &name);
    void setCurrencySearch(const QString &search);
    // A new purpose brings the funding members in line (see reconcileFundingMembers).
    void setPurpose(const QString &purpose);
    void setOperatorID(const QString &id);
    void setReturnAccountID(const QString &id);
    void setFundingMemberIDs(const QSet<QString> &ids);

    // ---- Derived -----------------------------------------------------------------------------
    // Whether the name may be sent (NameFieldRule), and the name field's error when it may not;
    // a blank name is an empty one, which only keeps the form from saving.
    [[nodiscard]] bool nameAccepted() const;
    [[nodiscard]] std::optional<QString> nameRefusal() const;
    // An ordinary account, which nobody funds and nothing is returned to.
    [[nodiscard]] bool operating() const { return m_purpose == QLatin1String("operating"); }
    // The currencies the account holds once saved.
    [[nodiscard]] virtual QSet<QString> currencySet() const = 0;
    // The operator picker's candidates for the purpose.
    [[nodiscard]] QList<Member> members() const;
    [[nodiscard]] QSet<QString> eligibleFundingIDs() const;
    // No return account, an operating account, or a return candidate for the currencies.
    [[nodiscard]] bool returnValid() const;
    // An operating account needs nobody; any other at least one member, every one eligible.
    [[nodiscard]] bool fundingValid() const;
    // What the user would lose by leaving now.
    [[nodiscard]] virtual bool hasDraft() const = 0;
    [[nodiscard]] virtual bool canSave() const = 0;
    // A request whose outcome is unknown holds the form.
    [[nodiscard]] virtual bool held() const = 0;
    // The message the last request or check left.
    [[nodiscard]] const std::optional<QString> &message() const { return m_message; }

    // Sends the draft when canSave(); `finished` follows a success.
    virtual QCoro::Task<void> save() = 0;

signals:
    void changed();
    void finished();

protected:
    AccountDraftModel(LedgerStore &store, std::optional<QString> accountID, QObject *parent);

    // Keeps only eligible funding members; with none left, the signed-in member when eligible.
    // Nobody funds an operating account.
    void reconcileFundingMembers();
    // The purpose or the operator was chosen anew.
    virtual void reassigned() { }
    // The message line's text for a failed request: the shared message table's, unless the
    // form knows the cause better.
    [[nodiscard]] virtual QString failureMessage(const std::exception_ptr &failure) const;

    // Sends `request` with the draft locked and the message cleared. A success emits `finished`;
    // a failure becomes the message, after `holdUncertain` when it may have been applied. Both
    // must outlive the request: the caller keeps them while it awaits this.
    QCoro::Task<void> submit(const std::function<QCoro::Task<void>()> &request,
                             const std::function<void()> &holdUncertain);

    LedgerStore &m_store;
    // The account being changed; none while one is created.
    std::optional<QString> m_accountID;
    QString m_name;
    QString m_currencySearch;
    QString m_purpose;
    QString m_operatorID;
    QString m_returnAccountID;
    QSet<QString> m_fundingMemberIDs;
    bool m_submitting = false;
    std::optional<QString> m_message;
};
