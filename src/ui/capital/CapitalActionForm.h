#pragma once

#include "capital/CapitalActionFormModel.h"
#include "foundation/LedgerSheet.h"

#include <QPointer>

class DividendEditorFooter;
class LedgerStore;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class ReceiptPicker;
class QVBoxLayout;
class QWidget;

// The one sheet through which a member changes the capital book. Escape and the window's close
// button do nothing; it closes through Cancel and its confirmation, a confirmed save, or when the
// company, the member or the capital viewing right changes underneath it.
class CapitalActionForm : public LedgerSheet
{
    Q_OBJECT

public:
    CapitalActionForm(LedgerStore &store, CapitalFormRoute route, bool historyMode,
                      QWidget *parent = nullptr);

    [[nodiscard]] CapitalActionFormModel &model() { return *m_model; }
    [[nodiscard]] DividendEditorFooter *footer() const { return m_footer; }
    [[nodiscard]] QPushButton *receiptButton() const { return m_receiptButton; }
    [[nodiscard]] ReceiptPicker *receiptPicker() const { return m_receipts; }

    // The footer's Cancel: asks before closing and returns at once; the sheet closes when the
    // member confirms.
    void askToDiscard();
    // A window closing over the sheet asks first, like Cancel.
    [[nodiscard]] bool holdsUnsavedWork() const override { return true; }
    void askToClose() override { askToDiscard(); }

    // Starts the save (the retry of a held command); the sheet closes itself when confirmed.
    void save();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onStoreChanged();
    void forceClose();
    void rebuildBody();
    void refresh();
    void showReceipts();
    QWidget *contributionFields();
    QWidget *reversalFields();
    QWidget *participantFields();
    QWidget *baselineFields();
    QWidget *ownershipFields();
    QWidget *frozen(const CapitalCommand &command);
    void fillAccounts();
    void fillCurrencies(QComboBox *box);
    [[nodiscard]] QString copy(const char *key) const;
    [[nodiscard]] QString dividendCopy(const char *key) const;

    LedgerStore &m_store;
    CapitalActionFormModel *m_model;
    CapitalActionFormModel::Identity m_identity;
    bool m_couldView = false;
    bool m_closing = false;
    bool m_heldShown = false;
    quint64 m_shownSeed = 0; // the model's seed count the fields were built from

    QLabel *m_error;
    QLabel *m_uncertain;
    QWidget *m_reloadBlock;
    QPushButton *m_reload;
    QWidget *m_banner;
    QLabel *m_rights;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyHost;
    QWidget *m_noteBlock = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QPushButton *m_receiptButton = nullptr;
    ReceiptPicker *m_receipts = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_hint;
    DividendEditorFooter *m_footer;

    // Widgets of the current field group that follow the state.
    QPointer<QComboBox> m_accountBox;
    QPointer<QComboBox> m_currencyBox;
    QPointer<QLabel> m_currencyLabel;
    QPointer<QLabel> m_noAccount;
    QPointer<QLabel> m_ratioTotal;
};
