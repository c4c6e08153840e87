#pragma once

#include "finance/OverviewDrilldown.h"
#include "finance/OverviewRecordRows.h"
#include "foundation/CellTextFit.h"
#include "foundation/LedgerSheet.h"
#include "shared/PendingReceiptsBinding.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class EmptyLedgerView;
class LedgerStore;
class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TransactionDetailView;

// The rows of the records sheet's list, one per record.
class OverviewRecordsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<OverviewRecordRow> rows);
    [[nodiscard]] const QList<OverviewRecordRow> &rows() const { return m_rows; }
    // The day text with the most characters, which sets the width of the day column.
    [[nodiscard]] const QString &longestDay() const { return m_longestDay; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<OverviewRecordRow> m_rows;
    QString m_longestDay;
};

// Draws one record: day, icon and title, accounts and the reversed mark, its amounts and a
// chevron on one line when the width allows, otherwise day and description above the amounts.
class OverviewRecordDelegate : public QStyledItemDelegate, public CellTextFit
{
    Q_OBJECT

public:
    explicit OverviewRecordDelegate(const OverviewRecordsModel *model, QObject *parent = nullptr);

    void setTransactionColors(const QMap<QString, QString> &colors) { m_colors = colors; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;
    // Whether a row of this width shows the one-line layout.
    [[nodiscard]] bool isWide(const OverviewRecordRow &row, int width) const;
    // The width of the day column in the one-line layout.
    [[nodiscard]] int dayWidth() const;
    // The day, the amounts and the reversed mark never lose a character.
    [[nodiscard]] QStringList cutTexts(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const override;

private:
    // Where the day, the description and the amounts of a row drawn in `rect` go.
    struct RecordCells
    {
        bool wide = false;
        QRect day;
        QRect description;
        QRect amounts;
    };
    [[nodiscard]] RecordCells recordCells(const OverviewRecordRow &row, const QRect &rect) const;

    [[nodiscard]] int amountsWidth(const OverviewRecordRow &row) const;

    const OverviewRecordsModel *m_model;
    QMap<QString, QString> m_colors;
};

// The records behind one figure: a header naming the range, scope and count, the list of
// records newest first, and a record's detail on the same sheet. What it lists is derived from
// the store's snapshot whenever that changes; Close and Escape close the whole sheet from the
// list and from a detail.
class OverviewRecordsSheet : public LedgerSheet
{
    Q_OBJECT

public:
    static constexpr QSize kSize{ 760, 560 };

    OverviewRecordsSheet(LedgerStore &store, OverviewDrilldown scope,
                         PendingReceiptsBinding pendingReceipts, QWidget *parent = nullptr);

    // Shows `request` in a new sheet over `parent`, in place of the sheet `shown` holds, which
    // closes without a word to `parent`; no request only closes it. `ended` runs, in the
    // context of `parent`, once the new sheet has closed by any means.
    static void replace(QPointer<OverviewRecordsSheet> &shown, LedgerStore &store,
                        const std::optional<OverviewDrilldown> &request,
                        PendingReceiptsBinding pendingReceipts, QWidget *parent,
                        std::function<void()> ended);

    [[nodiscard]] const OverviewDrilldown &scope() const { return m_scope; }
    [[nodiscard]] QList<QString> recordIDs() const;
    [[nodiscard]] QString headerText() const;
    [[nodiscard]] QString countText() const;
    [[nodiscard]] bool showsEmptyState() const;

    // The navigation path: the record whose detail is shown, if any.
    [[nodiscard]] std::optional<QString> shownRecord() const { return m_shown; }
    void showRecord(const QString &id);
    void showList();
    // The detail on show, or nothing (list, or a record no longer listed).
    [[nodiscard]] TransactionDetailView *detail() const;
    [[nodiscard]] bool showsLockedRecord() const;

    [[nodiscard]] QListView *list() const { return m_list; }
    [[nodiscard]] OverviewRecordDelegate *delegate() const { return m_delegate; }
    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] QPushButton *backButton() const { return m_back; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void refreshDetail();
    void applyTexts();
    [[nodiscard]] QString locale() const;

    LedgerStore &m_store;
    OverviewDrilldown m_scope;
    PendingReceiptsBinding m_pending;
    std::optional<QString> m_shown;

    QLabel *m_title;
    QPushButton *m_close;
    QLabel *m_header;
    QLabel *m_count;
    QStackedWidget *m_pages; // list, detail
    QStackedWidget *m_listPages; // records, empty
    QListView *m_list;
    OverviewRecordsModel *m_model;
    OverviewRecordDelegate *m_delegate;
    EmptyLedgerView *m_empty;
    QWidget *m_detailPage;
    QVBoxLayout *m_detailSlot;
    QPushButton *m_back;
    EmptyLedgerView *m_locked = nullptr;
    QPointer<TransactionDetailView> m_detail;
};
