#pragma once

#include "accounts/AccountDraftModel.h"
#include "model/AccountRequests.h"

#include <QSet>
#include <QString>

#include <optional>

// The draft and rules of the account creation form, apart from its widgets. The create command
// carries no idempotency key, so a failure that may have reached the service locks the form:
// only closing remains, and the user is told to refresh before creating the account again.
class AccountFormModel : public AccountDraftModel
{
    Q_OBJECT

public:
    explicit AccountFormModel(LedgerStore &store, QObject *parent = nullptr);

    // The first appearance: a company in exactly Vietnam or exactly Indonesia starts with its
    // currency chosen, without that counting as a draft. Later calls do nothing.
    void appear();

    // ---- The draft ---------------------------------------------------------------------------
    [[nodiscard]] const QSet<QString> &currencies() const { return m_currencies; }
    [[nodiscard]] bool multiple() const { return m_multiple; }
    [[nodiscard]] bool resultUnknown() const { return m_resultUnknown; }
    [[nodiscard]] const std::optional<QString> &formError() const { return m_message; }

    // Leaving multi-currency mode keeps only the chosen code that comes first in table order.
    void setMultiple(bool multiple);
    // Multi-currency mode toggles the code; single-currency mode makes it the only one.
    void chooseCurrency(const QString &code);
    // The single-currency picker: an empty code empties the set.
    void setSingleCurrency(const QString &code);
    using AccountDraftModel::reconcileFundingMembers;

    // ---- Derived -----------------------------------------------------------------------------
    [[nodiscard]] QSet<QString> currencySet() const override { return m_currencies; }
    [[nodiscard]] bool hasDraft() const override;
    [[nodiscard]] bool needsTwoCurrencies() const;
    [[nodiscard]] bool canSave() const override;
    [[nodiscard]] bool held() const override { return m_resultUnknown; }
    // The command as the form would send it now.
    [[nodiscard]] AccountCreate body() const;

    // Sends the command when canSave(); `finished` follows a success.
    QCoro::Task<void> save() override;

    // The locked state only an uncertain creation reaches, for the screen gallery.
    void showUnknownResult(const QString &message);

private:
    void setCurrencies(const QSet<QString> &codes);

    QSet<QString> m_currencies;
    bool m_multiple = false;
    bool m_initialized = false;
    QSet<QString> m_initialCurrencies;
    bool m_resultUnknown = false;
};
