#pragma once

#include "dividends/DividendBookIndex.h"
#include "dividends/DividendMovementRowModel.h"
#include "dividends/DividendRowList.h"
#include "foundation/CellTextFit.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>

class LedgerSheet;
class LedgerStore;

// One listed movement: what the list handed (id, kind, the name it shows) and, while the book
// holds it, the row's figures.
struct DividendMovementListEntry
{
    QString movementID;
    QString handedKind;
    QString participantName;
    std::optional<DividendMovementRowModel> model;
};

// How a movement's amount stands in its width. At the standard text sizes it keeps to one line,
// shrinking as far as 0.78 of its size; where even that does not fit, and at the accessibility
// text sizes where it never shrinks, it wraps between its figures, never inside one, and a figure
// wider than the whole line stands smaller on it.
struct DividendMovementAmountFit
{
    static constexpr double kLeastScale = 0.78;

    QFont font;
    // The amount as drawn: where it wraps, with its figures held whole.
    QString text;
    bool wraps = false;
    int height = 0;

    [[nodiscard]] static DividendMovementAmountFit at(const QString &amount, int width);
};

// The movements of a dividend list, worked out once per snapshot from the page's index.
using DividendMovementRows
    = DividendRowModel<DividendMovementListEntry, &DividendMovementListEntry::movementID>;
class DividendMovementListModel : public DividendMovementRows
{
    Q_OBJECT

public:
    using DividendMovementRows::DividendMovementRows;

    // `rows` hold id, kind and name; the figures come from `index`. Movements the index no longer
    // holds are left out: a row draws nothing for them.
    void setRows(const DividendBookIndex &index, const QList<DividendMovementListEntry> &rows);

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
};

// Draws a movement row: kind symbol, title, recorded time and marks, the signed amount and, when
// the member may act on it, the actions button, whose area the delegate reports.
class DividendMovementDelegate : public QStyledItemDelegate, public CellTextFit
{
    Q_OBJECT

public:
    DividendMovementDelegate(const LedgerStore &store, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    // Over a title cut to two lines, the whole title.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Each text the row draws that it cannot show: the amount is never cut, the title and the
    // recorded line end in an ellipsis where they go on, and a mark shows whole.
    [[nodiscard]] QStringList cutTexts(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const override;

    // The actions button of a row drawn in `rect`.
    [[nodiscard]] static QRect buttonRect(const QRect &rect);

signals:
    void menuRequested(int row, const QPoint &globalPosition);

private:
    const LedgerStore &m_store;
};

// A list of dividend movement rows with their menus and the sheets they open: the ledger record
// and the action form for a return or a reversal. Each row reports whether it presents a sheet;
// the sheets close when the company or the member changes or the member loses the dividend view
// right.
class DividendMovementList : public DividendRowList
{
    Q_OBJECT

public:
    DividendMovementList(LedgerStore &store, QWidget *parent = nullptr);
    ~DividendMovementList() override;

    void setRows(const DividendBookIndex &index, const QList<DividendMovementListEntry> &rows);
    [[nodiscard]] DividendMovementListModel *listModel() const { return m_model; }

    // The menu items of a row, and what choosing one does.
    [[nodiscard]] QList<DividendMovementAction> actions(const QString &movementID) const;
    void trigger(const QString &movementID, DividendMovementAction action);
    [[nodiscard]] bool presents(const QString &movementID) const;
    [[nodiscard]] LedgerSheet *ledgerSheet(const QString &movementID) const;
    [[nodiscard]] LedgerSheet *actionSheet(const QString &movementID) const;
    // Closes every sheet and forgets the receipts collected for records.
    void clearPresentations();

signals:
    void rowPresentationChanged(const QString &movementID, bool presents);
    // A return or reversal route prepared for the form.
    void actionRequested(const DividendActionRoute &route);

private:
    struct Presentation
    {
        QPointer<LedgerSheet> action;
        QPointer<LedgerSheet> ledger;
        QStringList pendingReceipts;
        bool reported = false;
    };
    void showMenu(int row, const QPoint &globalPosition);
    void report(const QString &movementID);

    LedgerStore &m_store;
    DividendMovementListModel *m_model;
    DividendMovementDelegate *m_delegate;
    QHash<QString, Presentation> m_presentations;
};
