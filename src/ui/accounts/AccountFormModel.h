#pragma once

#include "model/AccountRequests.h"
#include "model/Member.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <optional>

class LedgerStore;

// The draft and rules of the account creation form, apart from its widgets. Every derived value
// is read afresh from the store's current snapshot. The create command carries no idempotency
// key, so a failure that may have reached the service locks the form: only closing remains, and
// the user is told to refresh before creating the account again.
class AccountFormModel : public QObject
{
    Q_OBJECT

public:
    explicit AccountFormModel(LedgerStore &store, QObject *parent = nullptr);

    [[nodiscard]] LedgerStore &store() const { return m_store; }

    // The first appearance: a company in exactly Vietnam or exactly Indonesia starts with its
    // currency chosen, without that counting as a draft. Later calls do nothing.
    void appear();

    // ---- The draft ---------------------------------------------------------------------------
    [[nodiscard]] const QString &name() const { return m_name; }
    [[nodiscard]] const QSet<QString> &currencies() const { return m_currencies; }
    [[nodiscard]] const QString &currencySearch() const { return m_currencySearch; }
    [[nodiscard]] bool multiple() const { return m_multiple; }
    [[nodiscard]] const QString &purpose() const { return m_purpose; }
    [[nodiscard]] const QString &operatorID() const { return m_operatorID; }
    [[nodiscard]] const QString &returnAccountID() const { return m_returnAccountID; }
    [[nodiscard]] const QSet<QString> &fundingMemberIDs() const { return m_fundingMemberIDs; }
    [[nodiscard]] bool submitting() const { return m_submitting; }
    [[nodiscard]] bool resultUnknown() const { return m_resultUnknown; }
    [[nodiscard]] const std::optional<QString> &formError() const { return m_formError; }

    void setName(const QString &name);
    void setCurrencySearch(const QString &search);
    // Leaving multi-currency mode keeps only the chosen code that comes first in table order.
    void setMultiple(bool multiple);
    // Multi-currency mode toggles the code; single-currency mode makes it the only one.
    void chooseCurrency(const QString &code);
    // The single-currency picker: an empty code empties the set.
    void setSingleCurrency(const QString &code);
    void setPurpose(const QString &purpose);
    void setOperatorID(const QString &id);
    void setReturnAccountID(const QString &id);
    void setFundingMemberIDs(const QSet<QString> &ids);
    // Keeps only eligible funding members; with none left, the signed-in member when eligible.
    // Nobody funds an operating account.
    void reconcileFundingMembers();

    // ---- Derived -----------------------------------------------------------------------------
    [[nodiscard]] QList<Member> members() const;
    [[nodiscard]] QSet<QString> eligibleFundingIDs() const;
    [[nodiscard]] bool returnValid() const;
    [[nodiscard]] bool fundingValid() const;
    [[nodiscard]] bool hasDraft() const;
    [[nodiscard]] bool needsTwoCurrencies() const;
    [[nodiscard]] bool canSave() const;
    // The command as the form would send it now.
    [[nodiscard]] AccountCreate body() const;

    // Sends the command when canSave(); `finished` follows a success.
    QCoro::Task<void> save();

    // The locked state only an uncertain creation reaches, for the screen gallery.
    void showUnknownResult(const QString &message);

signals:
    void changed();
    void finished();

private:
    void setCurrencies(const QSet<QString> &codes);

    LedgerStore &m_store;
    QString m_name;
    QSet<QString> m_currencies;
    QString m_currencySearch;
    bool m_multiple = false;
    QString m_purpose = QStringLiteral("operating");
    QString m_returnAccountID;
    QString m_operatorID;
    QSet<QString> m_fundingMemberIDs;
    bool m_submitting = false;
    bool m_initialized = false;
    QSet<QString> m_initialCurrencies;
    std::optional<QString> m_formError;
    bool m_resultUnknown = false;
};
