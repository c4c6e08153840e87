/*
 * Each builder here turns a finished report into one block of widgets, and incomeReport stacks the
 * four of them. Clicks on figures go to open with the record ids and flow behind the number, while
 * clicks on a period go to openPeriodRow with the operating accounts. The chosen trend period and
 * the open state of the table are kept in the view rather than in the widgets, so they carry over
 * when the blocks are built again.
 */
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"
#include "foundation/TransactionColors.h"
#include "reports/FinancialPeriodTable.h"
#include "reports/FinancialReportFormatting.h"
#include "reports/FinancialReportTrend.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportCashSource.h"
#include "reports/ReportSectionFigures.h"
#include "reports/ReportSectionParts.h"
#include "shared/DashboardPanel.h"
#include "store/LedgerStore.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The cash analysis: where the money came from and went, the headline figures, the trend and
// the period breakdown.

using ReportSection::TextStyle;

QWidget *FinancialReportsView::incomeReport(const FinancialReportData &report)
{
    QVBoxLayout *column = nullptr;
    QWidget *box = ReportSection::stack(20, &column);
    box->setObjectName(QStringLiteral("incomeReport"));
    column->addWidget(cashSources(report));
    column->addWidget(cashHeadline(report));
    column->addWidget(trendCard(report));
    column->addWidget(periodBreakdown(report));
    return box;
}

// One block per source, each with a title and a line of clickable figures. The row id serves both
// as the key of the title text and as part of the object names.
QWidget *FinancialReportsView::cashSources(const FinancialReportData &report)
{
    QVBoxLayout *inner = nullptr;
    QWidget *sources = ReportSection::stack(12, &inner);
    inner->addWidget(
        ReportSection::text(word(QStringLiteral("sources")), TextStyle::headline, false));
    inner->addWidget(
        ReportSection::text(word(QStringLiteral("sourcesHint")), TextStyle::caption, true));
    const QList<ReportCashSource> rows
        = ReportCashSource::rows(*FinancialReportSource::shared(*m_store.snapshot()), report);
    // An empty list has two meanings: with a known net there really were no sources, without one
    // the report has no figures to draw them from.
    if (rows.isEmpty()) {
        inner->addWidget(
            ReportSection::text(word(report.totals.net ? QStringLiteral("noSources")
                                                       : QStringLiteral("reportUnavailable")),
                                TextStyle::subheadline, true));
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ReportCashSource &row = rows[i];
        // The source's title sits closer to its own figures than the blocks sit to each other.
        QVBoxLayout *block = nullptr;
        QWidget *source = ReportSection::stack(8, &block);
        source->setObjectName(QStringLiteral("sourceRow-") + row.id);
        block->addWidget(
            ReportSection::text(word(row.id), TextStyle::subheadline, false, QFont::Medium));
        auto *figures = new LedgerAdaptiveColumns(20);
        for (const ReportFigure &figure : ReportFigures::cashSource(row)) {
            const QString label = word(figure.key);
            QPushButton *button
                = ReportSection::figure(label, money(figure.amount), figure.amount.has_value(),
                                        TextStyle::subheadline, QFont::Medium, 44, 4);
            button->setObjectName(QStringLiteral("source-%1-%2").arg(row.id, figure.key));
            // The label, ids and flow are captured by value, because the rows and figures exist
            // only while this method runs and the click comes later.
            connect(button, &QPushButton::clicked, this,
                    [this, label, ids = figure.ids, flow = figure.flow] {
                        open(label, ids, std::nullopt, flow);
                    });
            figures->addWidget(button);
        }
        block->addWidget(figures);
        inner->addWidget(source);
        // Dividers go between sources only: three rows get two, and the last has none below it.
        if (i + 1 < rows.size())
            inner->addWidget(ledgerDivider());
    }
    return dashboardPanel(sources);
}

// Each tile shows an amount with its change against the compared range below it, worded by
// FinancialReportFormatting::change. A click opens the records the amount was made from.
QWidget *FinancialReportsView::cashHeadline(const FinancialReportData &report)
{
    const QString locale = m_store.locale();
    const auto scheme = LedgerTheme::scheme(palette());
    const QMap<QString, QString> colors = companyTransactionColors(m_store.snapshot());
    auto *headline = new LedgerAdaptiveColumns(20);
    for (const ReportHeadlineFigure &metric : ReportFigures::headline(report)) {
        const ReportFigure &figure = metric.figure;
        const QString label = word(figure.key);
        // A figure without a colour kind passes no colour on; the others take theirs from the
        // palette's current scheme and the company's own colours.
        const std::optional<QColor> color = metric.colorKind.isEmpty()
            ? std::nullopt
            : std::optional(LedgerTheme::transaction(metric.colorKind, scheme, colors));
        QPushButton *tile = ReportSection::figure(
            label, money(figure.amount), figure.amount.has_value(), TextStyle::title2,
            QFont::DemiBold, 70, 6, color,
            FinancialReportFormatting::change(metric.change, m_browsing.currency, locale));
        tile->setObjectName(QStringLiteral("metric-") + figure.key);
        connect(tile, &QPushButton::clicked, this,
                [this, label, ids = figure.ids, flow = figure.flow] {
                    open(label, ids, std::nullopt, flow);
                });
        headline->addWidget(tile);
    }
    return dashboardPanel(headline);
}

// The card is created anew with each report and gets the remembered choice back through its
// constructor.
QWidget *FinancialReportsView::trendCard(const FinancialReportData &report)
{
    // The operating accounts are worked out once and copied into the handler, so a later click
    // uses those of the report being shown.
    const QSet<QString> operating = ReportFigures::operatingIDs(report.comparison.current);
    auto *trend = new FinancialReportTrend(
        report, m_store.locale(), companyTransactionColors(m_store.snapshot()), m_trendSelected);
    m_trend = trend;
    // Storing the id is enough here, as the card has already redrawn its own detail by the time it
    // emits.
    connect(trend, &FinancialReportTrend::selectionChanged, this,
            [this](const std::optional<QString> &id) { m_trendSelected = id; });
    connect(trend, &FinancialReportTrend::opened, this,
            [this, operating](const FinancialPeriodRow &row) { openPeriodRow(row, operating); });
    return dashboardPanel(trend);
}

QWidget *FinancialReportsView::periodBreakdown(const FinancialReportData &report)
{
    // The period breakdown, opened and closed by its title.
    QVBoxLayout *inner = nullptr;
    QWidget *periods = ReportSection::stack(10, &inner);
    // The toggle is given its state when it is made and connected only afterwards, so building an
    // open section doesn't set off the handler and with it another rebuild.
    QToolButton *toggle
        = ReportSection::disclosure(word(QStringLiteral("periodTable")), m_showPeriodRows,
                                    ledgerFont(TextStyle::subheadline, QFont::Medium));
    toggle->setObjectName(QStringLiteral("periodTableToggle"));
    connect(toggle, &QToolButton::toggled, this, [this](bool shown) {
        // The flag must be stored before the rebuild, which reads it to decide whether the table
        // appears.
        m_showPeriodRows = shown;
        rebuild();
    });
    inner->addWidget(toggle);
    // While the section is closed no table is made at all, so a report with many days costs
    // nothing extra here.
    if (m_showPeriodRows) {
        const QSet<QString> operating = ReportFigures::operatingIDs(report.comparison.current);
        auto *table = new FinancialPeriodTable(report.periodRows, m_browsing.currency,
                                               m_store.locale(), operating);
        table->setObjectName(QStringLiteral("periodTable"));
        // A row opened in the table takes the same path as one opened from the trend card, with
        // the same set of operating accounts.
        connect(
            table, &FinancialPeriodTable::rowOpened, this,
            [this, operating](const FinancialPeriodRow &row) { openPeriodRow(row, operating); });
        inner->addWidget(table);
    }
    return dashboardPanel(periods);
}
