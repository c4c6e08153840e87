#pragma once

#include "dividends/DividendBatchRowGeometry.h"
#include "dividends/DividendBookIndex.h"
#include "dividends/DividendDetailData.h"
#include "dividends/DividendRowList.h"
#include "foundation/CellTextFit.h"

#include <QStyledItemDelegate>

// One listed allocation: its id and the texts its row draws.
struct DividendBatchReportEntry
{
    QString batchID;
    DividendBatchRowGeometry::Texts texts;
};

// The allocations of the dividends page, their texts worked out once per snapshot from the
// page's index.
using DividendBatchReportRows
    = DividendRowModel<DividendBatchReportEntry, &DividendBatchReportEntry::batchID>;
class DividendBatchReportModel : public DividendBatchReportRows
{
    Q_OBJECT

public:
    using DividendBatchReportRows::DividendBatchReportRows;

    void setRows(const DividendBookIndex &index, const QList<const DividendBatch *> &batches,
                 const QString &locale);

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
};

// Draws an allocation row: pie symbol, period and state, the entitlement, settled and payable
// figures where the width leaves room for them, a chevron, and a rule under every row but the
// last.
class DividendBatchReportDelegate : public QStyledItemDelegate, public CellTextFit
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The frames of a row `width` wide, measured with the fonts the row draws in.
    [[nodiscard]] static DividendBatchRowGeometry::Frames
    frames(const DividendBatchReportEntry &entry, int width);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;
    // A text that its frame cannot hold, even over several lines: the period, the state, a
    // caption or an amount.
    [[nodiscard]] QStringList cutTexts(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const override;
};

// The allocation list of the dividends page. A click, Return or Space on a row opens that
// allocation.
class DividendBatchReportList : public DividendRowList
{
    Q_OBJECT

public:
    explicit DividendBatchReportList(QWidget *parent = nullptr);

    void setRows(const DividendBookIndex &index, const QList<const DividendBatch *> &batches,
                 const QString &locale);
    [[nodiscard]] DividendBatchReportModel *listModel() const { return m_model; }
    // The frames of a row at the list's current width.
    [[nodiscard]] DividendBatchRowGeometry::Frames rowFrames(int row) const;

signals:
    void batchOpened(const QString &batchID);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    DividendBatchReportModel *m_model;
};
