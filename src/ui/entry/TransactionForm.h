#pragma once

#include "foundation/LedgerSheet.h"
#include "shared/CategoryCreationRoute.h"

#include <QMessageBox>
#include <QPointer>

#include <functional>
#include <optional>

class EntryAccessoryEditor;
class EntryCategoryBrowser;
class EntryCompanyDirectoryView;
class EntryFooter;
class EntryKindSelector;
class EntryMoneyPanel;
class EntryNoticeLines;
class EntryPairedPanels;
class EntryRefundFields;
class EntryStatusView;
class EntrySupplementaryRow;
class LedgerStore;
class QLabel;
class ReceiptPicker;

class QScrollArea;
class QSettings;
class QStackedWidget;
class QToolButton;
class TransactionFormModel;

// The sheets the entry form opens over itself for categories, made by the category area:
// the add-category library for a request (reporting each category it adds) and the member's
// categories page for a kind. Without them the requests are dropped.
struct EntryCategorySheets
{
    std::function<QDialog *(LedgerStore &store, const CategoryCreationRoute &route,
                            std::function<void(const QString &categoryID)> onAdded,
                            QWidget *parent)>
        library;
    std::function<QDialog *(LedgerStore &store, const QString &kind, QWidget *parent)> categories;
};

// The entry sheet: one entry of any kind, drawn from its TransactionFormModel. Its width follows
// the kind, its height the category grid. It closes when the entry is saved, discarded, or
// cancelled without a draft, and refuses every other way of closing while a send or an upload
// runs or while it holds a draft. Should it go with the workspace while it keeps an unconfirmed
// command, the store's notice says that the entry may already exist.
class TransactionForm : public LedgerSheet
{
    Q_OBJECT

public:
    TransactionForm(LedgerStore &store, QSettings &defaults, const QString &initialKind,
                    std::optional<QString> initialAccountID = std::nullopt,
                    std::optional<QString> initialCurrency = std::nullopt,
                    QWidget *parent = nullptr);
    ~TransactionForm() override;

    static void setCategorySheets(EntryCategorySheets sheets);

    [[nodiscard]] TransactionFormModel &model() const { return *m_model; }
    // The size the sheet keeps while open: room for every kind the member may switch to.
    [[nodiscard]] QSize desiredSize() const;

    [[nodiscard]] bool holdsUnsavedWork() const override;
    void askToClose() override;
    // Escape runs the footer's Cancel.
    void reject() override;

    // The parts, for tests and the gallery.
    [[nodiscard]] QLabel *title() const { return m_title; }
    [[nodiscard]] EntryKindSelector *kindSelector() const { return m_kinds; }
    [[nodiscard]] EntryStatusView *status() const { return m_status; }
    [[nodiscard]] EntryCompanyDirectoryView *directory() const { return m_directory; }
    [[nodiscard]] EntryNoticeLines *pinFeedback() const { return m_pinFeedback; }
    [[nodiscard]] QToolButton *incomeHelpToggle() const { return m_incomeHelpToggle; }
    [[nodiscard]] QLabel *incomeHelpText() const { return m_incomeHelpText; }
    [[nodiscard]] EntryMoneyPanel *moneyPanel() const { return m_money; }
    [[nodiscard]] EntryNoticeLines *currencyWarnings() const { return m_warnings; }
    [[nodiscard]] EntryPairedPanels *pairedPanels() const { return m_paired; }
    [[nodiscard]] EntryRefundFields *refundFields() const { return m_refund; }
    [[nodiscard]] EntrySupplementaryRow *supplementary() const { return m_supplementary; }
    [[nodiscard]] EntryAccessoryEditor *accessoryEditor() const { return m_accessory; }
    [[nodiscard]] ReceiptPicker *receiptPicker() const { return m_receipts; }
    [[nodiscard]] EntryFooter *footer() const { return m_footer; }
    [[nodiscard]] EntryCategoryBrowser *browser() const { return m_browser; }
    [[nodiscard]] QScrollArea *scrollArea() const { return m_scroll; }
    [[nodiscard]] QMessageBox *discardConfirmation() const { return m_confirmation; }
    [[nodiscard]] QDialog *categorySheet() const { return m_categorySheet; }

signals:
    // The form closed after recording its entry.
    void saved();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void render();
    void renderSize();
    void showConfirmation();
    void presentCategorySheets();
    void scrollToError();
    void scrollToAccessory();
    void finish(bool savedEntry);

    LedgerStore &m_store;
    TransactionFormModel *m_model;
    QLabel *m_title;
    QStackedWidget *m_pages;
    QScrollArea *m_scroll;
    QWidget *m_editor;
    EntryKindSelector *m_kinds;
    EntryStatusView *m_status;
    QWidget *m_categoryBlock;
    EntryCompanyDirectoryView *m_directory;
    EntryNoticeLines *m_pinFeedback;
    QWidget *m_incomeHelp;
    QToolButton *m_incomeHelpToggle;
    QLabel *m_incomeHelpText;
    QWidget *m_moneyGroup;
    EntryMoneyPanel *m_money;
    EntryNoticeLines *m_warnings;
    EntryPairedPanels *m_paired;
    EntryRefundFields *m_refund;
    EntrySupplementaryRow *m_supplementary;
    EntryAccessoryEditor *m_accessory;
    ReceiptPicker *m_receipts;
    EntryFooter *m_footer;
    EntryCategoryBrowser *m_browser;
    QPointer<QMessageBox> m_confirmation;
    QPointer<QDialog> m_categorySheet;
    QPointer<QDialog> m_categoriesPage;
    std::optional<QUuid> m_presentedRoute;
    bool m_finished = false;
    bool m_rendering = false;
    bool m_built = false; // the palette changes while the constructor still builds the parts
    bool m_sized = false;
};
