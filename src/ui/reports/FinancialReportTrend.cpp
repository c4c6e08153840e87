/*
 * Draws the cash flow trend card and keeps its choice of sub-period. The constructor copies the
 * report's rows and builds title, legend and chart once; only the detail below the chart is made
 * anew later. A left click travels from eventFilter through clickChart to select, which stores the
 * id, has showDetail rebuild the detail and then emits selectionChanged. A palette change leads to
 * applyColors alone.
 */
#include "reports/FinancialReportTrend.h"

#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "reports/ReportsPageModel.h"
#include "shared/ReportCopy.h"
#include "shared/TrendBarChart.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using LedgerTextSize::TextStyle;

// A choice handed in is shown by the closing showDetail call without emitting selectionChanged, as
// nothing has changed for the owner.
FinancialReportTrend::FinancialReportTrend(const FinancialReportData &report, const QString &locale,
                                           const QMap<QString, QString> &transactionColors,
                                           std::optional<QString> selectedID, QWidget *parent)
    : QWidget(parent), m_rows(report.periodRows), m_currency(report.scope.currency),
      m_locale(locale), m_colors(transactionColors), m_selected(std::move(selectedID)),
      m_chart(new TrendBarChart(ReportsPage::trendMetrics(), this)), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("reportTrend"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);

    QLabel *title = ledgerLabel(TextStyle::headline, false, true);
    title->setFont(ledgerFont(TextStyle::headline, QFont::Medium));
    title->setText(word(QStringLiteral("trend")));
    m_column->addWidget(title);
    const LedgerPeriod &period = report.scope.period;
    QLabel *subtitle = ledgerLabel(TextStyle::caption, true, true);
    subtitle->setObjectName(QStringLiteral("trendSubtitle"));
    subtitle->setText(LedgerDatePresentation::period(period, locale) + QStringLiteral(" \u00B7 ")
                      + word(period.kind() == LedgerPeriodKind::year
                                 ? QStringLiteral("groupedByMonth")
                                 : QStringLiteral("groupedByDay"))
                      + QStringLiteral(" \u00B7 ") + m_currency);
    m_column->addWidget(subtitle);

    const QString income = word(QStringLiteral("income"));
    const QString expense = word(QStringLiteral("expense"));
    // The legend sits 12 points above the plot, inside the chart's own spacing.
    m_legend = new TrendChartLegend(income, expense);
    m_column->addWidget(m_legend);

    QList<TrendChartBucket> buckets;
    // The bar named income carries net receipts, that is income less refunds, and the detail text
    // uses the same figure.
    for (const FinancialPeriodRow &row : std::as_const(m_rows))
        buckets.append(
            { row.id, row.startDate, row.endDate, row.totals.netReceipts, row.totals.expense });
    m_chart->setObjectName(QStringLiteral("trendChart"));
    m_chart->setFixedHeight(kChartHeight);
    // An explicit minimum of 1 overrides the chart's own size hint, so a narrow window can shrink
    // the card.
    m_chart->setMinimumWidth(1);
    m_chart->setSeriesNames(income, expense);
    m_chart->setContent(buckets, m_currency, period.kind(), locale);
    m_chart->setAccessibleName(word(QStringLiteral("trend")));
    m_chart->setCursor(Qt::PointingHandCursor);
    // Mouse events over the plot arrive at the viewport and not at the chart widget, so the filter
    // has to sit there.
    m_chart->viewport()->installEventFilter(this);
    m_column->addWidget(m_chart);
    applyColors();
    showDetail();
}

QString FinancialReportTrend::word(const QString &key) const
{
    return ReportCopy::text(key, m_locale);
}

// The pointer leads into m_rows and holds only as long as that list is unchanged. A chosen id that
// matches no row gives null, just like having no choice.
const FinancialPeriodRow *FinancialReportTrend::selectedRow() const
{
    if (!m_selected)
        return nullptr;
    for (const FinancialPeriodRow &row : m_rows) {
        if (row.id == *m_selected)
            return &row;
    }
    return nullptr;
}

void FinancialReportTrend::clickChart(const QPointF &position)
{
    if (!m_chart->plotFrame().contains(position))
        return;
    select(m_chart->idAt(position));
}

// Choosing the same id again does nothing, which spares a rebuild and a needless signal. The
// detail is renewed before the signal goes out, so a listener asking for detail() already gets the
// new one.
void FinancialReportTrend::select(const std::optional<QString> &id)
{
    if (id == m_selected)
        return;
    m_selected = id;
    showDetail();
    emit selectionChanged(m_selected);
}

bool FinancialReportTrend::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chart->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            clickChart(mouse->position());
    }
    // The release is only observed and passed on, so the chart still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void FinancialReportTrend::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void FinancialReportTrend::applyColors()
{
    m_legend->applyColors(*m_chart, m_colors);
}

// The old detail is always dropped and a new one built if a row is chosen. The mark is set before
// the early return, so clearing the choice also clears it in the chart.
void FinancialReportTrend::showDetail()
{
    const FinancialPeriodRow *row = selectedRow();
    m_chart->setMarkedID(m_selected);
    if (m_detail) {
        // The clear button's own click can lead here, so the old detail must outlive the running
        // handler: it is hidden at once and deleted from the event loop. The button pointers are
        // reset with it because both buttons live inside it.
        m_detail->hide();
        m_detail->deleteLater();
        m_detail = nullptr;
        m_detailButton = nullptr;
        m_clearButton = nullptr;
    }
    if (!row)
        return;

    QStringList lines{ LedgerDatePresentation::range(row->startDate, row->endDate, m_locale) };
    // Only a row that has begun and has a known net can be opened; the others still show their
    // dates with a word in place of figures.
    const bool openable = !row->isFuture && row->totals.net.has_value();
    auto amount = [this](std::optional<qint64> value) {
        return value ? Money::format(*value, m_currency, m_locale) : QStringLiteral("\u2014");
    };
    if (row->isFuture) {
        lines << word(QStringLiteral("future"));
    } else if (row->totals.net) {
        lines << word(QStringLiteral("income")) + QLatin1Char(' ') + amount(row->totals.netReceipts)
              << word(QStringLiteral("expense")) + QLatin1Char(' ') + amount(row->totals.expense);
    } else {
        lines << word(QStringLiteral("unavailable"));
    }

    m_detailButton = new QPushButton;
    m_detailButton->setObjectName(QStringLiteral("trendDetail"));
    m_detailButton->setFlat(true);
    m_detailButton->setCursor(Qt::PointingHandCursor);
    // The button has no text of its own, so a screen reader is given the lines of its labels here.
    m_detailButton->setAccessibleName(lines.join(QLatin1Char('\n')));
    auto *texts = new QVBoxLayout(m_detailButton);
    texts->setContentsMargins(4, 4, 4, 4);
    texts->setSpacing(4);
    for (const QString &line : std::as_const(lines)) {
        QLabel *label = ledgerLabel(TextStyle::caption, false, false);
        label->setText(line);
        // Without this the labels would lie over the button and take the clicks meant for it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(label);
    }
    // A button sizes itself by its own text; the lines inside ask for their room here.
    m_detailButton->setMinimumSize(texts->sizeHint());
    m_detailButton->setEnabled(openable);
    // The handler keeps its own copy of the row, so it doesn't depend on a pointer into m_rows.
    const FinancialPeriodRow chosen = *row;
    connect(m_detailButton, &QPushButton::clicked, this, [this, chosen] {
        if (!chosen.isFuture && chosen.totals.net)
            emit opened(chosen);
    });

    m_clearButton = new QPushButton;
    m_clearButton->setObjectName(QStringLiteral("trendClear"));
    m_clearButton->setFlat(true);
    m_clearButton->setFixedSize(44, 44);
    m_clearButton->setIcon(SymbolIcon::icon(QStringLiteral("xmark"),
                                            LedgerTheme::muted(LedgerTheme::scheme(palette()))));
    m_clearButton->setAccessibleName(L{ m_locale }(QStringLiteral("close")));
    m_clearButton->setToolTip(m_clearButton->accessibleName());
    // Clearing goes through select, so the owner hears of it like any other change.
    connect(m_clearButton, &QPushButton::clicked, this, [this] { select(std::nullopt); });

    auto *leading = new QWidget;
    auto *leadingLine = new QHBoxLayout(leading);
    leadingLine->setContentsMargins(0, 0, 0, 0);
    leadingLine->addWidget(m_detailButton);
    leadingLine->addStretch(1);
    m_detail = new LedgerAdaptivePair(leading, m_clearButton, 12, 6);
    m_detail->setObjectName(QStringLiteral("trendSelection"));
    m_column->addWidget(m_detail);
}
