#pragma once

#include "capital/CapitalContributionRow.h"
#include "capital/CapitalContributionsData.h"
#include "capital/CapitalRecordList.h"
#include "foundation/CellTextFit.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>
#include <vector>

class LedgerStore;
class QLabel;

// The records the contributions page lists, in its order. A row's texts are made the first time
// the row is drawn or read, so a new snapshot costs the list of records and a few stand-ins,
// however many records there are.
class CapitalContributionModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit CapitalContributionModel(const LedgerStore &store, QObject *parent = nullptr);

    void setRecords(QList<CapitalContribution> records, const QString &locale);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    // The record's id under Qt::UserRole; what assistive technology reads for the row (the
    // participant, day and amount) as its display and accessible text.
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;

    [[nodiscard]] const CapitalContributionRow &row(int row) const;
    [[nodiscard]] const CapitalContribution &record(int row) const { return m_records.at(row); }
    [[nodiscard]] const CapitalContributionStandIns &standIns() const { return m_standIns; }
    // Changes with every new list, so what is measured of the rows is measured again.
    [[nodiscard]] int generation() const { return m_generation; }

private:
    const LedgerStore &m_store;
    QList<CapitalContribution> m_records;
    QString m_locale;
    CapitalContributionStandIns m_standIns;
    mutable std::vector<std::optional<CapitalContributionRow>> m_rows;
    int m_generation = 0;
};

// How every row of the list is laid out at one width: in the table's columns, or compactly with
// the amount beside the participant while the widest of each fit together, else under it; and
// the height every row shares, that of its tallest texts. A divider follows every row but the
// last.
struct CapitalContributionGeometry
{
    int width = 0;
    std::optional<CapitalContributionColumns> columns;
    bool sideBySide = true;
    int rowHeight = 0;

    static constexpr int kDivider = 3;
    [[nodiscard]] int pitch() const { return rowHeight + kDivider; }
    [[nodiscard]] int listHeight(int rows) const
    {
        return rows > 0 ? rows * pitch() - kDivider : 0;
    }
};

// Draws a contribution row as the page's rows look: the day, the participant with its symbol and
// reversal marks, the fund account and the amount in the colour of income or expense; the shade
// of the row under the pointer, pressed or with the keyboard, and its focus ring.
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
    [[nodiscard]] CapitalContributionGeometry geometry(int width) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;
    [[nodiscard]] QStringList cutTexts(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const override;

private:
    struct Metrics;
    struct Parts;
    [[nodiscard]] Parts parts(const CapitalContributionRow &row,
                              const CapitalContributionGeometry &g) const;
    [[nodiscard]] CapitalContributionGeometry measure(int width) const;

    const LedgerStore &m_store;
    const CapitalContributionModel *m_model;
    std::unique_ptr<Metrics> m_metrics;
    std::optional<CapitalContributionColumns> m_columns;
    double m_tableFontSize = 15;
    mutable std::optional<CapitalContributionGeometry> m_geometry;
    mutable int m_measuredGeneration = -1;
    mutable double m_measuredScale = 0;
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
