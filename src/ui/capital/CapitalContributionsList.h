#pragma once

#include "capital/CapitalContributionRow.h"
#include "capital/CapitalContributionsData.h"
#include "capital/CapitalRecordList.h"
#include "foundation/CellTextFit.h"

#include <QRect>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>

class LedgerStore;

// The records the contributions page lists, in its order, with the shapes that size its rows.
class CapitalContributionModel : public CapitalRecordModel<CapitalContributionRow>
{
public:
    explicit CapitalContributionModel(const LedgerStore &store, QObject *parent = nullptr);

    void setRecords(QList<CapitalContribution> records, const QString &locale);
    [[nodiscard]] const CapitalContributionShapes &shapes() const { return m_shapes; }

private:
    [[nodiscard]] CapitalContributionRow makeRow(int index) const override;

    const LedgerStore &m_store;
    CapitalContributionShapes m_shapes;
};

// Where the parts of one contribution row go at one width, relative to the row's top-left
// corner: in the table's columns, or compactly with the amount beside the participant while the
// row's own texts fit together, else under them.
struct CapitalContributionRowLayout
{
    int height = 0;
    bool table = false;
    bool sideBySide = true;
    QRect day; // table only
    QRect symbol;
    QList<QRect> identity; // the participant, then each mark
    QRect account; // the table's column, or the compact line under the participant
    QRect amount;
};

// Draws a contribution row as the page's rows look: the day, the participant with its symbol and
// reversal marks, the fund account and the amount in the colour of income or expense; the shade
// of the row under the pointer, pressed or with the keyboard, and its focus ring. Each row is as
// tall as its own texts make it; a divider follows every row but the last.
class CapitalContributionDelegate : public QStyledItemDelegate, public CellTextFit
{
    Q_OBJECT

public:
    CapitalContributionDelegate(const LedgerStore &store, const CapitalContributionModel *model,
                                QObject *parent = nullptr);
    ~CapitalContributionDelegate() override;

    // The table's columns (none: compact rows) and the size of its amounts, as the page measured
    // them for its header.
    void setColumns(const std::optional<CapitalContributionColumns> &columns, double tableFontSize);
    // The heights of all rows at `width`.
    [[nodiscard]] const CapitalRowHeights &heights(int width) const;
    // Where the parts of `row` go at `width`.
    [[nodiscard]] CapitalContributionRowLayout layout(int row, int width) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;
    [[nodiscard]] QStringList cutTexts(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const override;

private:
    struct Measures;

    const LedgerStore &m_store;
    const CapitalContributionModel *m_model;
    std::unique_ptr<Measures> m_measures;
    std::optional<CapitalContributionColumns> m_columns;
    double m_tableFontSize = 15;
    mutable CapitalRowHeights m_heights;
};

// The contributions page's list: as tall as its rows, inside the page that scrolls, drawing only
// the rows in sight. A click, Return, Enter or Space opens the row's record.
class CapitalContributionsList : public CapitalRecordList
{
    Q_OBJECT

public:
    explicit CapitalContributionsList(const LedgerStore &store, QWidget *parent = nullptr);

    // The row the keyboard was on stays on its record when that record is still listed.
    void setRecords(QList<CapitalContribution> records, const QString &locale,
                    const std::optional<CapitalContributionColumns> &columns, double tableFontSize);
    // The same records in other columns (none: compact) or at another size of amounts.
    void setColumns(const std::optional<CapitalContributionColumns> &columns, double tableFontSize);
    [[nodiscard]] CapitalContributionModel *contributionModel() const { return m_model; }
    [[nodiscard]] CapitalContributionDelegate *contributionDelegate() const { return m_delegate; }
    // The row a press of the pointer is on, until it is let go; -1 for none.
    [[nodiscard]] int pressedRow() const { return m_pressed; }

protected:
    [[nodiscard]] int contentHeight(int width) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setPressed(int row);

    CapitalContributionModel *m_model;
    CapitalContributionDelegate *m_delegate;
    int m_pressed = -1;
};
