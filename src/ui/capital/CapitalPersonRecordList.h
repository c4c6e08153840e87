#pragma once

#include "capital/CapitalPersonRecords.h"
#include "capital/CapitalRecordList.h"
#include "foundation/CellTextFit.h"

#include <QRect>
#include <QStyledItemDelegate>

#include <optional>

class LedgerStore;

// The participant's records, newest first; a new snapshot costs the list of records and a few
// width stand-ins, however many records there are.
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
    [[nodiscard]] const CapitalPersonRecords::WidthStandIns &standIns() const { return m_standIns; }

private:
    [[nodiscard]] CapitalPersonRecords::RowTexts
    makeRow(const CapitalContribution &record) const override;

    CapitalPersonRecords::KindWords m_words;
    CapitalPersonRecords::WidthStandIns m_standIns;
};

// Where the parts of a record row go at one width: every row of a list shares it, the date and
// amount side by side while the widest of each fit together, else stacked, and the row as tall
// as the tallest kind line. Rectangles are relative to the row's top-left corner; a divider
// follows every row but the last.
struct CapitalPersonRecordGeometry : CapitalRecordPitch
{
    int width = 0;
    bool sideBySide = true;
    QRect date;
    QRect amount;
    QRect symbol;
    QRect kind;
    QRect chevron;
};

// Draws a record row as the panel's rows look: the day and the signed amount in the colour of
// income or, for a reversal, of expense; the kind line with its symbol and chevron; the focus
// ring around the row the keyboard is on; a divider under every row but the last.
class CapitalPersonRecordDelegate : public QStyledItemDelegate, public CellTextFit
{
    Q_OBJECT

public:
    CapitalPersonRecordDelegate(const LedgerStore &store, const CapitalPersonRecordModel *model,
                                QObject *parent = nullptr);

    [[nodiscard]] CapitalPersonRecordGeometry geometry(int width) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;
    // Dates and amounts are never cut; nor is the kind line.
    [[nodiscard]] QStringList cutTexts(const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const override;

private:
    const LedgerStore &m_store;
    const CapitalPersonRecordModel *m_model;
    mutable std::optional<CapitalPersonRecordGeometry> m_geometry;
    mutable int m_measuredGeneration = -1;
    mutable double m_measuredScale = 0;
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
