#pragma once

#include "foundation/LedgerSheet.h"

#include <QMessageBox>
#include <QPointer>

class EntryAmountField;
class EntryNoteField;
class LedgerStore;
class OpeningBalanceModel;
class QLabel;

class QPushButton;
class SignInPrimaryButton;

// The sheet that records the opening balance of one account and currency, drawn from its
// OpeningBalanceModel: the amount, the date the opening rules give, a note, and in its footer
// the message, the availability notice and the buttons. 520 by 420.
class OpeningBalanceForm : public LedgerSheet
{
    Q_OBJECT

public:
    OpeningBalanceForm(LedgerStore &store, const QString &accountID, const QString &currency,
                       QWidget *parent = nullptr);

    [[nodiscard]] OpeningBalanceModel &model() const { return *m_model; }
    [[nodiscard]] bool holdsUnsavedWork() const override;
    void askToClose() override;
    void reject() override;

    [[nodiscard]] QLabel *accountName() const { return m_account; }
    [[nodiscard]] EntryAmountField *amountField() const { return m_amount; }
    [[nodiscard]] QLabel *amountProblem() const { return m_amountProblem; }
    [[nodiscard]] QLabel *dateValue() const { return m_date; }
    [[nodiscard]] QLabel *legacyDate() const { return m_legacy; }
    [[nodiscard]] EntryNoteField *noteField() const { return m_note; }
    [[nodiscard]] QLabel *message() const { return m_message; }
    [[nodiscard]] QLabel *notice() const { return m_notice; }
    [[nodiscard]] QPushButton *loadDateButton() const { return m_loadDate; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] SignInPrimaryButton *primaryButton() const { return m_primary; }
    [[nodiscard]] QMessageBox *closeConfirmation() const { return m_confirmation; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void render();
    void showConfirmation();

    LedgerStore &m_store;
    OpeningBalanceModel *m_model;
    QLabel *m_title;
    QLabel *m_wallet;
    QLabel *m_account;
    QLabel *m_hint;
    QLabel *m_amountLabel;
    QLabel *m_currency;
    EntryAmountField *m_amount;
    QLabel *m_amountProblem;
    QLabel *m_dateLabel;
    QLabel *m_date;
    QLabel *m_legacy;
    EntryNoteField *m_note;
    QLabel *m_notIncome;
    QWidget *m_fields;
    QLabel *m_message;
    QLabel *m_notice;
    QPushButton *m_loadDate;
    QPushButton *m_close;
    SignInPrimaryButton *m_primary;
    QPointer<QMessageBox> m_confirmation;
    bool m_done = false;
    bool m_built = false; // the palette changes while the constructor still builds the parts
};
