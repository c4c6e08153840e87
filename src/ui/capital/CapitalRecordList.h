#pragma once

#include "model/CapitalState.h"

#include <QAbstractListModel>
#include <QListView>

#include <algorithm>
#include <optional>
#include <vector>

class QScrollArea;

// The records a capital list shows, in its order. A row's texts (a `Row` with its
// accessibleText()) are made the first time the row is drawn or read, so a new list costs the
// records and what the derived model works out of all of them to size the rows.
template <class Row> class CapitalRecordModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_records.size());
    }
    // The record's id under Qt::UserRole; what assistive technology reads for the row as its
    // display and accessible text.
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_records.size())
            return {};
        if (role == Qt::UserRole)
            return m_records.at(index.row()).id;
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return row(index.row()).accessibleText();
        return {};
    }

    [[nodiscard]] const Row &row(int index) const
    {
        std::optional<Row> &made = m_rows[size_t(index)];
        if (!made)
            made = makeRow(index);
        return *made;
    }
    [[nodiscard]] const CapitalContribution &record(int index) const { return m_records.at(index); }
    [[nodiscard]] int rowOf(const QString &contributionID) const
    {
        for (int index = 0; index < m_records.size(); ++index) {
            if (m_records.at(index).id == contributionID)
                return index;
        }
        return -1;
    }
    // Changes with every new list, so what is measured of the rows is measured again.
    [[nodiscard]] int generation() const { return m_generation; }

protected:
    // Lists `records`; `measure` works out, inside the reset, what the derived model keeps of
    // all of them.
    template <class Measure>
    void reset(QList<CapitalContribution> records, const QString &locale, Measure &&measure)
    {
        beginResetModel();
        m_records = std::move(records);
        m_locale = locale;
        measure();
        m_rows.clear();
        m_rows.resize(size_t(m_records.size()));
        ++m_generation;
        endResetModel();
    }
    [[nodiscard]] virtual Row makeRow(int index) const = 0;
    [[nodiscard]] const QList<CapitalContribution> &records() const { return m_records; }
    [[nodiscard]] const QString &locale() const { return m_locale; }

private:
    QList<CapitalContribution> m_records;
    QString m_locale;
    mutable std::vector<std::optional<Row>> m_rows;
    int m_generation = 0;
};

// The heights of every row of a list at one width, worked out together and kept until the
// width, the list or the text size changes, with a divider under every row but the last.
class CapitalRowHeights
{
public:
    static constexpr int kDivider = 3;

    // Whether the heights kept are those of the list `generation` at `width` and `scale`.
    [[nodiscard]] bool holds(int width, int generation, double scale) const
    {
        return m_kept && m_width == width && m_generation == generation && m_scale == scale;
    }
    void keep(int width, int generation, double scale, std::vector<int> heights)
    {
        m_width = width;
        m_generation = generation;
        m_scale = scale;
        m_heights = std::move(heights);
        m_total = 0;
        for (const int height : m_heights)
            m_total += height + kDivider;
        m_total = std::max(m_total - kDivider, 0);
        m_kept = true;
    }
    // Something the heights follow other than width, list and text size has changed.
    void forget() { m_kept = false; }

    [[nodiscard]] int rows() const { return int(m_heights.size()); }
    [[nodiscard]] int height(int row) const { return m_heights.at(size_t(row)); }
    // The row with the divider under it, if it has one.
    [[nodiscard]] int pitch(int row) const
    {
        return height(row) + (row + 1 < rows() ? kDivider : 0);
    }
    // All rows with the dividers between them.
    [[nodiscard]] int total() const { return m_total; }
    // What a delegate's sizeHint gives for `row` in a list `width` wide: the row with its divider.
    [[nodiscard]] QSize rowSize(int row, int width) const
    {
        return QSize(width, row >= 0 && row < rows() ? pitch(row) : 0);
    }

    // The width a list's rows are laid out at: its viewport's, or the option's where the option
    // names no list.
    [[nodiscard]] static int listWidth(const QStyleOptionViewItem &option);

private:
    bool m_kept = false;
    int m_width = 0;
    int m_generation = -1;
    double m_scale = 0;
    std::vector<int> m_heights;
    int m_total = 0;
};

// A list of capital records drawn row by row, as tall as its rows inside the page that scrolls,
// so only the rows in sight are drawn however many there are; each row is as tall as its own texts
// make it. One stop of the keyboard: the arrows, Home, End and the page keys move between rows (the
// page follows), Return, Enter or Space opens the row, as a click on it does. The model gives each
// row's record id under Qt::UserRole.
class CapitalRecordList : public QListView
{
    Q_OBJECT

public:
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void recordOpened(const QString &contributionID);

protected:
    explicit CapitalRecordList(QWidget *parent = nullptr);

    // The height of every row with the dividers between them at `width`.
    [[nodiscard]] virtual int contentHeight(int width) const = 0;
    // Runs `reset`, which resets the model; the row the keyboard was on stays on its record when
    // that record is still listed.
    template <class Reset> void resetKeepingCurrent(Reset &&reset)
    {
        const QString current = currentID();
        reset();
        fitHeight();
        keepCurrent(current);
    }
    void fitHeight();

    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    [[nodiscard]] QModelIndex moveCursor(CursorAction action,
                                         Qt::KeyboardModifiers modifiers) override;

private:
    [[nodiscard]] QString currentID() const;
    void keepCurrent(const QString &id);
    void revealCurrent();
    // The page's scroll area this list is laid in, if any.
    [[nodiscard]] QScrollArea *pageScroll() const;
};
