/*
 * Draws the whole page anew: rebuild empties m_column, buildSections computes the figures and
 * fills it, and addReport appends the part that depends on the chosen kind. The funds are computed
 * on a worker while this thread computes the report, and the two meet before the cards are
 * inserted. The period toolbar and the tabs pass an edited copy of m_browsing to writeBrowsing,
 * while the review links open records by ids copied from the report. The snapshot drawn is kept in
 * m_drawnSnapshot, which the export reads later.
 */
#include "dashboard/CurrencyFundsData.h"
#include "dashboard/DashboardFundsView.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerControls.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportCashSource.h"
#include "reports/ReportFundsOverview.h"
#include "reports/ReportSectionParts.h"
#include "reports/ReportsPageModel.h"
#include "shared/FinanceCopy.h"
#include "shared/LedgerPeriodControls.h"
#include "store/LedgerStore.h"

#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

// The reports page laid out afresh: the period, the funds of every currency, the analysis
// header, tabs and scope, the report of the chosen kind, its review links and records button.

using ReportSection::TextStyle;

// Keeps a missing amount apart from zero: no value gives a dash, while 0 is formatted as an
// amount. The currency is always the chosen one, so an amount in another currency must not come
// through here.
QString FinancialReportsView::money(std::optional<qint64> amount) const
{
    if (!amount)
        return QStringLiteral("\u2014");
    return Money::format(*amount, m_browsing.currency, m_store.locale());
}

// Order matters here. The cached widget pointers are dropped before clear empties the column, and
// focus can only be put back once the new widgets stand. m_building is true for the whole span.
void FinancialReportsView::rebuild()
{
    m_building = true;
    m_builtPalette = palette();
    // These stay null when their section is not built, as on the restricted page.
    m_exportButton = nullptr;
    m_fundsCards = nullptr;
    m_trend = nullptr;
    const std::optional<ReportSection::FocusPlace> focus = ReportSection::clear(m_column);
    buildSections();
    ReportSection::restoreFocus(m_column, focus);
    m_building = false;
}

void FinancialReportsView::buildSections()
{
    const QString locale = m_store.locale();
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    // Taken before the early return: without a snapshot it becomes empty too, and startExport then
    // refuses to run.
    m_drawnSnapshot = snapshot;
    if (!snapshot || !snapshot->currentMember.canViewCompany()) {
        auto *restricted = new EmptyLedgerView(
            FinanceCopy::text(QStringLiteral("companyViewRestricted"), locale), QString(),
            QStringLiteral("lock"));
        restricted->setObjectName(QStringLiteral("reportsRestricted"));
        restricted->setMinimumHeight(240);
        m_column->addWidget(restricted);
        m_column->addStretch(1);
        return;
    }

    // The funds cards read figures of their own, computed on a worker while this thread computes
    // the report and builds its sections; the cards go in under the period once both are done.
    // The worker starts on the whole company's index while this thread prepares the report's
    // source, which the worker then finds (or waits for) instead of preparing it again.
    // The fund distribution's matrix holds a report per currency over the same scope against
    // the previous period. On that basis its column of the chosen currency is the page's
    // report, and over every visible account its columns' comparisons are the cards' too:
    // neither is computed twice.
    const FinancialReportScope scope = ReportsPage::scope(m_browsing);
    // An invalid scope gets no matrix, as addReport would show a notice in its place.
    const bool matrixShown = m_browsing.kind == FinancialReportKind::fundMovements
        && ReportsPage::validScope(snapshot, m_browsing);
    const bool previousPeriod
        = m_browsing.comparisonBasis == FinancialComparisonBasis::previousPeriod;
    // With one account chosen, for example, the matrix covers that account alone while the cards
    // cover all visible ones, so the worker then has to compute their comparisons itself.
    const bool cardsFromMatrix = matrixShown && previousPeriod && m_browsing.accountID.isEmpty()
        && !m_browsing.selectedAccountIDs;
    // QtConcurrent::run copies its arguments, so the worker reads its own snapshot and browse
    // state. Under cardsFromMatrix it fetches the rows without comparisons, which are filled in
    // below.
    const QFuture<ReportFundsOverview> funds = QtConcurrent::run(
        cardsFromMatrix ? &ReportFundsOverview::funds : &ReportFundsOverview::compute, *snapshot,
        m_browsing);
    const std::shared_ptr<const FinancialReportSource> source
        = FinancialReportSource::shared(*snapshot);
    std::optional<ReportAccountMatrix> matrix;
    if (matrixShown)
        matrix.emplace(*source, scope);
    // Null when there is no matrix, when the basis is another one, or when the matrix gives no
    // report for the chosen currency; the report is then computed directly.
    const FinancialReportData *computed
        = matrix && previousPeriod ? matrix->report(scope.currency) : nullptr;
    // A copy of the matrix column, not a reference: addReport moves the matrix into its view and
    // goes on reading the report.
    const FinancialReportData report
        = computed ? *computed : FinancialReportData(*source, scope, m_browsing.comparisonBasis);
    ReportFundsOverview cards;
    if (cardsFromMatrix) {
        // result() waits for the worker. The comparisons handed over point into the matrix, so
        // this has to happen before addReport moves it.
        cards = funds.result();
        cards.compare(*snapshot, m_browsing, [&matrix](const QString &currency) {
            const FinancialReportData *column = matrix->report(currency);
            return column ? &column->comparison : nullptr;
        });
    }
    m_column->addWidget(periodToolbar());
    m_column->addWidget(analysisHeader());
    m_column->addWidget(reportTabs());
    m_column->addWidget(scopeBar(report));
    addReport(report, matrix ? &*matrix : nullptr);
    // Index 1 is the place right under the period toolbar, the first widget of the emptied column.
    // Asking for the result last lets the sections above be built while the worker still runs.
    m_column->insertWidget(1, fundsOverview(cardsFromMatrix ? cards : funds.result()));
}

// Appends in order the caption, the report, the review links, the note and the records button.
// matrix may be null; when given for the fund movements it is moved from, so the caller must not
// use it afterwards.
void FinancialReportsView::addReport(const FinancialReportData &report, ReportAccountMatrix *matrix)
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    if (!ReportsPage::validScope(snapshot, m_browsing)) {
        // Without a valid scope a trend choice has nothing to refer to, so both are forgotten and
        // the next valid report starts with none.
        m_trendSelected.reset();
        m_trendScope.reset();
        auto *unavailable = new EmptyLedgerView(
            word(QStringLiteral("reportUnavailable")), word(QStringLiteral("chooseScope")),
            QStringLiteral("line.3.horizontal.decrease.circle"));
        unavailable->setObjectName(QStringLiteral("reportsUnavailable"));
        unavailable->setMinimumHeight(200);
        m_column->addWidget(unavailable);
        m_column->addStretch(1);
        return;
    }
    m_column->addWidget(scopeCaption(report));
    // The trend's choice belongs to one scope of the cash analysis; it goes with either.
    if (m_browsing.kind != FinancialReportKind::incomeExpense || !m_trendScope
        || !(*m_trendScope == report.scope)) {
        // Going from the income report to the categories and back loses the choice: the categories
        // pass resets it even though the scope is equal.
        m_trendSelected.reset();
        m_trendScope = report.scope;
    }
    // No default: a new kind shows its caption and note but no report until it gets a case here.
    switch (m_browsing.kind) {
    case FinancialReportKind::incomeExpense:
        m_column->addWidget(incomeReport(report));
        break;
    case FinancialReportKind::category:
        m_column->addWidget(categoryReport(report));
        break;
    case FinancialReportKind::fundMovements:
        if (matrix)
            m_column->addWidget(accountMatrix(std::move(*matrix), report.scope));
        m_column->addWidget(movementReport(report));
        break;
    }
    // reviewMaterials returns null when there is nothing to review, and then no empty box is
    // added.
    if (QWidget *review = reviewMaterials(report))
        m_column->addWidget(review);
    QLabel *note = ReportSection::text(word(m_browsing.kind == FinancialReportKind::fundMovements
                                                ? QStringLiteral("bridgeRule")
                                                : QStringLiteral("businessScope")),
                                       TextStyle::caption, true);
    note->setObjectName(QStringLiteral("reportsNote"));
    m_column->addWidget(note);
    m_column->addWidget(recordsButton(report));
    m_column->addStretch(1);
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

QWidget *FinancialReportsView::fundsOverview(const ReportFundsOverview &funds)
{
    const QString locale = m_store.locale();
    const LedgerSnapshot &snapshot = *m_store.snapshot();
    const FinancialReportScope scope = ReportsPage::scope(m_browsing);
    QStringList parts{ FinanceCopy::text(QStringLiteral("asOf"), locale) + QLatin1Char(' ')
                       + LedgerDatePresentation::day(ReportsPage::cutoffDay(scope), locale)
                       + ReportSection::kDot + word(QStringLiteral("visibleAccounts")) };
    const QHash<QString, FundsComparison> &comparisons = funds.comparisons;
    if (!funds.rows.isEmpty()) {
        // Read from the first row and shown once for all cards. That row's currency must have an
        // entry in comparisons, since the iterator is followed at once.
        const FinanceOverviewData &previous
            = comparisons.constFind(funds.rows.first().currency)->previous;
        // The prior range runs to the period's end when previous is marked as a future period, and
        // to its cutoff date otherwise.
        parts << word(QStringLiteral("priorRange")) + QLatin1Char(' ')
                + LedgerDatePresentation::range(
                     previous.periodStart,
                     previous.isFuturePeriod ? previous.periodEnd : previous.cutoffDate, locale);
    }
    QVBoxLayout *column = nullptr;
    QWidget *box = ReportSection::stack(12, &column);
    box->setObjectName(QStringLiteral("fundsOverview"));
    QLabel *caption
        = ReportSection::text(parts.join(ReportSection::kDot), TextStyle::caption, true);
    caption->setObjectName(QStringLiteral("fundsCaption"));
    column->addWidget(caption);
    auto *cards = new DashboardFundsView;
    cards->setObjectName(QStringLiteral("fundsCards"));
    m_fundsCards = cards;
    cards->setData(funds.rows, comparisons, locale, companyTransactionColors(snapshot.company));
    connect(cards, &DashboardFundsView::openCurrency, this, &FinancialReportsView::openCurrency);
    connect(cards, &DashboardFundsView::openMetric, this, &FinancialReportsView::openFundsMetric);
    column->addWidget(cards);
    return box;
}

QWidget *FinancialReportsView::analysisHeader()
{
    QVBoxLayout *column = nullptr;
    QWidget *box = ReportSection::stack(4, &column);
    column->addWidget(
        ReportSection::text(word(QStringLiteral("analysisScope")), TextStyle::headline, false));
    column->addWidget(
        ReportSection::text(word(QStringLiteral("scopeHint")), TextStyle::caption, true));
    return box;
}

QWidget *FinancialReportsView::reportTabs()
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("reportTabs"));
    auto *flow = new LedgerWrappingRow(16, 8, row);
    for (FinancialReportKind kind : FinancialReportKinds::allCases()) {
        // The raw value serves as both the key of the tab's word and the end of its object name.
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

QWidget *FinancialReportsView::scopeCaption(const FinancialReportData &report)
{
    const QString locale = m_store.locale();
    QVBoxLayout *column = nullptr;
    QWidget *box = ReportSection::stack(4, &column);
    box->setObjectName(QStringLiteral("scopeCaption"));
    for (const QString &line : ReportsPage::scopeCaption(
             report, m_browsing, ReportsPage::accountName(m_store.snapshot(), m_browsing, locale),
             locale))
        column->addWidget(ReportSection::text(line, TextStyle::caption, true));
    return box;
}

QWidget *FinancialReportsView::reviewMaterials(const FinancialReportData &report)
{
    const FinanceOverviewData &current = report.comparison.current;
    // The & keeps the ids found in both sets, so records outside this report are not counted. One
    // record may stand in both results: with ids 1, 2 and 3 in the report, 2 and 9 lacking a
    // receipt and 2 uncategorized, each link counts one.
    const QSet<QString> missing = report.transactionIDs & current.missingReceiptIDs;
    const QSet<QString> uncategorized = report.transactionIDs & current.uncategorizedIDs;
    if (missing.isEmpty() && uncategorized.isEmpty())
        return nullptr;
    const auto scheme = LedgerTheme::scheme(palette());
    QVBoxLayout *column = nullptr;
    QWidget *box = ReportSection::stack(8, &column);
    box->setObjectName(QStringLiteral("reviewMaterials"));
    // Adds no line for an empty set, so the box holds one link or two; the case of none has
    // returned above.
    auto link = [&](const QString &key, const QString &symbol, const QSet<QString> &ids) {
        if (ids.isEmpty())
            return;
        const QString title = word(key);
        auto *button = new QPushButton(title + ReportSection::kDot + QString::number(ids.size()));
        button->setObjectName(QStringLiteral("review-") + key);
        button->setFlat(true);
        button->setFont(ledgerFont(TextStyle::subheadline));
        button->setIcon(SymbolIcon::icon(symbol, LedgerTheme::accent(scheme)));
        ReportSection::sizeSymbolToText(button);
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
    ReportSection::sizeSymbolToText(button);
    QPalette accent = button->palette();
    accent.setColor(QPalette::ButtonText, LedgerTheme::accent(scheme));
    button->setPalette(accent);
    button->setEnabled(ReportsPage::periodBegun(report.scope));
    // The page is built again with every change of the snapshot or the browse state, so the
    // records of a selection are those of the report on show, never computed again here.
    connect(button, &QPushButton::clicked, this, [this, ids = report.transactionIDs] {
        // Read again at the click, because the snapshot may be gone by then.
        const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
        if (!snapshot)
            return;
        // A ledger request carries a single account id, so it cannot express a selection of
        // several; the selection opens as the list of its ids instead.
        if (m_browsing.selectedAccountIDs) {
            open(word(QStringLiteral("records")), ids, std::nullopt, LedgerFlowDirection::all);
            return;
        }
        const FinancialReportScope scope = ReportsPage::scope(m_browsing);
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
