/*
 * Draws an income and an expense bar per slot with Qt Charts and offers each bar to assistive
 * technology. New content or a new width runs a full rebuild, which refills the bar sets, tick
 * labels, margins and value range, and then derives the bar width and the marked rule from them.
 * The bars that have a figure are numbered in one place, and the texts, rectangles and accessible
 * children share that numbering. When the chart lays out its plot area anew, a signal has the bar
 * width worked out again. The legend colours itself and the chart together.
 */
#include "shared/TrendBarChart.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"
#include "money/CurrencyInfo.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One bar as an element of its own for assistive technology: read-only, no focus of its own.
class TrendBarAccessible : public QAccessibleInterface
{
public:
    TrendBarAccessible(TrendBarChart *chart, qsizetype index) : m_chart(chart), m_index(index) { }

    // The index counts drawn bars, not slots, and the element can outlive its bar: after new
    // content with fewer bars it turns invalid, otherwise it reads whatever bar now has that
    // index.
    [[nodiscard]] bool isValid() const override
    {
        return m_chart && m_index < m_chart->barTexts().size();
    }
    // A bar has no QObject behind it, so its interface is registered by hand and found again by
    // its id.
    [[nodiscard]] QObject *object() const override { return nullptr; }
    [[nodiscard]] QWindow *window() const override
    {
        return m_chart ? m_chart->window()->windowHandle() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        return m_chart ? QAccessible::queryAccessibleInterface(m_chart.data()) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    [[nodiscard]] QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        const TrendBarText bar = m_chart->barTexts().at(m_index);
        if (kind == QAccessible::Name)
            return bar.name;
        if (kind == QAccessible::Value)
            return bar.value;
        return {};
    }
    void setText(QAccessible::Text, const QString &) override { }
    [[nodiscard]] QRect rect() const override
    {
        if (!isValid())
            return {};
        // Bar edges fall between pixels; the aligned rectangle is the smallest whole-pixel one
        // that still covers the bar.
        const QRect local = m_chart->barRect(m_index).toAlignedRect();
        return { m_chart->mapToGlobal(local.topLeft()), local.size() };
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Graphic; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !m_chart || !m_chart->isVisible();
        return state;
    }

private:
    QPointer<TrendBarChart> m_chart;
    qsizetype m_index;
};

// The chart with its bars as children, so each bar can be read on its own.
class TrendChartAccessible : public QAccessibleWidget
{
public:
    explicit TrendChartAccessible(TrendBarChart *chart)
        : QAccessibleWidget(chart, QAccessible::Chart)
    {
    }
    ~TrendChartAccessible() override
    {
        // Qt keeps registered interfaces until they are deleted by id, and no QObject's end would
        // release these, so they go with the chart's own interface.
        for (const QAccessible::Id id : std::as_const(m_bars))
            QAccessible::deleteAccessibleInterface(id);
    }

    [[nodiscard]] int childCount() const override { return int(chart()->barTexts().size()); }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Each bar's interface is made on first request and then kept, so repeated queries return
        // the same one. Entries beyond a shrunken chart stay in the hash and serve again when it
        // grows.
        if (!m_bars.contains(index)) {
            m_bars.insert(index,
                          QAccessible::registerAccessibleInterface(
                              new TrendBarAccessible(const_cast<TrendBarChart *>(chart()), index)));
        }
        return QAccessible::accessibleInterface(m_bars.value(index));
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_bars.cbegin(); it != m_bars.cend(); ++it) {
            // A cached bar past the present count is no longer a child and answers -1.
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key() < childCount() ? it.key() : -1;
        }
        return -1;
    }
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override
    {
        // Assistive technology asks in screen coordinates, while barRect answers in the view's.
        const QPoint local = chart()->mapFromGlobal(QPoint(x, y));
        const QList<TrendBarText> bars = chart()->barTexts();
        for (qsizetype i = 0; i < bars.size(); ++i) {
            if (chart()->barRect(i).contains(local))
                return child(int(i));
        }
        return nullptr;
    }

private:
    [[nodiscard]] const TrendBarChart *chart() const
    {
        return static_cast<const TrendBarChart *>(widget());
    }

    // Bar index to registered id; mutable because the const child() fills it on demand.
    mutable QHash<int, QAccessible::Id> m_bars;
};

// Qt offers an object's class names from the most derived upwards, so a subclass of the chart gets
// this interface too; null lets Qt go on looking.
QAccessibleInterface *trendChartAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TrendBarChart") && object && object->isWidgetType())
        return new TrendChartAccessible(static_cast<TrendBarChart *>(object));
    return nullptr;
}

// The room the chart keeps right of its plot when no label needs more.
constexpr int kTrailingMargin = 4;

double majorUnits(qint64 minor, int scale)
{
    // 12345 at scale 2 becomes 123.45; the double is for drawing only, the texts format the exact
    // minor units.
    return double(minor) / std::pow(10.0, scale);
}

// The fewest decimals that write `step` exactly, at most `scale`.
int valueDecimals(double step, int scale)
{
    int decimals = 0;
    while (decimals < scale) {
        const double shifted = step * std::pow(10.0, decimals);
        // The tolerance absorbs binary rounding. At scale 2, a step of 50 passes at once with 0
        // decimals, 0.5 needs 1, and 0.25 fails at 0.25 and 2.5 and ends at 2.
        if (std::abs(shifted - std::round(shifted)) < 1e-6 * std::max(1.0, shifted))
            break;
        ++decimals;
    }
    return decimals;
}

} // namespace

TrendBarChart::TrendBarChart(TrendChartMetrics metrics, QWidget *parent)
    : QChartView(parent), m_metrics(metrics), m_bars(new QBarSeries), m_income(new QBarSet({})),
      m_expense(new QBarSet({})), m_rule(new QLineSeries), m_mark(new QLineSeries),
      m_x(new QCategoryAxis), m_y(new QValueAxis)
{
    // A static initialiser runs once per process, so the factory is installed once however many
    // charts are made.
    static const bool accessibleBars = [] {
        QAccessible::installFactory(trendChartAccessible);
        return true;
    }();
    Q_UNUSED(accessibleBars);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("background: transparent"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins(0, 4, kTrailingMargin, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);

    m_income->setBorderColor(Qt::transparent);
    m_expense->setBorderColor(Qt::transparent);
    m_bars->append(m_income);
    m_bars->append(m_expense);
    chart->addSeries(m_bars);
    chart->addSeries(m_rule);
    chart->addSeries(m_mark);

    // Puts each label at its slot's value, under the bars, instead of midway between two category
    // limits.
    m_x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_x->setGridLineVisible(false);
    m_x->setLineVisible(false);
    m_x->setLabelsFont(ledgerFont(LedgerTextSize::TextStyle::caption2));
    m_y->setTickCount(m_metrics.valueMarks);
    m_y->setLabelsFont(ledgerFont(LedgerTextSize::TextStyle::caption));
    m_y->setLineVisible(false);
    chart->addAxis(m_x, Qt::AlignBottom);
    chart->addAxis(m_y, Qt::AlignLeft);
    // A series can only be attached to an axis once both belong to the chart, so this follows
    // addSeries and addAxis. Sharing both axes makes x = i mean slot i for bars, zero rule and
    // mark alike.
    for (QAbstractSeries *series :
         { static_cast<QAbstractSeries *>(m_bars), static_cast<QAbstractSeries *>(m_rule),
           static_cast<QAbstractSeries *>(m_mark) }) {
        series->attachAxis(m_x);
        series->attachAxis(m_y);
    }
    // The view starts with a chart of its own and hands it back on setChart: it is ours to free.
    QChart *initial = this->chart();
    setChart(chart);
    delete initial;

    // The plot area also moves when the chart lays itself out after a rebuild; without this the
    // bars would keep a share worked out for the old plot width.
    connect(chart, &QChart::plotAreaChanged, this, &TrendBarChart::updateBarWidth);
    connect(m_bars, &QBarSeries::hovered, this, &TrendBarChart::showBarText);
    rebuild();
}

void TrendBarChart::setContent(const QList<TrendChartBucket> &buckets, const QString &currency,
                               LedgerPeriodKind kind, const QString &locale)
{
    m_buckets = buckets;
    m_currency = currency;
    m_kind = kind;
    m_locale = locale;
    // The marked id is left alone and looked up again among the new slots.
    rebuild();
}

void TrendBarChart::setSeriesColors(const QColor &income, const QColor &expense, const QColor &rule)
{
    m_income->setColor(income);
    m_expense->setColor(expense);
    // One colour serves at several strengths: a quarter for the zero rule, 0.3 for the mark, 0.2
    // for the grid and full for the labels.
    QColor faded = rule;
    faded.setAlphaF(0.25);
    QPen pen(faded);
    pen.setWidthF(1);
    m_rule->setPen(pen);
    QColor marked = rule;
    marked.setAlphaF(0.3);
    QPen markPen(marked);
    markPen.setWidthF(1);
    m_mark->setPen(markPen);
    m_x->setLabelsColor(rule);
    m_y->setLabelsColor(rule);
    QColor grid = rule;
    grid.setAlphaF(0.2);
    m_y->setGridLineColor(grid);
}

void TrendBarChart::setMarkedID(const std::optional<QString> &id)
{
    // Kept even when no slot has this id, so the mark appears once content with that slot arrives.
    m_marked = id;
    updateMark();
}

bool TrendBarChart::showsMark() const
{
    return m_mark->count() > 0;
}

QPixmap TrendBarChart::legendDot(const QColor &color, qreal ratio)
{
    constexpr int kDot = 7;
    QPixmap dot(QSize(kDot, kDot) * ratio);
    // Must be set before the painter opens, so that drawing is in logical units: at ratio 2 the
    // pixmap has 14 by 14 pixels and the circle is still drawn as 7 by 7.
    dot.setDevicePixelRatio(ratio);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, kDot, kDot));
    return dot;
}

void TrendBarChart::setSeriesNames(const QString &income, const QString &expense)
{
    m_income->setLabel(income);
    m_expense->setLabel(expense);
}

QStringList TrendBarChart::tickIDs() const
{
    QStringList ids;
    for (const TrendChartBucket &bucket : m_buckets)
        ids.append(bucket.id);
    return TrendChartGeometry::ticks(ids, m_width, m_metrics);
}

QStringList TrendBarChart::tickLabels() const
{
    QStringList labels;
    // These are the plain texts; the axis may hold a repeated one with an invisible suffix added
    // in rebuild().
    for (const QString &id : tickIDs())
        labels.append(TrendChartGeometry::shortDate(id, m_kind, m_locale));
    return labels;
}

double TrendBarChart::barWidth() const
{
    return TrendChartGeometry::barWidth(m_width, m_buckets.size(), m_metrics);
}

QRectF TrendBarChart::plotFrame() const
{
    // Goes from chart to scene to view; the view's mapFromScene rounds to whole pixels, which is
    // enough for finding a slot.
    return mapFromScene(chart()->mapToScene(chart()->plotArea())).boundingRect();
}

std::optional<QString> TrendBarChart::idAt(const QPointF &position) const
{
    const QRectF frame = plotFrame();
    if (m_buckets.isEmpty() || !frame.contains(position) || frame.width() <= 0)
        return std::nullopt;
    // Slots share the plot equally because the axis runs half a slot past the first and last
    // centres. With the plot at 40, 280 wide and 7 slots, x = 130 gives 90 / 280 * 7 = 2.25, slot
    // 2. The right edge gives 7, which the clamp brings back to 6.
    const auto index = qsizetype((position.x() - frame.left()) / frame.width() * m_buckets.size());
    return m_buckets.at(std::clamp<qsizetype>(index, 0, m_buckets.size() - 1)).id;
}

QList<std::pair<qsizetype, bool>> TrendBarChart::drawnBars() const
{
    // The one numbering behind barTexts() and barRect(). A present zero counts as a bar, an absent
    // figure does not: income only, then nothing, then both gives (0, income), (2, income), (2,
    // expense).
    QList<std::pair<qsizetype, bool>> bars;
    for (qsizetype i = 0; i < m_buckets.size(); ++i) {
        if (m_buckets.at(i).income)
            bars.append({ i, true });
        if (m_buckets.at(i).expense)
            bars.append({ i, false });
    }
    return bars;
}

QList<TrendBarText> TrendBarChart::barTexts() const
{
    QList<TrendBarText> texts;
    for (const auto &[slot, income] : drawnBars()) {
        const TrendChartBucket &bucket = m_buckets.at(slot);
        const QBarSet *set = income ? m_income : m_expense;
        const qint64 amount = income ? *bucket.income : *bucket.expense;
        texts.append({ LedgerDatePresentation::range(bucket.startDate, bucket.endDate, m_locale)
                           + QLatin1Char(' ') + set->label(),
                       Money::format(amount, m_currency, m_locale) });
    }
    return texts;
}

QRectF TrendBarChart::barRect(qsizetype index) const
{
    const QList<std::pair<qsizetype, bool>> bars = drawnBars();
    if (index < 0 || index >= bars.size())
        return {};
    const auto [slot, income] = bars.at(index);
    const TrendChartBucket &bucket = m_buckets.at(slot);
    const int scale = CurrencyInfo::forCode(m_currency).scale;
    const double value = majorUnits(income ? *bucket.income : *bucket.expense, scale);
    // Through the view's transform: mapFromScene would round to whole pixels.
    const auto inView = [this](const QPointF &point) {
        return viewportTransform().map(chart()->mapToScene(chart()->mapToPosition(point, m_bars)));
    };
    // For a negative amount the tip lies below the zero line, so the rectangle below sorts the two
    // heights.
    const QPointF top = inView(QPointF(slot, value));
    const QPointF base = inView(QPointF(slot, 0));
    // The two bars of a slot stand side by side around its centre.
    const double width = barWidth();
    // With a slot centred at 100 and bars 12 wide, income spans 88 to 100 and expense 100 to 112.
    const double left = income ? top.x() - width : top.x();
    return QRectF(QPointF(left, std::min(top.y(), base.y())),
                  QPointF(left + width, std::max(top.y(), base.y())));
}

void TrendBarChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    const double measured = event->size().width();
    // Only the width decides ticks and bar widths, so a change of height alone needs no rebuild.
    // The signal comes last, when listeners can already read the new ticks.
    if (measured != m_width) {
        m_width = measured;
        rebuild();
        emit measuredWidthChanged(m_width);
    }
}

// Recomputes everything that depends on content or width. The order matters: the value range must
// be final before the label format and the mark are taken from it.
void TrendBarChart::rebuild()
{
    const int scale = CurrencyInfo::forCode(m_currency).scale;
    QList<qreal> income;
    QList<qreal> expense;
    double low = 0;
    double high = 0;
    for (const TrendChartBucket &bucket : m_buckets) {
        // A slot without a figure keeps a zero-high bar: nothing shows, the slot stays.
        const double in = bucket.income ? majorUnits(*bucket.income, scale) : 0;
        const double out = bucket.expense ? majorUnits(*bucket.expense, scale) : 0;
        income.append(in);
        expense.append(out);
        // Both limits start at 0, so the zero line stays in range: amounts of 40 to 120 give 0 to
        // 120, not 40 to 120.
        low = std::min({ low, in, out });
        high = std::max({ high, in, out });
    }
    // The sets are emptied and refilled, not replaced, so their colours and names last and
    // pointers from incomeSet() and expenseSet() stay good.
    m_income->remove(0, m_income->count());
    m_expense->remove(0, m_expense->count());
    m_income->append(income);
    m_expense->append(expense);

    // Counting at least one slot gives an empty chart the range -0.5 to 0.5 instead of one without
    // length.
    const double slotCount = double(std::max<qsizetype>(m_buckets.size(), 1));
    m_x->setRange(-0.5, slotCount - 0.5);
    // Walks a copy of the label list, so removing from the axis does not disturb the loop.
    for (const QString &label : m_x->categoriesLabels())
        m_x->remove(label);
    const QStringList ids = [this] {
        QStringList list;
        for (const TrendChartBucket &bucket : m_buckets)
            list.append(bucket.id);
        return list;
    }();
    QStringList used;
    for (qsizetype index : TrendChartGeometry::tickIndices(ids.size(), m_width, m_metrics)) {
        QString label = TrendChartGeometry::shortDate(ids.at(index), m_kind, m_locale);
        // The axis keys its labels by text: a repeated text gets an invisible suffix.
        while (used.contains(label))
            label.append(QChar(0x200B));
        used.append(label);
        // The axis takes a label only if its value is above the previous one; tickIndices()
        // returns ascending slots.
        m_x->append(label, double(index));
    }
    m_x->setStartValue(-0.5);
    // A label stands centred under its slot: the last one reaches past the plot's trailing edge
    // by half its width less half a slot, so the chart keeps that much room on its right (the
    // amounts' axis keeps the room on the left).
    const QFontMetricsF labelMetrics(m_x->labelsFont());
    double lastHalf = 0;
    if (!used.isEmpty())
        lastHalf = labelMetrics.horizontalAdvance(used.last()) / 2;
    QMargins margins = chart()->margins();
    // Half the last label is kept in full, rounded up, plus one: 23 wide gives 12 + 1 = 13, while
    // short labels keep the usual margin.
    margins.setRight(std::max(kTrailingMargin, int(std::ceil(lastHalf)) + 1));
    chart()->setMargins(margins);

    m_rule->replace(QList<QPointF>{ { -0.5, 0 }, { slotCount - 0.5, 0 } });
    // Without any amount other than zero the range would have no height, so the axis runs up to 1.
    if (low == 0 && high == 0)
        high = 1;
    m_y->setRange(low, high);
    // Set again each time because applyNiceNumbers() changes the tick count as well as the range;
    // otherwise each rebuild would start from the last rounded count.
    m_y->setTickCount(m_metrics.valueMarks);
    m_y->applyNiceNumbers();
    // Amount labels read like the page's amounts: grouped in the interface language, with only
    // the decimals the step between two labels needs (never more than the currency has).
    chart()->setLocalizeNumbers(true);
    chart()->setLocale(QLocale(m_locale));
    // The range is already rounded here: 0 to 100 with 3 ticks has a step of 50 and gives "%.0f",
    // while a step of 0.5 gives "%.1f" if the currency has decimals.
    m_y->setLabelFormat(QStringLiteral("%.%1f").arg(
        valueDecimals((m_y->max() - m_y->min()) / std::max(m_y->tickCount() - 1, 1), scale)));
    updateBarWidth();
    // Runs after the range is settled, since the mark reaches from its minimum to its maximum.
    updateMark();
}

void TrendBarChart::updateMark()
{
    qsizetype index = -1;
    if (m_marked) {
        for (qsizetype i = 0; i < m_buckets.size(); ++i) {
            if (m_buckets.at(i).id == *m_marked) {
                index = i;
                break;
            }
        }
    }
    // Covers both no marked id and an id without a slot; clearing the points is what makes
    // showsMark() false.
    if (index < 0) {
        m_mark->clear();
        return;
    }
    // From the bottom to the top of the value axis, so the rule crosses the whole plot.
    m_mark->replace(QList<QPointF>{ { double(index), m_y->min() }, { double(index), m_y->max() } });
}

void TrendBarChart::updateBarWidth()
{
    const QRectF plot = chart()->plotArea();
    const double slotCount = double(std::max<qsizetype>(m_buckets.size(), 1));
    const double slot = plot.width() / slotCount;
    // Before the first layout the plot may have no width to divide by; the plot area signal brings
    // the call back later.
    if (slot <= 0)
        return;
    // Both bars of a slot share the series' width.
    m_bars->setBarWidth(std::min(2 * barWidth() / slot, 1.0));
}

void TrendBarChart::showBarText(bool status, int index, QBarSet *set)
{
    // The index is a slot, as each set holds one value per bucket. Leaving a bar arrives with a
    // false status and takes the text away.
    if (!status || index < 0 || index >= m_buckets.size()) {
        QToolTip::hideText();
        return;
    }
    const TrendChartBucket &bucket = m_buckets.at(index);
    const std::optional<qint64> amount = set == m_income ? bucket.income : bucket.expense;
    if (!amount)
        return;
    QToolTip::showText(QCursor::pos(),
                       LedgerDatePresentation::range(bucket.startDate, bucket.endDate, m_locale)
                           + QLatin1Char(' ') + set->label() + QLatin1Char('\n')
                           + Money::format(*amount, m_currency, m_locale),
                       this);
}

TrendChartLegend::TrendChartLegend(const QString &income, const QString &expense, QWidget *parent)
    : QWidget(parent), m_incomeDot(new QLabel), m_expenseDot(new QLabel)
{
    // The dots stay empty until applyColors() runs.
    auto *legend = edgeRow(this, 14);
    for (auto [dot, name] :
         { std::pair{ m_incomeDot, income }, std::pair{ m_expenseDot, expense } }) {
        auto *item = new QHBoxLayout;
        item->setSpacing(5);
        item->addWidget(dot);
        QLabel *text = ledgerLabel(LedgerTextSize::TextStyle::caption, true, false);
        text->setText(name);
        item->addWidget(text);
        legend->addLayout(item);
    }
    legend->addStretch(1);
}

void TrendChartLegend::applyColors(TrendBarChart &chart,
                                   const QMap<QString, QString> &transactionColors)
{
    // Scheme and pixel ratio are read at the time of the call, so colours follow a change of
    // palette, screen or transaction colours only when this is called again.
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    const QColor income
        = LedgerTheme::transaction(QStringLiteral("income"), scheme, transactionColors);
    const QColor expense
        = LedgerTheme::transaction(QStringLiteral("expense"), scheme, transactionColors);
    chart.setSeriesColors(income, expense, LedgerTheme::muted(scheme));
    const qreal ratio = devicePixelRatioF();
    m_incomeDot->setPixmap(TrendBarChart::legendDot(income, ratio));
    m_expenseDot->setPixmap(TrendBarChart::legendDot(expense, ratio));
}
