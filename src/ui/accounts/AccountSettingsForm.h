#pragma once

#include "accounts/AccountCurrencyButtons.h"
#include "accounts/AccountSheet.h"
#include "model/Account.h"

class AccountSettingsModel;
class LedgerFormSection;
class ManagementRecoveryPanel;
class PermissionToggleRow;
class QCheckBox;
class QPushButton;
class QVBoxLayout;

// The sheet in which a manager changes one fund account, drawn from its AccountSettingsModel:
// name, added currencies, purpose, operator and return account, funding members and the
// handover confirmation, with Cancel and Save above. 520 by 580, growing with its content. A
// save whose outcome is unknown locks the form under the recovery panel until it is checked.
class AccountSettingsForm : public AccountSheet
{
    Q_OBJECT

public:
    AccountSettingsForm(LedgerStore &store, const Account &account, QWidget *parent = nullptr);

    [[nodiscard]] AccountSettingsModel &model() const { return *m_model; }

    // The switch that adds a currency, or null when the list does not show it.
    [[nodiscard]] QCheckBox *currencySwitch(const QString &code) const;
    [[nodiscard]] PermissionToggleRow *currencyAccessSwitch() const { return m_currencyAccess; }
    [[nodiscard]] PermissionToggleRow *handoverSwitch() const { return m_handoverConfirm; }
    [[nodiscard]] LedgerFormSection *handoverSection() const { return m_handover; }
    [[nodiscard]] QLabel *message() const { return m_message; }
    [[nodiscard]] ManagementRecoveryPanel *recoveryPanel() const { return m_recovery; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }

protected:
    void render() override;
    [[nodiscard]] QString keepDraftTitle() const override;

private:
    void renderCurrencies();
    void startCheck();

    AccountSettingsModel *m_model;
    QPushButton *m_save;
    QWidget *m_form;
    LedgerFormSection *m_nameSection;
    QLabel *m_nameLabel;
    QLabel *m_renameHint;
    QLabel *m_currentCurrencies;
    LedgerFormSection *m_currencySection;
    QLabel *m_heldCurrencies;
    QLabel *m_searchLabel;
    QWidget *m_switches;
    QVBoxLayout *m_switchLayout;
    AccountCurrencyButtons m_currencySwitches;
    QLabel *m_currencyHint;
    PermissionToggleRow *m_currencyAccess;
    QLabel *m_currencyFunding;
    LedgerFormSection *m_assignmentSection;
    LedgerFormSection *m_fundingSection;
    LedgerFormSection *m_handover;
    PermissionToggleRow *m_handoverConfirm;
    QLabel *m_handoverHint;
    QLabel *m_message;
    ManagementRecoveryPanel *m_recovery;
};
