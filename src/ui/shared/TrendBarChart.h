#pragma once

#include "shared/TrendChartGeometry.h"

#include <QChartView>
#include <QColor>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <optional>

class QBarSeries;
class QLabel;
class QBarSet;
class QCategoryAxis;
class QLineSeries;
class QValueAxis;

// One slot of a trend chart: a day of a week or month, a month of a year. Amounts are minor
// units of the chart's currency; an absent one draws no bar (never a zero bar in its place).
struct TrendChartBucket
{
    QString id; // the slot's first day; every slot has its own
    QString startDate;
    QString endDate;
    std::optional<qint64> income;
    std::optional<qint64> expense;

    friend bool operator==(const TrendChartBucket &, const TrendChartBucket &) = default;
};

// What assistive technology reads for one bar: the slot's dates and the series, and the amount.
struct TrendBarText
{
    QString name;
    QString value;

    friend bool operator==(const TrendBarText &, const TrendBarText &) = default;
};

// The client's one trend chart: an income and an expense bar per slot, side by side, over an x
// axis holding every slot in order, labelled only at the slots the geometry picks, a zero rule,
// a y axis at the leading edge with about three values and no legend of its own (the pages draw
// theirs). Bars keep a width in points: on every resize the width is turned into the series'
// share of a slot. Pages that need more (a selection) build on it through the plot geometry.
class TrendBarChart : public QChartView
{
    Q_OBJECT

public:
    explicit TrendBarChart(TrendChartMetrics metrics, QWidget *parent = nullptr);

    // `currency` picks the scale of the amounts, `kind` and `locale` the axis labels.
    void setContent(const QList<TrendChartBucket> &buckets, const QString &currency,
                    LedgerPeriodKind kind, const QString &locale);
    void setSeriesColors(const QColor &income, const QColor &expense, const QColor &rule);
    // Names of the two series, shown with an amount when the pointer rests on a bar.
    void setSeriesNames(const QString &income, const QString &expense);

    [[nodiscard]] const QList<TrendChartBucket> &buckets() const { return m_buckets; }
    // The last measured width of the chart; the metrics' starting value until it is shown.
    [[nodiscard]] double measuredWidth() const { return m_width; }
    [[nodiscard]] QStringList tickIDs() const;
    [[nodiscard]] QStringList tickLabels() const;
    [[nodiscard]] double barWidth() const;
    // The plot area in the view's coordinates.
    [[nodiscard]] QRectF plotFrame() const;
    // The slot under a position of the view; nothing outside the plot area.
    [[nodiscard]] std::optional<QString> idAt(const QPointF &position) const;

    // A faint vertical rule through one slot, the one a page has chosen; none when the id is
    // absent or names no slot.
    void setMarkedID(const std::optional<QString> &id);
    [[nodiscard]] const std::optional<QString> &markedID() const { return m_marked; }
    // Whether the rule is drawn (its slot exists).
    [[nodiscard]] bool showsMark() const;

    // The round swatch of a series in the pages' own legends.
    [[nodiscard]] static QPixmap legendDot(const QColor &color, qreal ratio);
    // The bars drawn, slot by slot, income before expense; a missing figure has no bar.
    [[nodiscard]] QList<TrendBarText> barTexts() const;
    // Where the bar at `index` of `barTexts()` lies, in the view's coordinates.
    [[nodiscard]] QRectF barRect(qsizetype index) const;

    [[nodiscard]] QBarSet *incomeSet() const { return m_income; }
    [[nodiscard]] QBarSet *expenseSet() const { return m_expense; }
    [[nodiscard]] QValueAxis *valueAxis() const { return m_y; }

    static constexpr double kStartWidth = 320;

signals:
    void measuredWidthChanged(double width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void updateBarWidth();
    void updateMark();
    void showBarText(bool status, int index, QBarSet *set);
    // Slot and series of each drawn bar, in the order of `barTexts()`.
    [[nodiscard]] QList<std::pair<qsizetype, bool>> drawnBars() const;

    TrendChartMetrics m_metrics;
    QList<TrendChartBucket> m_buckets;
    QString m_currency;
    LedgerPeriodKind m_kind = LedgerPeriodKind::month;
    QString m_locale;
    double m_width = kStartWidth;
    QBarSeries *m_bars;
    QBarSet *m_income;
    QBarSet *m_expense;
    QLineSeries *m_rule;
    QLineSeries *m_mark;
    std::optional<QString> m_marked;
    QCategoryAxis *m_x;
    QValueAxis *m_y;
};

// The names of a trend chart's two series, each after a dot of its colour, and the one place
// that colours a chart and its legend from the member's transaction colours in the current
// scheme.
class TrendChartLegend : public QWidget
{
public:
    TrendChartLegend(const QString &income, const QString &expense, QWidget *parent = nullptr);

    void applyColors(TrendBarChart &chart, const QMap<QString, QString> &transactionColors);

private:
    QLabel *m_incomeDot;
    QLabel *m_expenseDot;
};
