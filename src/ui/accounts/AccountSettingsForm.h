#pragma once

#include "foundation/LedgerSheet.h"
#include "model/Account.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

class AccountAssignmentFields;
class AccountFundingFields;
class AccountSettingsModel;
class LedgerFormSection;
class LedgerStore;
class ManagementRecoveryPanel;
class PermissionToggleRow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The sheet in which a manager changes one fund account, drawn from its AccountSettingsModel:
// name, added currencies, purpose, operator and return account, funding members and the
// handover confirmation, with Cancel and Save above. 520 by 580, growing with its content. A
// save whose outcome is unknown locks the form under the recovery panel until it is checked.
class AccountSettingsForm : public LedgerSheet
{
    Q_OBJECT

public:
    AccountSettingsForm(LedgerStore &store, const Account &account, QWidget *parent = nullptr);

    [[nodiscard]] AccountSettingsModel &model() const { return *m_model; }
    [[nodiscard]] bool holdsUnsavedWork() const override;
    void askToClose() override;
    void reject() override;

    [[nodiscard]] QLineEdit *nameField() const { return m_name; }
    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    // The switch that adds a currency, or null when the list does not show it.
    [[nodiscard]] QCheckBox *currencySwitch(const QString &code) const;
    [[nodiscard]] PermissionToggleRow *currencyAccessSwitch() const { return m_currencyAccess; }
    [[nodiscard]] AccountAssignmentFields *assignment() const { return m_assignment; }
    [[nodiscard]] AccountFundingFields *funding() const { return m_funding; }
    [[nodiscard]] PermissionToggleRow *handoverSwitch() const { return m_handoverConfirm; }
    [[nodiscard]] LedgerFormSection *handoverSection() const { return m_handover; }
    [[nodiscard]] QLabel *message() const { return m_message; }
    [[nodiscard]] ManagementRecoveryPanel *recoveryPanel() const { return m_recovery; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *saveButton() const { return m_save; }
    [[nodiscard]] QMessageBox *discardConfirmation() const { return m_confirmation; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void render();
    void renderCurrencies();
    void cancel();
    void finish();
    void startSave();
    void startCheck();

    LedgerStore &m_store;
    AccountSettingsModel *m_model;
    QLabel *m_title;
    QPushButton *m_cancel;
    QPushButton *m_save;
    QWidget *m_form;
    LedgerFormSection *m_nameSection;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QLabel *m_renameHint;
    QLabel *m_currentCurrencies;
    LedgerFormSection *m_currencySection;
    QLabel *m_heldCurrencies;
    QLabel *m_searchLabel;
    QLineEdit *m_search;
    QWidget *m_switches;
    QVBoxLayout *m_switchLayout;
    QList<QCheckBox *> m_currencySwitches;
    QStringList m_switchCodes;
    QString m_switchLocale;
    QLabel *m_currencyHint;
    PermissionToggleRow *m_currencyAccess;
    QLabel *m_currencyFunding;
    LedgerFormSection *m_assignmentSection;
    AccountAssignmentFields *m_assignment;
    LedgerFormSection *m_fundingSection;
    AccountFundingFields *m_funding;
    LedgerFormSection *m_handover;
    PermissionToggleRow *m_handoverConfirm;
    QLabel *m_handoverHint;
    QLabel *m_message;
    ManagementRecoveryPanel *m_recovery;
    QPointer<QMessageBox> m_confirmation;
    bool m_done = false;
    bool m_built = false;
};
