#pragma once

#include "dividends/DividendActionFormModel.h"
#include "dividends/DividendFormFields.h"
#include "dividends/DividendSheetReceipts.h"
#include "shared/CommandSheet.h"

#include <QPointer>

class LedgerStore;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ReceiptPicker;

// The one sheet that prepares and sends every dividend command: allocations, advances,
// payments, offsets, returns, cancellations and reversals. Opened with a route by the capital
// overview (creation mode off), the dividends page's creation button (creation mode on) and the
// dividend detail pages (both off). Escape and the close button do nothing while anything would
// be lost; it closes itself on a company or member change or a lost dividend view right.
class DividendActionForm : public CommandSheet
{
    Q_OBJECT

public:
    DividendActionForm(LedgerStore &store, DividendActionRoute route, bool historyMode,
                       bool creationMode, QWidget *parent = nullptr);

    [[nodiscard]] DividendActionFormModel &model() { return *m_model; }
    [[nodiscard]] QPushButton *receiptButton() const { return m_receipts->button(); }
    [[nodiscard]] ReceiptPicker *receiptPicker() const { return m_receipts->picker(); }

    // The footer's Cancel: closes an untouched sheet, otherwise asks first.
    void askToDiscard();
    [[nodiscard]] bool holdsUnsavedWork() const override;
    void askToClose() override { askToDiscard(); }

    void save() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The note and receipts of money movements, which outlive the field groups around them.
    QWidget *noteBlock(LedgerStore &store, const DividendFormWords &words);
    QWidget *creationTabs(const DividendFormWords &words);
    void rebuildBody();
    // What the field group was built for: the action, a held command, the reloads so far.
    [[nodiscard]] QString shownShape() const;
    void refresh();
    void showTabs(const QString &action);

    DividendActionFormModel *m_model;
    QString m_shownShape;

    QWidget *m_tabs = nullptr;
    QPointer<SheetFieldGroup> m_fields;
    SheetFieldGroup *m_noteBlock = nullptr;
    QPlainTextEdit *m_note = nullptr;
    DividendSheetReceipts *m_receipts = nullptr;
    QLabel *m_hint = nullptr;
};
