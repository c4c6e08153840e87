#pragma once

#include "model/LedgerTransaction.h"
#include "shell/LedgerDetailPlacement.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QStackedLayout;
class WorkspacePageHeader;

// The detail of one record with its bar: beside the list a title and a close button, over the
// list a back button. The bar moves the window like the page header.
class TransactionPanel : public QWidget
{
    Q_OBJECT

public:
    // `detail` is the record's detail view; the panel takes it over.
    TransactionPanel(const LedgerTransaction &transaction, bool compact, const QString &locale,
                     QWidget *detail, QWidget *parent = nullptr);

    [[nodiscard]] QString transactionID() const { return m_transactionID; }
    [[nodiscard]] bool isCompact() const { return m_compact; }
    [[nodiscard]] QAbstractButton *closeButton() const { return m_close; }
    [[nodiscard]] QWidget *detail() const { return m_detail; }

signals:
    void closeRequested();

private:
    QString m_transactionID;
    bool m_compact;
    QAbstractButton *m_close;
    QWidget *m_detail;
};

// The ledger page's screen: the page header over the list, and the open record's detail in a
// side panel when the window is wide enough for both, or covering the list otherwise. While
// the detail covers it the list stays alive, hidden, so it comes back with its scroll
// position, filters and search.
class LedgerScreen : public QWidget
{
    Q_OBJECT

public:
    LedgerScreen(WorkspacePageHeader *header, QWidget *list, QWidget *parent = nullptr);

    // Makes the detail view of a record; without one the panel shows an empty detail.
    using DetailFactory = std::function<QWidget *(const LedgerTransaction &record)>;
    void setDetailFactory(DetailFactory factory) { m_detailFactory = std::move(factory); }

    // The record to detail (absent: none) and the window content width that places it.
    void showRecord(const std::optional<LedgerTransaction> &record, double containerWidth,
                    const QString &locale);

    // The table of records: Escape closes the open record while the focus is in it, as it does
    // anywhere in the record's panel, and closing from the panel hands the focus back to it.
    void setRecordTable(QWidget *table);

    [[nodiscard]] QWidget *listColumn() const { return m_listColumn; }
    [[nodiscard]] TransactionPanel *panel() const { return m_panel; }
    [[nodiscard]] QWidget *sidePanel() const { return m_side; }
    [[nodiscard]] bool detailBesideList() const;

signals:
    void closeDetailRequested();

private:
    void closeOnEscapeIn(QWidget *area);
    void closeByEscape();

    QWidget *m_listColumn;
    QWidget *m_overlay;
    QStackedLayout *m_listArea;
    QWidget *m_side;
    TransactionPanel *m_panel = nullptr;
    QPointer<QWidget> m_table;
    DetailFactory m_detailFactory;
};
