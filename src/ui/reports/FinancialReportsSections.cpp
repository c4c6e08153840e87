#include "dashboard/CurrencyFundsData.h"
#include "dashboard/DashboardFundsView.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerControls.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "reports/FinancialPeriodTable.h"
#include "reports/FinancialReportFormatting.h"
#include "reports/FinancialReportTrend.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportAccountMatrixView.h"
#include "reports/ReportCashSource.h"
#include "reports/ReportsPageModel.h"
#include "shared/CashCategoryName.h"
#include "shared/DashboardPanel.h"
#include "shared/FinanceCopy.h"
#include "shared/LedgerPeriodControls.h"
#include "shared/ReportCopy.h"
#include "store/LedgerStore.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using LedgerTextSize::TextStyle;

namespace {

const QString reportsSectionDot = QStringLiteral(" \u00B7 ");

QFrame *reportsSectionDivider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

QLabel *reportsSectionText(const QString &text, TextStyle style, bool secondary,
                           std::optional<QFont::Weight> weight = std::nullopt)
{
    QLabel *label = ledgerLabel(style, secondary, true);
    if (weight)
        label->setFont(ledgerFont(style, weight));
    label->setText(text);
    return label;
}

QWidget *reportsSectionStack(int spacing, QVBoxLayout **column)
{
    auto *box = new QWidget;
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(spacing);
    return box;
}

// A push button whose face is a layout of labels. A plain push button measures only its own
// (empty) text, so a layout asking for its natural width would wrap the labels into a sliver and
// reserve the height of that sliver; this one answers with what its labels need.
class ReportsSectionFigureButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

    [[nodiscard]] QSize sizeHint() const override
    {
        const QSize own = QPushButton::sizeHint();
        if (!layout())
            return own;
        return own.expandedTo(layout()->sizeHint());
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        const QSize own = QPushButton::minimumSizeHint();
        if (!layout())
            return own;
        return own.expandedTo(QSize(0, layout()->minimumSize().height()));
    }
};

// A figure that opens its records: its label over its amount, the whole rectangle a button.
QPushButton *reportsSectionFigure(const QString &label, const QString &amount, bool enabled,
                                  TextStyle amountStyle, QFont::Weight weight, int minimumHeight,
                                  const std::optional<QColor> &color = std::nullopt,
                                  const QString &below = {})
{
    auto *button = new ReportsSectionFigureButton;
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(minimumHeight);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    button->setAccessibleName(label + reportsSectionDot + amount);
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    QLabel *title = reportsSectionText(label, TextStyle::caption, true);
    QLabel *figure = reportsSectionText(amount, amountStyle, false, weight);
    figure->setObjectName(QStringLiteral("amount"));
    if (color) {
        QPalette palette = figure->palette();
        palette.setColor(QPalette::WindowText, *color);
        figure->setPalette(palette);
    }
    column->addWidget(title);
    column->addWidget(figure);
    if (!below.isEmpty())
        column->addWidget(reportsSectionText(below, TextStyle::caption, true));
    // Figures of one row keep their labels and amounts level, whatever their neighbours hold.
    column->addStretch(1);
    for (QLabel *part : button->findChildren<QLabel *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setEnabled(enabled);
    button->setMinimumHeight(std::max(minimumHeight, column->sizeHint().height()));
    return button;
}

// A label on the left, the amount and a chevron on the right.
QPushButton *reportsSectionAmountRow(const QString &label, const QString &amount, bool enabled)
{
    auto *button = new QPushButton;
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(32);
    button->setAccessibleName(label + reportsSectionDot + amount);
    auto *line = new QHBoxLayout(button);
    line->setContentsMargins(4, 2, 4, 2);
    line->setSpacing(12);
    line->addWidget(reportsSectionText(label, TextStyle::subheadline, true), 1);
    QLabel *figure = reportsSectionText(amount, TextStyle::subheadline, false, QFont::Medium);
    figure->setObjectName(QStringLiteral("amount"));
    figure->setWordWrap(false);
    line->addWidget(figure);
    auto *chevron = new QLabel;
    chevron->setPixmap(SymbolIcon::icon(QStringLiteral("chevron.right"),
                                        chevron->palette().color(QPalette::PlaceholderText))
                           .pixmap(10, 10));
    line->addWidget(chevron);
    for (QLabel *part : button->findChildren<QLabel *>())
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setEnabled(enabled);
    return button;
}

QToolButton *reportsSectionMenuButton(const QString &text, const QString &accessibleName)
{
    auto *button = new QToolButton;
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(text);
    button->setAccessibleName(accessibleName);
    button->setFont(ledgerFont(TextStyle::subheadline));
    button->setMinimumHeight(32);
    button->setLayoutDirection(Qt::RightToLeft);
    button->setIcon(SymbolIcon::icon(QStringLiteral("chevron.down"),
                                     button->palette().color(QPalette::ButtonText)));
    button->setIconSize(QSize(10, 10));
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    return button;
}

} // namespace

QString FinancialReportsView::money(std::optional<qint64> amount) const
{
    if (!amount)
        return QStringLiteral("\u2014");
    return Money::format(*amount, m_browsing.currency, m_store.locale());
}

void FinancialReportsView::rebuild()
{
    m_building = true;
    m_exportButton = nullptr;
    m_fundsCards = nullptr;
    m_trend = nullptr;
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const QString locale = m_store.locale();
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    if (!snapshot || !snapshot->currentMember.canViewCompany()) {
        auto *restricted = new EmptyLedgerView(
            FinanceCopy::text(QStringLiteral("companyViewRestricted"), locale), QString(),
            QStringLiteral("lock"));
        restricted->setObjectName(QStringLiteral("reportsRestricted"));
        restricted->setMinimumHeight(240);
        m_column->addWidget(restricted);
        m_column->addStretch(1);
        m_building = false;
        return;
    }

    const FinancialReportData report(*FinancialReportSource::shared(*snapshot),
                                     ReportsPage::scope(m_browsing), m_browsing.comparisonBasis);
    m_column->addWidget(periodToolbar());
    m_column->addWidget(fundsOverview());
    m_column->addWidget(analysisHeader());
    m_column->addWidget(reportTabs());
    m_column->addWidget(scopeBar(report));
    if (!ReportsPage::validScope(snapshot, m_browsing)) {
        m_trendSelected.reset();
        m_trendScope.reset();
        auto *unavailable = new EmptyLedgerView(
            word(QStringLiteral("reportUnavailable")), word(QStringLiteral("chooseScope")),
            QStringLiteral("line.3.horizontal.decrease.circle"));
        unavailable->setObjectName(QStringLiteral("reportsUnavailable"));
        unavailable->setMinimumHeight(200);
        m_column->addWidget(unavailable);
        m_column->addStretch(1);
        m_building = false;
        return;
    }
    m_column->addWidget(scopeCaption(report));
    // The trend's choice belongs to one scope of the cash analysis; it goes with either.
    if (m_browsing.kind != FinancialReportKind::incomeExpense || !m_trendScope
        || !(*m_trendScope == report.scope)) {
        m_trendSelected.reset();
        m_trendScope = report.scope;
    }
    switch (m_browsing.kind) {
    case FinancialReportKind::incomeExpense:
        m_column->addWidget(incomeReport(report));
        break;
    case FinancialReportKind::category:
        m_column->addWidget(categoryReport(report));
        break;
    case FinancialReportKind::fundMovements:
        m_column->addWidget(accountMatrix(report));
        m_column->addWidget(movementReport(report));
        break;
    }
    if (QWidget *review = reviewMaterials(report))
        m_column->addWidget(review);
    QLabel *note = reportsSectionText(word(m_browsing.kind == FinancialReportKind::fundMovements
                                               ? QStringLiteral("bridgeRule")
                                               : QStringLiteral("businessScope")),
                                      TextStyle::caption, true);
    note->setObjectName(QStringLiteral("reportsNote"));
    m_column->addWidget(note);
    m_column->addWidget(recordsButton(report));
    m_column->addStretch(1);
    m_building = false;
}

QWidget *FinancialReportsView::periodToolbar()
{
    auto *toolbar = new LedgerPeriodToolbar(m_browsing.period, m_store.locale());
    toolbar->setObjectName(QStringLiteral("reportsPeriod"));
    connect(toolbar, &LedgerPeriodToolbar::periodChosen, this, [this](const LedgerPeriod &period) {
        ReportBrowseState browsing = m_browsing;
        browsing.period = period;
        writeBrowsing(browsing);
    });
    return toolbar;
}

QWidget *FinancialReportsView::fundsOverview()
{
    const QString locale = m_store.locale();
    const LedgerSnapshot &snapshot = *m_store.snapshot();
    const FinancialReportScope scope = ReportsPage::scope(m_browsing);
    QStringList parts{ FinanceCopy::text(QStringLiteral("asOf"), locale) + QLatin1Char(' ')
                       + LedgerDatePresentation::day(ReportsPage::cutoffDay(scope), locale)
                       + reportsSectionDot + word(QStringLiteral("visibleAccounts")) };
    // Always every visible account, whatever the analysis below narrows to.
    const CurrencyFundsData funds(snapshot, m_browsing.period, m_browsing.now);
    QHash<QString, FundsComparison> comparisons;
    for (const CurrencyFundsSummary &row : funds.rows) {
        comparisons.insert(row.currency,
                           FundsComparison(snapshot, m_browsing.period, row.currency,
                                           m_browsing.now, QString(), m_browsing.comparisonBasis,
                                           std::nullopt));
    }
    if (!funds.rows.isEmpty()) {
        const FinanceOverviewData &previous
            = comparisons.constFind(funds.rows.first().currency)->previous;
        parts << word(QStringLiteral("priorRange")) + QLatin1Char(' ')
                + LedgerDatePresentation::range(
                     previous.periodStart,
                     previous.isFuturePeriod ? previous.periodEnd : previous.cutoffDate, locale);
    }
    QVBoxLayout *column = nullptr;
    QWidget *box = reportsSectionStack(12, &column);
    box->setObjectName(QStringLiteral("fundsOverview"));
    QLabel *caption = reportsSectionText(parts.join(reportsSectionDot), TextStyle::caption, true);
    caption->setObjectName(QStringLiteral("fundsCaption"));
    column->addWidget(caption);
    auto *cards = new DashboardFundsView;
    cards->setObjectName(QStringLiteral("fundsCards"));
    m_fundsCards = cards;
    cards->setData(funds.rows, comparisons, locale,
                   snapshot.company.transactionColors.value_or(QMap<QString, QString>()));
    connect(cards, &DashboardFundsView::openCurrency, this, &FinancialReportsView::openCurrency);
    connect(cards, &DashboardFundsView::openMetric, this, &FinancialReportsView::openFundsMetric);
    column->addWidget(cards);
    return box;
}

QWidget *FinancialReportsView::analysisHeader()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = reportsSectionStack(4, &column);
    column->addWidget(
        reportsSectionText(word(QStringLiteral("analysisScope")), TextStyle::headline, false));
    column->addWidget(
        reportsSectionText(word(QStringLiteral("scopeHint")), TextStyle::caption, true));
    return box;
}

QWidget *FinancialReportsView::reportTabs()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("reportTabs"));
    auto *flow = new LedgerWrappingRow(16, 8, row);
    for (FinancialReportKind kind : FinancialReportKinds::allCases()) {
        const QString raw = FinancialReportKinds::rawValue(kind);
        auto *tab = new LedgerSectionTab(word(raw));
        tab->setObjectName(QStringLiteral("tab-") + raw);
        tab->setCheckable(true);
        tab->setChecked(m_browsing.kind == kind);
        connect(tab, &QAbstractButton::clicked, this, [this, kind] {
            ReportBrowseState browsing = m_browsing;
            browsing.kind = kind;
            writeBrowsing(browsing);
        });
        flow->addWidget(tab);
    }
    return row;
}

QWidget *FinancialReportsView::scopeBar(const FinancialReportData &report)
{
    const QString locale = m_store.locale();
    const L l{ locale };
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    auto *menus = new QWidget;
    auto *flow = new LedgerWrappingRow(14, 8, menus);

    QToolButton *comparison = reportsSectionMenuButton(
        word(QStringLiteral("compare")) + reportsSectionDot
            + word(FinancialComparisonBases::rawValue(m_browsing.comparisonBasis)),
        word(QStringLiteral("compare")));
    comparison->setObjectName(QStringLiteral("comparisonMenu"));
    auto *comparisons = new QMenu(comparison);
    for (FinancialComparisonBasis basis : FinancialComparisonBases::allCases()) {
        QAction *action = comparisons->addAction(word(FinancialComparisonBases::rawValue(basis)));
        action->setCheckable(true);
        action->setChecked(basis == m_browsing.comparisonBasis);
        connect(action, &QAction::triggered, this, [this, basis] {
            ReportBrowseState browsing = m_browsing;
            browsing.comparisonBasis = basis;
            writeBrowsing(browsing);
        });
    }
    comparison->setMenu(comparisons);
    flow->addWidget(comparison);

    const QString currencyWord = l(QStringLiteral("currency"));
    QToolButton *currency = reportsSectionMenuButton(
        m_browsing.currency.isEmpty() ? currencyWord : m_browsing.currency,
        currencyWord + reportsSectionDot + m_browsing.currency);
    currency->setObjectName(QStringLiteral("currencyMenu"));
    currency->setMinimumHeight(44);
    auto *currencies = new QMenu(currency);
    QStringList offered = ReportsPage::currencies(snapshot, m_browsing);
    // A currency no longer on offer stays listed first, so the menu shows what is chosen.
    if (!offered.contains(m_browsing.currency))
        offered.prepend(m_browsing.currency);
    for (const QString &code : std::as_const(offered)) {
        QAction *action = currencies->addAction(code.isEmpty() ? currencyWord : code);
        action->setCheckable(true);
        action->setChecked(code == m_browsing.currency);
        connect(action, &QAction::triggered, this, [this, code] {
            ReportBrowseState browsing = m_browsing;
            browsing.currency = code;
            writeBrowsing(browsing);
        });
    }
    currency->setMenu(currencies);
    flow->addWidget(currency);

    const auto scheme = LedgerTheme::scheme(palette());
    auto *accounts = new QPushButton(ReportsPage::accountName(snapshot, m_browsing, locale));
    accounts->setObjectName(QStringLiteral("accountMenu"));
    accounts->setFlat(true);
    accounts->setFont(ledgerFont(TextStyle::subheadline));
    accounts->setMinimumHeight(32);
    accounts->setIcon(SymbolIcon::icon(QStringLiteral("line.3.horizontal.decrease.circle"),
                                       LedgerTheme::accent(scheme)));
    QPalette accent = accounts->palette();
    accent.setColor(QPalette::ButtonText, LedgerTheme::accent(scheme));
    accounts->setPalette(accent);
    connect(accounts, &QPushButton::clicked, this, &FinancialReportsView::openAccountSheet);
    flow->addWidget(accounts);

    QWidget *trailing = new QWidget;
    auto *trailingLine = new QHBoxLayout(trailing);
    trailingLine->setContentsMargins(0, 0, 0, 0);
    const ReportsPage::ExportButtonState state
        = ReportsPage::exportButton(m_store.canViewCompany(), m_store.canExport(),
                                    ReportsPage::validScope(snapshot, m_browsing), m_store.isBusy(),
                                    m_exporting, report, m_browsing.kind);
    if (state.shown) {
        m_exportButton = new QPushButton(word(state.labelKey));
        m_exportButton->setObjectName(QStringLiteral("reportExport"));
        m_exportButton->setIcon(SymbolIcon::icon(QStringLiteral("square.and.arrow.up"),
                                                 palette().color(QPalette::ButtonText)));
        m_exportButton->setMinimumHeight(32);
        m_exportButton->setEnabled(state.enabled);
        connect(m_exportButton, &QPushButton::clicked, this, &FinancialReportsView::startExport);
        trailingLine->addWidget(m_exportButton);
    }
    auto *bar = new LedgerAdaptivePair(menus, trailing, 12, 6);
    bar->setObjectName(QStringLiteral("scopeBar"));
    bar->setContentsMargins(0, 0, 0, 8);
    return bar;
}

void FinancialReportsView::updateExportButton()
{
    if (!m_exportButton || !m_store.snapshot())
        return;
    const FinancialReportData report(*FinancialReportSource::shared(*m_store.snapshot()),
                                     ReportsPage::scope(m_browsing), m_browsing.comparisonBasis);
    m_exportButton->setEnabled(
        ReportsPage::exportButton(m_store.canViewCompany(), m_store.canExport(),
                                  ReportsPage::validScope(m_store.snapshot(), m_browsing),
                                  m_store.isBusy(), m_exporting, report, m_browsing.kind)
            .enabled);
}

QWidget *FinancialReportsView::scopeCaption(const FinancialReportData &report)
{
    const QString locale = m_store.locale();
    QVBoxLayout *column = nullptr;
    QWidget *box = reportsSectionStack(4, &column);
    box->setObjectName(QStringLiteral("scopeCaption"));
    for (const QString &line : ReportsPage::scopeCaption(
             report, m_browsing, ReportsPage::accountName(m_store.snapshot(), m_browsing, locale),
             locale))
        column->addWidget(reportsSectionText(line, TextStyle::caption, true));
    return box;
}

QWidget *FinancialReportsView::incomeReport(const FinancialReportData &report)
{
    const QString locale = m_store.locale();
    const auto scheme = LedgerTheme::scheme(palette());
    const QMap<QString, QString> colors
        = m_store.snapshot()->company.transactionColors.value_or(QMap<QString, QString>());
    QVBoxLayout *column = nullptr;
    QWidget *box = reportsSectionStack(20, &column);
    box->setObjectName(QStringLiteral("incomeReport"));
    const FinanceOverviewData &current = report.comparison.current;

    // Sources and uses of cash.
    {
        QVBoxLayout *inner = nullptr;
        QWidget *sources = reportsSectionStack(12, &inner);
        inner->addWidget(
            reportsSectionText(word(QStringLiteral("sources")), TextStyle::headline, false));
        inner->addWidget(
            reportsSectionText(word(QStringLiteral("sourcesHint")), TextStyle::caption, true));
        const QList<ReportCashSource> rows
            = ReportCashSource::rows(*FinancialReportSource::shared(*m_store.snapshot()), report);
        if (rows.isEmpty()) {
            inner->addWidget(
                reportsSectionText(word(report.totals.net ? QStringLiteral("noSources")
                                                          : QStringLiteral("reportUnavailable")),
                                   TextStyle::subheadline, true));
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const ReportCashSource &row = rows[i];
            inner->addWidget(
                reportsSectionText(word(row.id), TextStyle::subheadline, false, QFont::Medium));
            auto *figures = new LedgerAdaptiveColumns(20);
            std::optional<qint64> net;
            qint64 difference = 0;
            if (row.inflow && row.outflow
                && !__builtin_sub_overflow(*row.inflow, *row.outflow, &difference))
                net = difference;
            const struct
            {
                const char *key;
                std::optional<qint64> amount;
                QSet<QString> ids;
                LedgerFlowDirection flow;
            } metrics[] = {
                { "inflow", row.inflow, row.inflowIDs, LedgerFlowDirection::inflow },
                { "outflow", row.outflow, row.outflowIDs, LedgerFlowDirection::outflow },
                { "net", net, row.inflowIDs + row.outflowIDs, LedgerFlowDirection::all },
            };
            for (const auto &metric : metrics) {
                const QString label = word(QString::fromLatin1(metric.key));
                QPushButton *button
                    = reportsSectionFigure(label, money(metric.amount), metric.amount.has_value(),
                                           TextStyle::subheadline, QFont::Medium, 44);
                button->setObjectName(
                    QStringLiteral("source-%1-%2").arg(row.id, QString::fromLatin1(metric.key)));
                connect(button, &QPushButton::clicked, this,
                        [this, label, ids = metric.ids, flow = metric.flow] {
                            open(label, ids, std::nullopt, flow);
                        });
                figures->addWidget(button);
            }
            inner->addWidget(figures);
            if (i + 1 < rows.size())
                inner->addWidget(reportsSectionDivider());
        }
        column->addWidget(dashboardPanel(sources));
    }

    // The headline.
    {
        auto *headline = new LedgerAdaptiveColumns(20);
        const QSet<QString> operating = current.incomeIDs + current.refundIDs + current.expenseIDs;
        const struct
        {
            const char *key;
            std::optional<qint64> amount;
            std::optional<QColor> color;
            MetricComparison change;
            QSet<QString> ids;
            LedgerFlowDirection flow;
        } metrics[] = {
            { "recordedIncome", report.totals.income,
              LedgerTheme::transaction(QStringLiteral("income"), scheme, colors),
              report.comparison.income, current.incomeIDs, LedgerFlowDirection::inflow },
            { "recordedExpense", report.totals.expense,
              LedgerTheme::transaction(QStringLiteral("expense"), scheme, colors),
              report.comparison.expense, current.expenseIDs, LedgerFlowDirection::outflow },
            { "net", report.totals.net, std::nullopt, report.comparison.net, operating,
              LedgerFlowDirection::all },
        };
        for (const auto &metric : metrics) {
            const QString label = word(QString::fromLatin1(metric.key));
            QPushButton *tile = reportsSectionFigure(
                label, money(metric.amount), metric.amount.has_value(), TextStyle::title3,
                QFont::DemiBold, 70, metric.color,
                FinancialReportFormatting::change(metric.change, m_browsing.currency, locale));
            tile->setObjectName(QStringLiteral("metric-") + QString::fromLatin1(metric.key));
            connect(tile, &QPushButton::clicked, this,
                    [this, label, ids = metric.ids, flow = metric.flow] {
                        open(label, ids, std::nullopt, flow);
                    });
            headline->addWidget(tile);
        }
        column->addWidget(dashboardPanel(headline));
    }

    column->addWidget(trendCard(report));

    // The period breakdown, opened and closed by its title.
    {
        QVBoxLayout *inner = nullptr;
        QWidget *periods = reportsSectionStack(10, &inner);
        auto *toggle = new QToolButton;
        toggle->setObjectName(QStringLiteral("periodTableToggle"));
        toggle->setAutoRaise(true);
        toggle->setCheckable(true);
        toggle->setChecked(m_showPeriodRows);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setArrowType(m_showPeriodRows ? Qt::DownArrow : Qt::RightArrow);
        toggle->setText(word(QStringLiteral("periodTable")));
        toggle->setFont(ledgerFont(TextStyle::subheadline, QFont::Medium));
        connect(toggle, &QToolButton::toggled, this, [this](bool shown) {
            m_showPeriodRows = shown;
            rebuild();
        });
        inner->addWidget(toggle);
        if (m_showPeriodRows) {
            const QSet<QString> operating
                = current.incomeIDs + current.refundIDs + current.expenseIDs;
            auto *table = new FinancialPeriodTable(report.periodRows, m_browsing.currency, locale,
                                                   operating);
            table->setObjectName(QStringLiteral("periodTable"));
            connect(table, &FinancialPeriodTable::rowOpened, this,
                    [this, operating](const FinancialPeriodRow &row) {
                        openPeriodRow(row, operating);
                    });
            inner->addWidget(table);
        }
        column->addWidget(dashboardPanel(periods));
    }
    return box;
}

QWidget *FinancialReportsView::trendCard(const FinancialReportData &report)
{
    const FinanceOverviewData &current = report.comparison.current;
    const QSet<QString> operating = current.incomeIDs + current.refundIDs + current.expenseIDs;
    auto *trend = new FinancialReportTrend(
        report, m_store.locale(),
        m_store.snapshot()->company.transactionColors.value_or(QMap<QString, QString>()),
        m_trendSelected);
    m_trend = trend;
    connect(trend, &FinancialReportTrend::selectionChanged, this,
            [this](const std::optional<QString> &id) { m_trendSelected = id; });
    connect(trend, &FinancialReportTrend::opened, this,
            [this, operating](const FinancialPeriodRow &row) { openPeriodRow(row, operating); });
    return dashboardPanel(trend);
}

QWidget *FinancialReportsView::categoryReport(const FinancialReportData &report)
{
    const QString locale = m_store.locale();
    const auto scheme = LedgerTheme::scheme(palette());
    const bool income = m_browsing.categoryKind == QLatin1String("income");
    const QList<FinancialCategoryRow> &rows
        = income ? report.incomeCategories : report.expenseCategories;
    const QColor sideColor = LedgerTheme::transaction(
        income ? QStringLiteral("income") : QStringLiteral("expense"), scheme,
        m_store.snapshot()->company.transactionColors.value_or(QMap<QString, QString>()));
    QVBoxLayout *column = nullptr;
    QWidget *box = reportsSectionStack(12, &column);

    auto *sides = new QWidget;
    sides->setObjectName(QStringLiteral("categorySide"));
    sides->setMaximumWidth(320);
    auto *sideLine = new QHBoxLayout(sides);
    sideLine->setContentsMargins(0, 0, 0, 0);
    sideLine->setSpacing(0);
    for (const char *side : { "expense", "income" }) {
        const QString key = QString::fromLatin1(side);
        auto *segment = new LedgerSectionTab(word(key));
        segment->setObjectName(QStringLiteral("side-") + key);
        segment->setCheckable(true);
        segment->setChecked(income == (key == QLatin1String("income")));
        connect(segment, &QAbstractButton::clicked, this, [this, key] {
            ReportBrowseState browsing = m_browsing;
            browsing.categoryKind = key;
            writeBrowsing(browsing);
        });
        sideLine->addWidget(segment, 1);
    }
    column->addWidget(sides);

    if (rows.isEmpty()) {
        QLabel *none
            = reportsSectionText(word(QStringLiteral("noRows")), TextStyle::subheadline, true);
        none->setContentsMargins(0, 16, 0, 16);
        column->addWidget(none);
    }
    const FinancialReportScope &scope = report.scope;
    const QString dateLabel = ReportsPage::rangeLabel(scope, locale);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const FinancialCategoryRow &row = rows[i];
        const QString name
            = cashCategoryName(row.categoryID, m_store.snapshot()->categories, locale);
        auto *button = new QPushButton;
        button->setObjectName(QStringLiteral("category-") + row.id);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setAccessibleName(name + reportsSectionDot + money(row.amount));
        auto *inner = new QVBoxLayout(button);
        inner->setContentsMargins(4, 8, 4, 8);
        inner->setSpacing(6);
        QLabel *amount
            = reportsSectionText(money(row.amount), TextStyle::subheadline, false, QFont::Medium);
        amount->setWordWrap(false);
        QPalette tinted = amount->palette();
        tinted.setColor(QPalette::WindowText, sideColor);
        amount->setPalette(tinted);
        inner->addWidget(new LedgerAdaptivePair(
            reportsSectionText(name, TextStyle::subheadline, false, QFont::Medium), amount, 12, 6));
        inner->addWidget(new LedgerAdaptivePair(
            reportsSectionText(ReportsPage::categorySubtitle(row, locale), TextStyle::caption,
                               true),
            reportsSectionText(
                FinancialReportFormatting::change(row.comparison, m_browsing.currency, locale),
                TextStyle::caption, true),
            12, 6));
        if (row.sharePercent) {
            auto *bar = new QProgressBar;
            bar->setRange(0, 100);
            bar->setValue(*row.sharePercent);
            bar->setTextVisible(false);
            bar->setMaximumHeight(6);
            bar->setAccessibleName(QString());
            bar->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The bar repeats the share the subtitle already reads out.
            bar->setAccessibleDescription(QString());
            bar->setFocusPolicy(Qt::NoFocus);
            QPalette barPalette = bar->palette();
            barPalette.setColor(QPalette::Highlight, sideColor);
            bar->setPalette(barPalette);
            inner->addWidget(bar);
        }
        for (QWidget *part : button->findChildren<QWidget *>())
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        button->setMinimumHeight(inner->sizeHint().height());
        button->setEnabled(row.amount.has_value());
        const LedgerFlowDirection flow
            = income ? LedgerFlowDirection::inflow : LedgerFlowDirection::outflow;
        connect(button, &QPushButton::clicked, this,
                [this, name, ids = row.transactionIDs, dateLabel, flow] {
                    open(name, ids, dateLabel, flow);
                });
        column->addWidget(button);
        if (i + 1 < rows.size())
            column->addWidget(reportsSectionDivider());
    }
    column->addWidget(
        reportsSectionText(word(QStringLiteral("categoryShareHint")), TextStyle::caption, true));
    DashboardPanel *panel = dashboardPanel(box);
    panel->setObjectName(QStringLiteral("categoryReport"));
    return panel;
}

QWidget *FinancialReportsView::accountMatrix(const FinancialReportData &report)
{
    auto *matrix = new ReportAccountMatrixView(
        ReportAccountMatrix(*FinancialReportSource::shared(*m_store.snapshot()), report.scope),
        report.scope, m_store.locale());
    matrix->setObjectName(QStringLiteral("accountMatrix"));
    connect(matrix, &ReportAccountMatrixView::opened, this,
            [this](const OverviewDrilldown &drilldown) { setDrilldown(drilldown); });
    return matrix;
}

QWidget *FinancialReportsView::movementReport(const FinancialReportData &report)
{
    const QString locale = m_store.locale();
    const FinancialReportScope &scope = report.scope;
    const QString cutoff = ReportsPage::cutoffDay(scope);
    const QString openingDate = word(QStringLiteral("opening")) + reportsSectionDot
        + LedgerDatePresentation::day(scope.period.startID(), locale);
    const QString closingDate = FinanceCopy::text(QStringLiteral("asOf"), locale) + QLatin1Char(' ')
        + LedgerDatePresentation::day(cutoff, locale);
    const FinanceOverviewData &current = report.comparison.current;
    QVBoxLayout *column = nullptr;
    QWidget *box = reportsSectionStack(20, &column);
    box->setObjectName(QStringLiteral("movementReport"));

    // The fund bridge.
    {
        QVBoxLayout *inner = nullptr;
        QWidget *bridge = reportsSectionStack(6, &inner);
        QLabel *title = reportsSectionText(word(QStringLiteral("fundBridge")) + reportsSectionDot
                                               + m_browsing.currency,
                                           TextStyle::headline, false, QFont::Medium);
        title->setContentsMargins(0, 0, 0, 6);
        inner->addWidget(title);
        auto addRow = [&](const QString &key, const QString &labelKey, std::optional<qint64> amount,
                          const QSet<QString> &ids, const std::optional<QString> &date) {
            const QString label = word(labelKey);
            QPushButton *row = reportsSectionAmountRow(label, money(amount), amount.has_value());
            row->setObjectName(QStringLiteral("bridge-") + key);
            connect(row, &QPushButton::clicked, this,
                    [this, label, ids, date] { open(label, ids, date, LedgerFlowDirection::all); });
            inner->addWidget(row);
        };
        addRow(QStringLiteral("opening"), QStringLiteral("opening"), report.totals.openingBalance,
               current.openingBalanceIDs, openingDate);
        inner->addWidget(reportsSectionDivider());
        addRow(QStringLiteral("net"), QStringLiteral("net"), report.totals.net,
               current.incomeIDs + current.refundIDs + current.expenseIDs, std::nullopt);
        for (const FinanceBridgeItem &item : report.bridge) {
            addRow(QStringLiteral("item-") + item.id,
                   item.id == QLatin1String("opening") ? QStringLiteral("openingEntry") : item.id,
                   item.amount, item.transactionIDs, std::nullopt);
        }
        inner->addWidget(reportsSectionDivider());
        addRow(QStringLiteral("closing"), QStringLiteral("closing"), report.totals.closingBalance,
               current.closingBalanceIDs, closingDate);
        const bool reconciles = ReportsPage::bridgeReconciles(report);
        auto *check = new QWidget;
        check->setObjectName(QStringLiteral("reconciliation"));
        auto *checkLine = new QHBoxLayout(check);
        checkLine->setContentsMargins(0, 4, 0, 0);
        auto *icon = new QLabel;
        icon->setPixmap(SymbolIcon::icon(reconciles ? QStringLiteral("checkmark.circle")
                                                    : QStringLiteral("info.circle"),
                                         icon->palette().color(QPalette::PlaceholderText))
                            .pixmap(14, 14));
        checkLine->addWidget(icon);
        QLabel *checkText = reportsSectionText(
            word(reconciles ? QStringLiteral("reconciled") : QStringLiteral("unreconciled")),
            TextStyle::caption, true);
        checkText->setObjectName(QStringLiteral("reconciliationText"));
        checkLine->addWidget(checkText, 1);
        inner->addWidget(check);
        column->addWidget(dashboardPanel(bridge));
    }

    // Each account's balance movements.
    {
        QVBoxLayout *inner = nullptr;
        QWidget *accounts = reportsSectionStack(12, &inner);
        inner->addWidget(reportsSectionText(word(QStringLiteral("accountChanges"))
                                                + reportsSectionDot + m_browsing.currency,
                                            TextStyle::headline, false, QFont::Medium));
        for (qsizetype i = 0; i < report.accounts.size(); ++i) {
            const FinancialAccountRow &row = report.accounts[i];
            QVBoxLayout *blockColumn = nullptr;
            QWidget *block = reportsSectionStack(8, &blockColumn);
            block->setObjectName(QStringLiteral("accountBlock-") + row.id());
            block->setContentsMargins(0, 6, 0, 6);
            blockColumn->addWidget(
                reportsSectionText(row.account.name, TextStyle::subheadline, false, QFont::Medium));
            auto metric = [&](const QString &key, std::optional<qint64> amount,
                              const QSet<QString> &ids, LedgerFlowDirection flow) {
                const QString label = word(key);
                QPushButton *button
                    = reportsSectionFigure(label, money(amount), amount.has_value(),
                                           TextStyle::subheadline, QFont::Medium, 44);
                button->setObjectName(QStringLiteral("account-") + key);
                OverviewDrilldown drilldown;
                drilldown.title = row.account.name + reportsSectionDot + label;
                drilldown.dateLabel = key == QLatin1String("opening") ? openingDate : closingDate;
                drilldown.accountID = row.account.id;
                drilldown.accountName = row.account.name;
                drilldown.currency = row.currency;
                drilldown.transactionIDs = ids;
                drilldown.flow = flow;
                connect(button, &QPushButton::clicked, this, [this, drilldown]() mutable {
                    drilldown.id = QUuid::createUuid();
                    setDrilldown(drilldown);
                });
                return button;
            };
            auto *figures = new LedgerAdaptiveColumns(16);
            const std::optional<qint64> inflow = row.flow ? row.flow->inflow : std::nullopt;
            const std::optional<qint64> outflow = row.flow ? row.flow->outflow : std::nullopt;
            figures->addWidget(metric(QStringLiteral("opening"), row.totals.openingBalance,
                                      row.finance.openingBalanceIDs, LedgerFlowDirection::all));
            figures->addWidget(metric(QStringLiteral("inflow"), inflow, row.finance.incomeIDs,
                                      LedgerFlowDirection::inflow));
            figures->addWidget(metric(QStringLiteral("outflow"), outflow, row.finance.expenseIDs,
                                      LedgerFlowDirection::outflow));
            figures->addWidget(metric(QStringLiteral("closing"), row.totals.closingBalance,
                                      row.finance.closingBalanceIDs, LedgerFlowDirection::all));
            blockColumn->addWidget(figures);
            for (const FinanceBridgeItem &item : row.bridge) {
                if (item.id != QLatin1String("opening"))
                    continue;
                if (!item.transactionIDs.isEmpty()) {
                    blockColumn->addWidget(metric(QStringLiteral("openingEntry"), item.amount,
                                                  item.transactionIDs, LedgerFlowDirection::all));
                }
                break;
            }
            inner->addWidget(block);
            if (i + 1 < report.accounts.size())
                inner->addWidget(reportsSectionDivider());
        }
        column->addWidget(dashboardPanel(accounts));
    }
    return box;
}

QWidget *FinancialReportsView::reviewMaterials(const FinancialReportData &report)
{
    const FinanceOverviewData &current = report.comparison.current;
    const QSet<QString> missing = report.transactionIDs & current.missingReceiptIDs;
    const QSet<QString> uncategorized = report.transactionIDs & current.uncategorizedIDs;
    if (missing.isEmpty() && uncategorized.isEmpty())
        return nullptr;
    const auto scheme = LedgerTheme::scheme(palette());
    QVBoxLayout *column = nullptr;
    QWidget *box = reportsSectionStack(8, &column);
    box->setObjectName(QStringLiteral("reviewMaterials"));
    auto link = [&](const QString &key, const QString &symbol, const QSet<QString> &ids) {
        if (ids.isEmpty())
            return;
        const QString title = word(key);
        auto *button = new QPushButton(title + reportsSectionDot + QString::number(ids.size()));
        button->setObjectName(QStringLiteral("review-") + key);
        button->setFlat(true);
        button->setFont(ledgerFont(TextStyle::subheadline));
        button->setIcon(SymbolIcon::icon(symbol, LedgerTheme::accent(scheme)));
        QPalette accent = button->palette();
        accent.setColor(QPalette::ButtonText, LedgerTheme::accent(scheme));
        button->setPalette(accent);
        connect(button, &QPushButton::clicked, this,
                [this, title, ids] { open(title, ids, std::nullopt, LedgerFlowDirection::all); });
        auto *line = new QHBoxLayout;
        line->addWidget(button);
        line->addStretch(1);
        column->addLayout(line);
    };
    link(QStringLiteral("missingReceipts"), QStringLiteral("paperclip"), missing);
    link(QStringLiteral("uncategorized"), QStringLiteral("tag"), uncategorized);
    return box;
}

QWidget *FinancialReportsView::recordsButton(const FinancialReportData &report)
{
    const auto scheme = LedgerTheme::scheme(palette());
    auto *button = new QPushButton(word(QStringLiteral("records")));
    button->setObjectName(QStringLiteral("periodRecords"));
    button->setFlat(true);
    button->setMinimumHeight(44);
    button->setIcon(SymbolIcon::icon(QStringLiteral("list.bullet"), LedgerTheme::accent(scheme)));
    QPalette accent = button->palette();
    accent.setColor(QPalette::ButtonText, LedgerTheme::accent(scheme));
    button->setPalette(accent);
    button->setEnabled(ReportsPage::periodBegun(report.scope));
    connect(button, &QPushButton::clicked, this, [this] {
        const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
        if (!snapshot)
            return;
        const FinancialReportScope scope = ReportsPage::scope(m_browsing);
        if (m_browsing.selectedAccountIDs) {
            const FinancialReportData report(*FinancialReportSource::shared(*snapshot), scope,
                                             m_browsing.comparisonBasis);
            open(word(QStringLiteral("records")), report.transactionIDs, std::nullopt,
                 LedgerFlowDirection::all);
            return;
        }
        emit ledgerRequested({ snapshot->company.id, m_browsing.currency, m_browsing.period,
                               ReportsPage::cutoffDay(scope), m_browsing.accountID });
    });
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(button);
    line->addStretch(1);
    return row;
}

void FinancialReportsView::openAccountSheet()
{
    if (m_accountSheet)
        return;
    auto *sheet = new LedgerSheet(this, QSize(460, 460), false);
    sheet->setObjectName(QStringLiteral("accountSelection"));
    sheet->keepRequestedSize();
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowTitle(word(QStringLiteral("selectAccounts")));
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(accountSelection());
    LedgerFormSurface::apply(sheet);
    m_accountSheet = sheet;
    sheet->open();
}

QWidget *FinancialReportsView::accountSelection()
{
    const QString locale = m_store.locale();
    auto *root = new QWidget;
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(8);
    auto rebuildSelection = [this, root] {
        // The sheet shows the browse state it just wrote; its content is built afresh.
        if (!m_accountSheet)
            return;
        // Someone working through the list with the keyboard stays on the control they used.
        QWidget *focused = QApplication::focusWidget();
        const QString focusedName
            = focused && root->isAncestorOf(focused) ? focused->objectName() : QString();
        QLayout *layout = m_accountSheet->layout();
        QWidget *fresh = accountSelection();
        // The layout hands back the old widget's item; it is ours to free.
        delete layout->replaceWidget(root, fresh);
        root->hide();
        root->deleteLater();
        if (focusedName.isEmpty())
            return;
        if (auto *same = fresh->findChild<QWidget *>(focusedName))
            same->setFocus(Qt::OtherFocusReason);
    };

    auto *header = new QHBoxLayout;
    header->addWidget(
        reportsSectionText(word(QStringLiteral("selectAccounts")), TextStyle::headline, false), 1);
    auto *close = new QPushButton(L{ locale }(QStringLiteral("close")));
    close->setObjectName(QStringLiteral("closeAccounts"));
    connect(close, &QPushButton::clicked, this, [this] {
        if (m_accountSheet)
            m_accountSheet->dismiss();
    });
    header->addWidget(close);
    column->addLayout(header);

    const struct
    {
        const char *key;
        ReportsPage::AccountGroup group;
    } groups[] = {
        { "visibleAccounts", ReportsPage::AccountGroup::allVisible },
        { "operatingAccounts", ReportsPage::AccountGroup::operating },
        { "reserveAccounts", ReportsPage::AccountGroup::employee },
    };
    for (const auto &group : groups) {
        auto *button = new QPushButton(word(QString::fromLatin1(group.key)));
        button->setObjectName(QStringLiteral("group-") + QString::fromLatin1(group.key));
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("text-align: left;"));
        button->setMinimumHeight(36);
        connect(button, &QPushButton::clicked, this, [this, rebuildSelection, which = group.group] {
            ReportBrowseState browsing = m_browsing;
            ReportsPage::chooseGroup(m_store.snapshot(), browsing, which);
            writeBrowsing(browsing);
            rebuildSelection();
        });
        column->addWidget(button);
    }
    column->addWidget(reportsSectionDivider());
    for (const Account &account : ReportsPage::visibleAccounts(m_store.snapshot())) {
        auto *toggle = new QCheckBox(account.name);
        toggle->setObjectName(QStringLiteral("account-") + account.id);
        toggle->setMinimumHeight(32);
        toggle->setChecked(ReportsPage::accountInScope(m_browsing, account.id));
        connect(toggle, &QCheckBox::toggled, this,
                [this, rebuildSelection, id = account.id](bool on) {
                    ReportBrowseState browsing = m_browsing;
                    ReportsPage::setAccount(m_store.snapshot(), browsing, id, on);
                    writeBrowsing(browsing);
                    rebuildSelection();
                });
        column->addWidget(toggle);
    }
    QLabel *scope = reportsSectionText(
        ReportsPage::accountName(m_store.snapshot(), m_browsing, locale), TextStyle::caption, true);
    scope->setObjectName(QStringLiteral("selectionScope"));
    column->addWidget(scope);
    if (!ReportsPage::validScope(m_store.snapshot(), m_browsing)
        && !ReportsPage::currencies(m_store.snapshot(), m_browsing).isEmpty()) {
        QLabel *changed
            = reportsSectionText(word(QStringLiteral("scopeChanged")), TextStyle::caption, false);
        changed->setObjectName(QStringLiteral("selectionChanged"));
        column->addWidget(changed);
    }
    column->addStretch(1);
    return root;
}
