#pragma once

#include "capital/CapitalPersonRecords.h"
#include "capital/CapitalRecordList.h"
#include "foundation/CellTextFit.h"

#include <QRect>
#include <QStyledItemDelegate>

#include <memory>
#include <vector>

class LedgerStore;

// The participant's records, newest first; a new snapshot costs the list of records and the
// shapes of their days and amounts, however many records there are.
class CapitalPersonRecordModel : public CapitalRecordModel<CapitalPersonRecords::RowTexts>
{
public:
    using CapitalRecordModel::CapitalRecordModel;

    void setRecords(QList<CapitalContribution> records, const QString &locale);

    // What a row says (date, amount, kind).
    [[nodiscard]] const CapitalPersonRecords::RowTexts &texts(int index) const
    {
        return row(index);
    }
    [[nodiscard]] const CapitalPersonRecords::KindWords &kindWords() const { return m_words; }
    // Each row's day and amount by shape, and its kind as an index into `kindWords().all()`.
    [[nodiscard]] const CapitalPersonRecords::Shapes &dayShapes() const { return m_days; }
    [[nodiscard]] const CapitalPersonRecords::Shapes &amountShapes() const { return m_amounts; }
    [[nodiscard]] const std::vector<int> &kinds() const { return m_kinds; }

private:
    [[nodiscard]] CapitalPersonRecords::RowTexts makeRow(int index) const override;

    CapitalPersonRecords::KindWords m_words;
    CapitalPersonRecords::Shapes m_days;
    CapitalPersonRecords::Shapes m_amounts;
    std::vector<int> m_kinds;
};

// Where the parts of one record row go at one width, relative to the row's top-left corner: the
// date and amount side by side while the row's own texts fit together, else stacked, and the kind
// line under them.
struct CapitalPersonRecordLayout
{
    int height = 0;
    bool sideBySide = true;
    QRect date;
    QRect amount;
    QRect symbol;
    QRect kind;
    QRect chevron;
};

// Draws a record row as the panel's rows look: the day and the signed amount in the colour of
// income or, for a reversal, of expense; the kind line with its symbol and chevron; the focus
// ring around the row the keyboard is on; a divider under every row but the last. Each row is as
// tall as its own texts make it.
class CapitalPersonRecordDelegate : public QStyledItemDelegate, public CellTextFit
{
    Q_OBJECT

public:
    CapitalPersonRecordDelegate(const LedgerStore &store, const CapitalPersonRecordModel *model,
                                QObject *parent = nullptr);
    ~CapitalPersonRecordDelegate() override;

    // The heights of all rows at `width`.
    [[nodiscard]] const CapitalRowHeights &heights(int width) const;
    // Where the parts of `row` go at `width`.
    [[nodiscard]] CapitalPersonRecordLayout layout(int row, int width) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;
    // Dates and amounts are never cut; nor is the kind line.
    [[nodiscard]] QStringList cutTexts(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const override;

private:
    struct Measures;

    const LedgerStore &m_store;
    const CapitalPersonRecordModel *m_model;
    std::unique_ptr<Measures> m_measures;
    mutable CapitalRowHeights m_heights;
};

// The record list of the participant panel: as tall as its rows, inside the page that scrolls,
// drawing only the rows in sight.
class CapitalPersonRecordList : public CapitalRecordList
{
    Q_OBJECT

public:
    explicit CapitalPersonRecordList(const LedgerStore &store, QWidget *parent = nullptr);

    // The row the keyboard was on stays on its record when that record is still listed.
    void setRecords(QList<CapitalContribution> records, const QString &locale);
    [[nodiscard]] CapitalPersonRecordModel *recordModel() const { return m_model; }
    [[nodiscard]] CapitalPersonRecordDelegate *recordDelegate() const { return m_delegate; }

protected:
    [[nodiscard]] int contentHeight(int width) const override;

private:
    CapitalPersonRecordModel *m_model;
    CapitalPersonRecordDelegate *m_delegate;
};
