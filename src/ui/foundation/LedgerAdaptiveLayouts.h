#pragma once

#include "foundation/AdaptiveGeometry.h"

#include <QLayout>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

// The shared parts of the adaptive layouts: item bookkeeping, height-for-width and the way a
// child answers a width proposal. Subclasses only name their geometry.
class LedgerAdaptiveLayoutBase : public QLayout
{
public:
    explicit LedgerAdaptiveLayoutBase(QWidget *parent = nullptr);
    ~LedgerAdaptiveLayoutBase() override;

    void addItem(QLayoutItem *item) override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

    // A child's answer: its natural size without a width (a word-wrapping label's natural width
    // is its longest line, a one-line field's at least what shows its placeholder); offered a
    // width, it takes no more than its natural width but never less than its minimum, and its
    // height follows that width where it can.
    [[nodiscard]] static QSizeF answer(QLayoutItem *item, std::optional<double> width);

protected:
    [[nodiscard]] QList<AdaptiveGeometry::SizeQuery> queries() const;
    [[nodiscard]] virtual QSizeF geometrySize(std::optional<double> width) const = 0;
    [[nodiscard]] virtual QList<QRectF> geometryFrames(const QRectF &bounds) const = 0;

private:
    QList<QLayoutItem *> m_items;
};

// Keeps its children on one line while they fit and stacks them otherwise. Pages use it
// through LedgerAdaptivePair, LedgerAdaptiveActions and LedgerAdaptiveColumns.
class LedgerAdaptiveLineLayout : public LedgerAdaptiveLayoutBase
{
public:
    LedgerAdaptiveLineLayout(AdaptiveGeometry::Arrangement arrangement, double spacing,
                             double verticalSpacing, QWidget *parent = nullptr);

    void setLineAlignment(AdaptiveGeometry::LineAlignment alignment);
    // The room counted between children side by side.
    void setLineSpacing(double spacing);
    // Told whether the children stand on one line whenever that changes, before they are placed,
    // so a page can set what differs between the two arrangements.
    void setArrangementObserver(std::function<void(bool oneLine)> observer);

    void setGeometry(const QRect &rect) override;

protected:
    [[nodiscard]] QSizeF geometrySize(std::optional<double> width) const override;
    [[nodiscard]] QList<QRectF> geometryFrames(const QRectF &bounds) const override;

private:
    // The line as the shown children are arranged on it.
    [[nodiscard]] AdaptiveGeometry::LineLayout shownLine() const;

    AdaptiveGeometry::LineLayout m_line;
    std::function<void(bool oneLine)> m_observer;
    std::optional<bool> m_oneLine;
};

// Equal cells whose count follows the width and a minimum cell width.
class LedgerAdaptiveGridLayout : public LedgerAdaptiveLayoutBase
{
public:
    LedgerAdaptiveGridLayout(double minimumCellWidth, double columnSpacing, double rowSpacing,
                             QWidget *parent = nullptr);

    void setColumnSpacing(double spacing);
    void setRowSpacing(double spacing);

protected:
    [[nodiscard]] QSizeF geometrySize(std::optional<double> width) const override;
    [[nodiscard]] QList<QRectF> geometryFrames(const QRectF &bounds) const override;

private:
    AdaptiveGeometry::GridLayout m_grid;
};

// Children flow left to right and wrap into rows like words.
class LedgerWrappingRow : public LedgerAdaptiveLayoutBase
{
public:
    LedgerWrappingRow(double spacing, double rowSpacing, QWidget *parent = nullptr);

protected:
    [[nodiscard]] QSizeF geometrySize(std::optional<double> width) const override;
    [[nodiscard]] QList<QRectF> geometryFrames(const QRectF &bounds) const override;

private:
    AdaptiveGeometry::WrappingRowLayout m_row;
};

// A label and its value on one line, the value flush with the trailing edge; the value moves
// under the label when both do not fit.
class LedgerAdaptivePair : public QWidget
{
public:
    LedgerAdaptivePair(QWidget *leading, QWidget *trailing, double spacing = 12,
                       double verticalSpacing = 4, QWidget *parent = nullptr);

    // On one line the shorter part stands at the line's top unless a page centres it.
    void setLineAlignment(AdaptiveGeometry::LineAlignment alignment);
    // The room counted between the parts when deciding whether they fit on one line.
    void setSpacing(double spacing);
    // See LedgerAdaptiveLineLayout::setArrangementObserver.
    void setArrangementObserver(std::function<void(bool oneLine)> observer);
};

// A row of buttons against the trailing edge (or the leading one where a page asks), stacked
// `stackedSpacing` apart (8 points unless a page sets its own) when they do not fit.
class LedgerAdaptiveActions : public QWidget
{
public:
    enum class Edge { trailing, leading };

    explicit LedgerAdaptiveActions(double spacing = 8, double stackedSpacing = 8,
                                   Edge edge = Edge::trailing, QWidget *parent = nullptr);
    void addWidget(QWidget *button);
};

// Columns sharing the width equally, stacked 12 points apart (or `stackedSpacing` where a page
// sets its own) when they do not fit.
class LedgerAdaptiveColumns : public QWidget
{
public:
    explicit LedgerAdaptiveColumns(double spacing = 12, QWidget *parent = nullptr);
    LedgerAdaptiveColumns(double spacing, double stackedSpacing, QWidget *parent = nullptr);
    void addWidget(QWidget *column);
};
