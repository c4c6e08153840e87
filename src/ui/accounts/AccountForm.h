#pragma once

#include "accounts/AccountCurrencyButtons.h"
#include "accounts/AccountSheet.h"

#include <QString>

class AccountFormModel;
class FieldExample;
class QComboBox;
class LedgerAdaptiveGridLayout;
class QAbstractButton;
class QPushButton;
class SignInPrimaryButton;

// The sheet that creates one fund account, drawn from its AccountFormModel: name, single or
// multi-currency mode with the currency choice, purpose, operator and return account, funding
// members, and the save bar. 520 by 480, fixed. Escape is Cancel (or Close once locked);
// Ctrl+Return creates. It cannot be dismissed while submitting or while a draft would be lost.
class AccountForm : public AccountSheet
{
    Q_OBJECT

public:
    explicit AccountForm(LedgerStore &store, QWidget *parent = nullptr);

    [[nodiscard]] AccountFormModel &model() const { return *m_model; }
    void reject() override;

    [[nodiscard]] QPushButton *singleButton() const { return m_single; }
    [[nodiscard]] QPushButton *multiButton() const { return m_multi; }
    [[nodiscard]] QComboBox *currencyPicker() const { return m_currencyPicker; }
    // The multi-currency row of a code, or null when the list does not show it.
    [[nodiscard]] QAbstractButton *currencyRow(const QString &code) const;
    [[nodiscard]] QLabel *formError() const { return m_error; }
    [[nodiscard]] QLabel *unknownNotice() const { return m_unknown; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] SignInPrimaryButton *saveButton() const { return m_save; }

protected:
    void showEvent(QShowEvent *event) override;
    void render() override;
    [[nodiscard]] QString keepDraftTitle() const override;

private:
    void renderCurrencies();

    AccountFormModel *m_model;
    QWidget *m_editor;
    QLabel *m_nameLabel;
    FieldExample *m_nameExample = nullptr;
    QLabel *m_modeLabel;
    QPushButton *m_single;
    QPushButton *m_multi;
    QLabel *m_modeHint;
    QLabel *m_needTwo;
    QWidget *m_multiBlock;
    QLabel *m_currenciesLabel;
    QWidget *m_grid;
    LedgerAdaptiveGridLayout *m_gridLayout;
    AccountCurrencyButtons m_rows;
    QWidget *m_singleBlock;
    QLabel *m_currencyLabel;
    QComboBox *m_currencyPicker;
    QLabel *m_zeroHint;
    QLabel *m_error;
    QLabel *m_unknown;
    QPushButton *m_close;
    QWidget *m_buttons;
    SignInPrimaryButton *m_save;
};
