#pragma once

#include "dividends/DividendActionFormModel.h"
#include "foundation/LedgerSheet.h"

#include <QPointer>

class DividendEditorFooter;
class LedgerStore;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ReceiptPicker;

// The one sheet that prepares and sends every dividend command: allocations, advances,
// payments, offsets, returns, cancellations and reversals. Opened with a route by the capital
// overview (creation mode off), the dividends page's creation button (creation mode on) and the
// dividend detail pages (both off). Escape and the close button do nothing while anything would
// be lost; it closes itself on a company or member change or a lost dividend view right.
class DividendActionForm : public LedgerSheet
{
    Q_OBJECT

public:
    DividendActionForm(LedgerStore &store, DividendActionRoute route, bool historyMode,
                       bool creationMode, QWidget *parent = nullptr);

    [[nodiscard]] DividendActionFormModel &model() { return *m_model; }
    [[nodiscard]] DividendEditorFooter *footer() const { return m_footer; }
    [[nodiscard]] QPushButton *receiptButton() const { return m_receiptButton; }
    [[nodiscard]] ReceiptPicker *receiptPicker() const { return m_receipts; }

    // The footer's Cancel: closes an untouched sheet, otherwise asks first.
    void askToDiscard();
    [[nodiscard]] bool holdsUnsavedWork() const override;
    void askToClose() override { askToDiscard(); }

    // Starts the save (the retry of a held command); the sheet closes itself when confirmed.
    void save();
    void reloadLatest();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onStoreChanged();
    void forceClose();
    void rebuildBody();
    // What the field group was built for: the action, a held command, the reloads so far.
    [[nodiscard]] QString shownShape() const;
    void orderFocus();
    void refresh();
    void showReceipts();
    QWidget *creationTabs();
    QWidget *allocationFields();
    QWidget *movementFields();
    QWidget *correctionFields();
    QWidget *frozenAllocation(const DividendAllocationPreview &allocation);
    QWidget *frozenMovement(const DividendCommand &command);
    QWidget *currencyPicker();
    QWidget *amountField(const QString &label);
    void fillPreview();
    [[nodiscard]] QString copy(const char *key) const;

    LedgerStore &m_store;
    DividendActionFormModel *m_model;
    DividendActionFormModel::Identity m_identity;
    bool m_couldView = false;
    bool m_closing = false;
    QString m_shownShape;

    QLabel *m_error;
    QLabel *m_uncertain;
    QWidget *m_reloadBlock;
    QPushButton *m_reload;
    QWidget *m_banner;
    QLabel *m_rights;
    QWidget *m_tabs = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyHost;
    QWidget *m_noteBlock;
    QPlainTextEdit *m_note;
    QPushButton *m_receiptButton;
    ReceiptPicker *m_receipts;
    QLabel *m_hint;
    QScrollArea *m_scroll = nullptr;
    DividendEditorFooter *m_footer;

    // Parts of the current field group that follow typing.
    QPointer<QLabel> m_ratioSum;
    QPointer<QLabel> m_ratioWarning;
    QPointer<QWidget> m_previewHost;
    QPointer<QVBoxLayout> m_previewLayout;
};
