#pragma once

#include "foundation/LedgerSheet.h"
#include "model/LedgerTransaction.h"

class EntryNoteField;
class LedgerStore;
class QVBoxLayout;
class QLabel;
class QPushButton;

// The confirmation of a reversal: what will be reversed (kind, date, every account movement with
// its signed amount), the reason, and what a reversal does. It owns nothing: the reason is the
// caller's (`reasonChanged` reports every edit, untrimmed), Confirm emits `confirmed` for the
// caller to reverse and close; a reason longer than the books keep is told on the sheet instead
// and nothing is emitted. While the store is busy the whole sheet is locked and cannot be
// dismissed.
class EntryReversalSheet : public LedgerSheet
{
    Q_OBJECT

public:
    EntryReversalSheet(LedgerStore &store, const LedgerTransaction &transaction,
                       const QString &reason, QWidget *parent = nullptr);

    [[nodiscard]] QString reason() const;
    void setReason(const QString &reason);
    // Whether Confirm (and its shortcut) may run: the store idle, a reason beyond blanks.
    [[nodiscard]] bool canConfirm() const;

    [[nodiscard]] QLabel *summary() const { return m_summary; }
    [[nodiscard]] QList<std::pair<QLabel *, QLabel *>> legRows() const { return m_legs; }
    [[nodiscard]] EntryNoteField *reasonField() const { return m_reason; }
    [[nodiscard]] QLabel *hint() const { return m_hint; }
    // Why the last Confirm sent nothing; hidden while there is no such message.
    [[nodiscard]] QLabel *refusal() const { return m_refusal; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] QPushButton *confirmButton() const { return m_confirm; }

signals:
    void reasonChanged(const QString &reason);
    void confirmed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();
    void confirm();

    LedgerStore &m_store;
    LedgerTransaction m_transaction;
    QLabel *m_title;
    QPushButton *m_cancel;
    QPushButton *m_confirm;
    QWidget *m_form;
    QLabel *m_summary;
    QVBoxLayout *m_legRows;
    QList<std::pair<QLabel *, QLabel *>> m_legs;
    EntryNoteField *m_reason;
    QLabel *m_hint;
    QLabel *m_refusal;
};
