#pragma once

#include "exchange/LedgerExportGroupModel.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QPushButton;

// One selection group of the export page: a header that opens and closes the group and counts
// the choice, then "select all" and "clear", then the offered values as a grid of ticked or
// open circles, at least 150 points a column. Drawn from its model: a change of the choice
// re-ticks the cells in place, so the keyboard focus stays where the member left it. Tab
// reaches the header, the two actions and every value; Space or Return presses them; the
// arrow keys move between the values.
class LedgerExportSelectionGroup : public QWidget
{
    Q_OBJECT

public:
    explicit LedgerExportSelectionGroup(QWidget *parent = nullptr);

    [[nodiscard]] LedgerExportGroupModel *model() const { return m_model; }

    // The texts of the header and the two actions; `count` is the formatted size of the choice,
    // set again whenever it changes.
    void setTexts(const QString &title, const QString &selectAll, const QString &clear);
    void setCountText(const QString &count);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    [[nodiscard]] QAbstractButton *header() const { return m_header; }
    // The value cells in the model's order.
    [[nodiscard]] QList<QAbstractButton *> cells() const { return m_cells; }

signals:
    void expandedChanged(bool expanded);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildCells();
    void updateTicks(int first, int last);
    void moveFocus(QAbstractButton *from, int key);

    LedgerExportGroupModel *m_model;
    QAbstractButton *m_header;
    QWidget *m_body;
    QPushButton *m_selectAll;
    QPushButton *m_clear;
    QWidget *m_grid;
    QList<QAbstractButton *> m_cells;
    bool m_expanded = false;
};
