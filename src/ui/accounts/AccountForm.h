#pragma once

#include "foundation/LedgerSheet.h"

#include <QList>
#include <QPointer>
#include <QString>

class AccountAssignmentFields;
class AccountFormModel;
class AccountFundingFields;
class LedgerStore;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class SignInPrimaryButton;

// The sheet that creates one fund account, drawn from its AccountFormModel: name, single or
// multi-currency mode with the currency choice, purpose, operator and return account, funding
// members, and the save bar. 520 by 480, fixed. Escape is Cancel (or Close once locked);
// Ctrl+Return creates. It cannot be dismissed while submitting or while a draft would be lost.
class AccountForm : public LedgerSheet
{
    Q_OBJECT

public:
    explicit AccountForm(LedgerStore &store, QWidget *parent = nullptr);

    [[nodiscard]] AccountFormModel &model() const { return *m_model; }
    [[nodiscard]] bool holdsUnsavedWork() const override;
    void askToClose() override;
    void reject() override;

    [[nodiscard]] QLineEdit *nameField() const { return m_name; }
    [[nodiscard]] QPushButton *singleButton() const { return m_single; }
    [[nodiscard]] QPushButton *multiButton() const { return m_multi; }
    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    [[nodiscard]] QComboBox *currencyPicker() const { return m_currencyPicker; }
    // The multi-currency row of a code, or null when the list does not show it.
    [[nodiscard]] QPushButton *currencyRow(const QString &code) const;
    [[nodiscard]] AccountAssignmentFields *assignment() const { return m_assignment; }
    [[nodiscard]] AccountFundingFields *funding() const { return m_funding; }
    [[nodiscard]] QLabel *formError() const { return m_error; }
    [[nodiscard]] QLabel *unknownNotice() const { return m_unknown; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] SignInPrimaryButton *saveButton() const { return m_save; }
    [[nodiscard]] QMessageBox *discardConfirmation() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void render();
    void renderCurrencies();
    void cancel();
    void finish();
    void startSave();

    LedgerStore &m_store;
    AccountFormModel *m_model;
    QLabel *m_title;
    QWidget *m_editor;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
    QLabel *m_modeLabel;
    QPushButton *m_single;
    QPushButton *m_multi;
    QLabel *m_modeHint;
    QLabel *m_needTwo;
    QWidget *m_multiBlock;
    QLabel *m_currenciesLabel;
    QLineEdit *m_search;
    QWidget *m_grid;
    QGridLayout *m_gridLayout;
    QList<QPushButton *> m_rows;
    QStringList m_rowCodes;
    QString m_rowLocale;
    QWidget *m_singleBlock;
    QLabel *m_currencyLabel;
    QComboBox *m_currencyPicker;
    AccountAssignmentFields *m_assignment;
    AccountFundingFields *m_funding;
    QLabel *m_zeroHint;
    QLabel *m_error;
    QLabel *m_unknown;
    QPushButton *m_close;
    QWidget *m_buttons;
    QPushButton *m_cancel;
    SignInPrimaryButton *m_save;
    QPointer<QMessageBox> m_confirmation;
    bool m_done = false;
    bool m_built = false;
};
