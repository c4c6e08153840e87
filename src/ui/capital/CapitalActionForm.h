#pragma once

#include "capital/CapitalActionFormModel.h"
#include "capital/CapitalFormFields.h"
#include "dividends/DividendSheetReceipts.h"
#include "shared/CommandSheet.h"

#include <QPointer>

class LedgerStore;
class QPlainTextEdit;
class QPushButton;
class ReceiptPicker;

// The one sheet through which a member changes the capital book. Escape and the window's close
// button do nothing; it closes through Cancel and its confirmation, a confirmed save, or when the
// company, the member or the capital viewing right changes underneath it.
class CapitalActionForm : public CommandSheet
{
    Q_OBJECT

public:
    CapitalActionForm(LedgerStore &store, CapitalFormRoute route, bool historyMode,
                      QWidget *parent = nullptr);

    [[nodiscard]] CapitalActionFormModel &model() { return *m_model; }
    [[nodiscard]] QPushButton *receiptButton() const
    {
        return m_receipts ? m_receipts->button() : nullptr;
    }
    [[nodiscard]] ReceiptPicker *receiptPicker() const
    {
        return m_receipts ? m_receipts->picker() : nullptr;
    }

    // The footer's Cancel: asks before closing and returns at once; the sheet closes when the
    // member confirms.
    void askToDiscard();
    // A window closing over the sheet asks first, like Cancel.
    [[nodiscard]] bool holdsUnsavedWork() const override { return true; }
    void askToClose() override { askToDiscard(); }

    void save() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The note of a contribution, its receipt button and the picker, below the fields.
    QList<Below> noteAndReceipts(LedgerStore &store, const CapitalFormWords &words);
    void rebuildBody();
    void refresh();

    CapitalActionFormModel *m_model;
    QString m_restricted; // the rights notice, in the language the sheet opened in
    bool m_heldShown = false;
    quint64 m_shownSeed = 0; // the model's seed count the fields were built from

    QPointer<SheetFieldGroup> m_fields;
    SheetFieldGroup *m_noteBlock = nullptr;
    QPlainTextEdit *m_note = nullptr;
    DividendSheetReceipts *m_receipts = nullptr;
};
