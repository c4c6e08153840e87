#pragma once

#include "ledger/LedgerPageData.h"
#include "period/LedgerBrowseState.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class FileChooser;
class LedgerBrowseHeader;
class LedgerCornerEntryButton;
class LedgerDesktopTable;
class LedgerDirectionPicker;
class LedgerFlowPanel;
class LedgerRowContext;
class LedgerStore;
class QLabel;
class QPushButton;
class QStackedWidget;
class EmptyLedgerView;
class ExportFilePreview;
class ReceiptPreviewDialog;

// The ledger page: the browse controls, the direction choice, the flow panel, the records of
// the browsed span in the table (or the empty page) and the footer with the count and the
// new-entry button. The workspace owns the browse state and the selected record: the page
// reports every change it makes and takes back what the workspace keeps. Everything shown is
// derived once per change of snapshot, browse state or locale.
class LedgerListView : public QWidget
{
    Q_OBJECT

public:
    LedgerListView(LedgerStore &store, const LedgerBrowseState &browsing,
                   const std::optional<QString> &selectedID, QWidget *parent = nullptr);
    ~LedgerListView() override;

    void setBrowsing(const LedgerBrowseState &browsing);
    [[nodiscard]] const LedgerBrowseState &browsing() const { return m_browsing; }
    void setSelectedID(const std::optional<QString> &id);
    [[nodiscard]] const std::optional<QString> &selectedID() const { return m_selectedID; }
    // The file of the last export started here. While it is set the page shows it in the
    // preview, a window beside the page, and the share entry of the filter menu offers it;
    // closing the preview clears it and removes the file, and so does a change of the current
    // member. Another file replaces it the same way; the page going takes both along.
    void setExportFile(const std::optional<QString> &path);
    [[nodiscard]] const std::optional<QString> &exportFile() const;
    // The preview of the export file while it is open.
    [[nodiscard]] ReceiptPreviewDialog *exportPreview() const;

    [[nodiscard]] const LedgerPageData &data() const { return m_data; }
    [[nodiscard]] LedgerBrowseHeader *header() const { return m_header; }
    [[nodiscard]] LedgerDirectionPicker *directionPicker() const { return m_direction; }
    [[nodiscard]] LedgerFlowPanel *flowPanel() const { return m_flow; }
    [[nodiscard]] LedgerDesktopTable *table() const { return m_table; }
    [[nodiscard]] EmptyLedgerView *emptyState() const { return m_empty; }
    [[nodiscard]] QPushButton *emptyClearButton() const { return m_emptyClear; }
    [[nodiscard]] QLabel *footerCount() const { return m_count; }
    [[nodiscard]] LedgerCornerEntryButton *newEntryButton() const { return m_newEntry; }
    // The settlement detail sheet while one is open.
    [[nodiscard]] QWidget *settlementSheet() const { return m_settlementSheet; }

    void openSettlement(const QString &movementID);

signals:
    void browsingChanged(const LedgerBrowseState &browsing);
    void selectedIDChanged(const std::optional<QString> &id);
    void newEntryRequested();
    void exportRequested(const LedgerBrowseState &browsing);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void connectNotify(const QMetaMethod &signal) override;

private:
    void snapshotChanged();
    void writeBrowsing(const LedgerBrowseState &browsing);
    void reconcileAccounts();
    void derive();
    void apply();
    void shareExportFile();
    void updateBusy();

    LedgerStore &m_store;
    QString m_locale;
    LedgerBrowseState m_browsing;
    std::optional<QString> m_selectedID;
    std::shared_ptr<const LedgerPageSource> m_source;
    std::unique_ptr<LedgerRowContext> m_tableContext;
    LedgerPageData m_data;
    QList<Account> m_lastAccounts;
    std::optional<Member> m_lastMember;
    QString m_lastCompanyID;
    bool m_lastCanViewDividends = false;
    bool m_shown = false;

    LedgerBrowseHeader *m_header;
    LedgerDirectionPicker *m_direction;
    QWidget *m_flowArea;
    QWidget *m_flowBlock = nullptr;
    LedgerFlowPanel *m_flow;
    QStackedWidget *m_body;
    LedgerDesktopTable *m_table;
    QWidget *m_emptyPage;
    EmptyLedgerView *m_empty;
    QPushButton *m_emptyClear;
    QLabel *m_count;
    QLabel *m_scope;
    LedgerCornerEntryButton *m_newEntry;
    QPointer<QWidget> m_settlementSheet;
    ExportFilePreview *m_export;
    QPointer<FileChooser> m_exportCopy; // the chooser of a copy of the export file, while it is up
};
