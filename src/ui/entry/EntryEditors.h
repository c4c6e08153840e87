#pragma once

#include "foundation/LedgerNoteField.h"

#include <QWidget>

class QLabel;
class QPushButton;
class SignInPrimaryButton;
class TransactionFormModel;

// The note: the shared note field on the form's plate, frameless, growing from one to four
// lines and scrolling beyond them.
class EntryNoteField : public LedgerNoteField
{
    Q_OBJECT

public:
    explicit EntryNoteField(QWidget *parent = nullptr);
};

// The row under the money area: the note box and the receipts button, side by side when they
// fit.
class EntrySupplementaryRow : public QWidget
{
    Q_OBJECT

public:
    explicit EntrySupplementaryRow(TransactionFormModel &model, QWidget *parent = nullptr);
    void render();

    [[nodiscard]] EntryNoteField *noteField() const { return m_note; }
    [[nodiscard]] QPushButton *receiptsButton() const { return m_receipts; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void recolor();

    TransactionFormModel &m_model;
    QWidget *m_noteBox;
    QLabel *m_noteIcon;
    EntryNoteField *m_note;
    QPushButton *m_receipts;
};

// The editor of the open accessory below the row: the receipt picker or the note again, with
// its "done" button. `receiptEditor` is the picker a sheet puts in, when it has one.
class EntryAccessoryEditor : public QWidget
{
    Q_OBJECT

public:
    explicit EntryAccessoryEditor(TransactionFormModel &model, QWidget *parent = nullptr);
    void setReceiptEditor(QWidget *editor);
    void render();

    [[nodiscard]] EntryNoteField *noteField() const { return m_note; }
    [[nodiscard]] QPushButton *doneButton() const { return m_done; }

private:
    TransactionFormModel &m_model;
    QWidget *m_receipts = nullptr;
    EntryNoteField *m_note;
    QPushButton *m_done;
};

// The footer under the scroll area: the bookkeeping-date notice, Cancel and the save button.
class EntryFooter : public QWidget
{
    Q_OBJECT

public:
    explicit EntryFooter(TransactionFormModel &model, QWidget *parent = nullptr);
    void render();

    [[nodiscard]] QLabel *dateNotice() const { return m_date; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] SignInPrimaryButton *saveButton() const { return m_save; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void recolor();

    TransactionFormModel &m_model;
    QLabel *m_clock;
    QLabel *m_date;
    QPushButton *m_cancel;
    SignInPrimaryButton *m_save;
};
