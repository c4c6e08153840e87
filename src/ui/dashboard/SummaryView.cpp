/*
 * Builds the summary page from the store's snapshot and the browse state. The recompute method is
 * the single path to the screen: it discards the last figures, takes one new SummaryDashboard and
 * replaces the whole scroll content, so the builder methods may read m_dashboard only after
 * buildDashboard has filled it. Choices made on the page go through writeBrowsing, which tells the
 * owner, and are then drawn by a queued recompute. Records and currency details open as one sheet
 * at a time through present. A ledger route chosen in a sheet waits in m_pendingLedgerRoute until
 * sheetEnded runs it.
 */
#include "dashboard/SummaryView.h"

#include "dashboard/CurrencyFundsDetail.h"
#include "dashboard/DashboardCurrencyStrip.h"
#include "dashboard/DashboardFundsView.h"
#include "dashboard/DashboardKeys.h"
#include "dashboard/DashboardPageParts.h"
#include "dashboard/OverviewTrendPreview.h"
#include "finance/FinancialReportData.h"
#include "finance/OverviewRecordsSheet.h"
#include "foundation/AccessCopy.h"
#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerDivider.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "foundation/TransactionColors.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DashboardPanel.h"
#include "shared/FinanceCopy.h"
#include "shared/LedgerPeriodControls.h"
#include "shared/ReportCopy.h"
#include "store/LedgerStore.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using SummaryStyle = LedgerTextSize::TextStyle;

// A symbol drawn at `points` standard points, grown with the member's text size as the texts
// beside it are.
QLabel *summarySymbol(const QString &symbol, double points, const QColor &color, qreal ratio,
                      QFont::Weight weight = QFont::Normal)
{
    // The side is in logical pixels; the pixmap gets the device ratio separately, so the symbol
    // stays sharp on a dense screen without growing in the layout. The label has no parent yet and
    // belongs to whichever layout's widget takes it.
    const int side = LedgerTextSize::scaledPixels(points);
    auto *icon = new QLabel;
    icon->setPixmap(SymbolIcon::pixmap(symbol, QSize(side, side), color, ratio, weight));
    return icon;
}

// The funds-activity header's spacing between its parts.
constexpr int kReportHeaderSpacing = 12;
// The ordinary room between two controls on a line, where a layout names no other.
constexpr int kStackedStripSpacing = 8;

// A symbol in a text style's size.
double stylePoints(SummaryStyle style)
{
    return LedgerTextSize::metrics(style).points;
}

} // namespace

// Both callbacks may be empty: openFullReport and sheetEnded test theirs before calling. The store
// is held by reference and must outlive the page.
SummaryView::SummaryView(LedgerStore &store, const SummaryBrowseState &browsing,
                         OpenLedger openLedger, OpenReports openReports, QWidget *parent)
    : QWidget(parent), m_store(store), m_browsing(browsing), m_openLedger(std::move(openLedger)),
      m_openReports(std::move(openReports)), m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("summary"));
    DashboardPage::fillWithScroll(this, m_scroll);

    // The accounts and the member are remembered before the store is connected, so the first
    // snapshotChanged is compared with what the page was built from. Without a snapshot both stay
    // empty, and the first one to arrive counts as a change of both.
    if (const auto &snapshot = m_store.snapshot()) {
        m_lastAccounts = snapshot->accounts;
        m_lastMember = snapshot->currentMember;
    }
    connect(&m_store, &LedgerStore::snapshotChanged, this, &SummaryView::storeSnapshotChanged);
    connect(&m_store, &LedgerStore::preferredAppLocaleChanged, this, &SummaryView::recompute);
    // The day may have moved while the application was in the background.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // A hidden page is skipped here because showEvent computes it again anyway when it
                // next appears.
                if (state == Qt::ApplicationActive && isVisible())
                    recompute();
            });
    // The browse state is kept valid from the start, before anything is drawn.
    reconcileBrowsing();
    // The page is computed even before it is shown, so dashboard() already answers after
    // construction when the snapshot and the member's access allow one.
    recompute();
}

// An open sheet is a child widget, destroyed by the base class only after the members of this
// class are gone. Its signals are therefore cut here, while the members they would touch still
// exist.
SummaryView::~SummaryView()
{
    // A sheet that goes with the page runs no route.
    m_pendingLedgerRoute.reset();
    if (m_sheet)
        disconnect(m_sheet, nullptr, this, nullptr);
}

// Nothing is drawn again, because the binding is read only when a sheet is created. A sheet
// already open keeps the binding it was given.
void SummaryView::setPendingReceipts(PendingReceiptsBinding pendingReceipts)
{
    m_pendingReceipts = std::move(pendingReceipts);
}

// Takes the owner's state as it is, without reconciling it against the viewable accounts. The call
// itself emits nothing, so the owner hears no echo of its own value; browsingChanged follows only
// if buildDashboard has to replace the currency with a fallback.
void SummaryView::setBrowsing(const SummaryBrowseState &browsing)
{
    m_browsing = browsing;
    recompute();
}

// The page is computed at each show, since the day may have changed while it was hidden and the
// figures depend on LedgerClock::now().
void SummaryView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown) {
        recompute();
        return;
    }
    m_shown = true;
    recompute();
}

void SummaryView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Theme colours are painted into the symbol pixmaps and written into a style sheet while the
    // page is built, so they cannot follow a new palette by themselves. Only building the content
    // again replaces them.
    if (event->type() == QEvent::PaletteChange)
        recompute();
}

// Tells a change of accounts or member from any other change of the snapshot. Other changes, such
// as a new record, only redraw the page and leave an open sheet in place. A missing snapshot is
// compared as an empty value, so losing it counts as a change of both.
void SummaryView::storeSnapshotChanged()
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    const std::optional<QList<Account>> accounts
        = snapshot ? std::optional(snapshot->accounts) : std::nullopt;
    const std::optional<Member> member
        = snapshot ? std::optional(snapshot->currentMember) : std::nullopt;
    const bool accountsChanged = accounts != m_lastAccounts;
    const bool memberChanged = member != m_lastMember;
    // The new values are stored before anything below emits a signal, so a snapshot change caused
    // by a listener is compared with the current state and not with the one before it.
    m_lastAccounts = accounts;
    m_lastMember = member;
    if (accountsChanged || memberChanged)
        reconcileBrowsing();
    // The access check is tied to a change of the member, so it acts once when access is lost or
    // the snapshot goes away, not at every later snapshot.
    if (memberChanged && (!snapshot || !snapshot->currentMember.canViewCompany())) {
        // Nothing the member chose before may open now: no waiting route, no sheet.
        m_pendingLedgerRoute.reset();
        m_drilldown.reset();
        m_fundsDetail.reset();
        closeSheets();
    }
    recompute();
}

// Works on a copy and writes it back only when the account or the currency really differs, so
// browsingChanged is not emitted for a state that was already valid. The period is not part of the
// comparison.
void SummaryView::reconcileBrowsing()
{
    SummaryBrowseState browsing = m_browsing;
    browsing.reconcile(SummaryRules::viewableAccounts(m_store.snapshot()));
    if (browsing.accountID != m_browsing.accountID || browsing.currency != m_browsing.currency)
        writeBrowsing(browsing);
}

// The state is stored before the signal goes out, so a listener that calls browsing() reads the
// new value. Nothing is drawn here; callers that need a new layout ask for recompute themselves.
void SummaryView::writeBrowsing(const SummaryBrowseState &browsing)
{
    m_browsing = browsing;
    emit browsingChanged(m_browsing);
}

// Three outcomes are possible: a progress indicator without a snapshot, a notice for a member who
// may not view the company, or the dashboard. The new content is finished before it replaces the
// old one in the scroll area.
void SummaryView::recompute()
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    const QString locale = m_store.locale();
    // Both are cleared first, because only the dashboard branch sets them again. In the other two
    // branches dashboard() and trendIdentity() then answer empty instead of describing a page that
    // is no longer shown.
    m_dashboard.reset();
    m_trendIdentity.clear();

    QVBoxLayout *column = nullptr;
    QWidget *content = DashboardPage::content(QStringLiteral("summaryContent"), &column);
    if (!snapshot) {
        auto *progress = new LedgerActivityIndicator(content, 20);
        progress->setObjectName(QStringLiteral("summaryProgress"));
        column->addWidget(progress, 0, Qt::AlignHCenter);
    } else if (!snapshot->currentMember.canViewCompany()) {
        auto *restricted = new EmptyLedgerView(
            FinanceCopy::text(QStringLiteral("companyViewRestricted"), locale), QString(),
            QStringLiteral("lock"));
        restricted->setObjectName(QStringLiteral("companyViewRestricted"));
        column->addWidget(restricted);
    } else {
        column->addWidget(buildDashboard(*snapshot));
    }
    // The stretch takes the height left over, so a short page keeps its parts at the top.
    column->addStretch(1);

    DashboardKeys::replaceContent(m_scroll, content);
    m_content = content;
}

// Fills m_dashboard before calling any section builder, since the currency strip, the trend card
// and the routes all read it. The reference taken below points into that member and holds only
// until the next recompute.
QWidget *SummaryView::buildDashboard(const LedgerSnapshot &snapshot)
{
    const QString locale = m_store.locale();
    m_dashboard.emplace(snapshot, m_browsing.period, m_browsing.currency, LedgerClock::now());
    const SummaryDashboard &dashboard = *m_dashboard;
    // A fallback choice becomes the browsed currency.
    if (const std::optional<QString> chosen = dashboard.currencyToWriteBack(m_browsing.currency)) {
        SummaryBrowseState browsing = m_browsing;
        browsing.currency = *chosen;
        writeBrowsing(browsing);
    }

    auto *stack = new QVBoxLayout;
    stack->setSpacing(24);
    auto *overview = new QVBoxLayout;
    overview->setSpacing(12);
    overview->addWidget(overviewHeader());

    QLabel *asOf = DashboardPage::text(
        FinanceCopy::text(QStringLiteral("asOf"), locale) + QLatin1Char(' ')
            + LedgerDatePresentation::day(dashboard.asOfDay(), locale) + QStringLiteral(" \u00B7 ")
            + FinanceCopy::text(QStringLiteral("visibleAccounts"), locale),
        SummaryStyle::caption, true, true);
    asOf->setObjectName(QStringLiteral("asOfLine"));
    overview->addWidget(asOf);
    // The line is left out entirely when the dashboard gives no range to compare with.
    if (const auto range = dashboard.comparisonRange()) {
        QLabel *comparison = DashboardPage::text(
            FinanceCopy::text(QStringLiteral("comparisonPeriod"), locale) + QLatin1Char(' ')
                + LedgerDatePresentation::range(range->first, range->second, locale),
            SummaryStyle::caption, true, true);
        comparison->setObjectName(QStringLiteral("comparisonLine"));
        overview->addWidget(comparison);
    }
    if (dashboard.rows.isEmpty()) {
        auto *none = new EmptyLedgerView(FinanceCopy::text(QStringLiteral("noAccounts"), locale),
                                         QString(), QStringLiteral("wallet.bifold"));
        none->setObjectName(QStringLiteral("noAccounts"));
        overview->addWidget(none);
    } else {
        auto *cards = new DashboardFundsView;
        cards->setObjectName(QStringLiteral("fundsCards"));
        QHash<QString, FundsComparison> comparisons;
        for (auto it = dashboard.comparisons.cbegin(); it != dashboard.comparisons.cend(); ++it)
            comparisons.insert(it.key(), it.value());
        cards->setData(dashboard.rows, comparisons, locale,
                       companyTransactionColors(snapshot.company));
        // These may run directly inside the cards' signals: both only open a sheet and never
        // replace the page's content, so the emitting cards survive the call.
        connect(cards, &DashboardFundsView::openCurrency, this, &SummaryView::openCurrency);
        connect(cards, &DashboardFundsView::openMetric, this, &SummaryView::openMetric);
        overview->addWidget(cards);
    }
    stack->addWidget(DashboardPage::plain(overview));
    // Without a selected row there is no currency to report on, and the page ends after the
    // overview.
    if (const CurrencyFundsSummary *row = dashboard.selectedRow())
        stack->addWidget(currencySection(*row));
    return DashboardPage::plain(stack);
}

QWidget *SummaryView::overviewHeader()
{
    const QString locale = m_store.locale();
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    if (!m_store.canRecord()) {
        QLabel *restricted
            = DashboardPage::text(AccessCopy::text(QStringLiteral("recordingRestricted"), locale),
                                  SummaryStyle::caption, true, false);
        restricted->setToolTip(AccessCopy::text(QStringLiteral("recordingAccessHint"), locale));
        restricted->setObjectName(QStringLiteral("recordingRestricted"));
        row->addWidget(restricted);
    }
    // Room that grows from 8 points, with the row's spacing on both of its sides.
    row->addStretch(1);
    // A box layout puts its own spacing only once between two widgets that have a spacer between
    // them. With the row's 16, adding 8 + 16 gives 16 + 24 = 40 at the least, which is 16 + 8 + 16
    // between the restricted text and the toolbar.
    row->addSpacing(8 + row->spacing());
    auto *toolbar = new LedgerPeriodToolbar(m_browsing.period, locale);
    toolbar->setObjectName(QStringLiteral("summaryPeriod"));
    connect(toolbar, &LedgerPeriodToolbar::periodChosen, this, [this](const LedgerPeriod &period) {
        SummaryBrowseState browsing = m_browsing;
        browsing.period = period;
        writeBrowsing(browsing);
        // Laid out again once the toolbar's own click has returned.
        QMetaObject::invokeMethod(this, &SummaryView::recompute, Qt::QueuedConnection);
    });
    row->addWidget(toolbar);
    return DashboardPage::plain(row);
}

// Puts the header first, then exactly one of four states, then the optional way to the reports and
// the optional review card. The row comes from m_dashboard, so anything kept for later, such as a
// button's action, needs its own copy of the values.
QWidget *SummaryView::currencySection(const CurrencyFundsSummary &row)
{
    auto *section = new QVBoxLayout;
    section->setSpacing(12);
    section->addWidget(reportHeader());
    const QString locale = m_store.locale();
    const FinanceOverviewData &data = row.data;
    switch (SummaryRules::currencyState(data)) {
    case SummaryCurrencyState::futurePeriod:
        section->addWidget(statusCard(FinanceCopy::text(QStringLiteral("futurePeriod"), locale),
                                      FinanceCopy::text(QStringLiteral("futureHint"), locale),
                                      QStringLiteral("calendar"), {}));
        break;
    case SummaryCurrencyState::unavailable:
        section->addWidget(unavailableNotice(data));
        break;
    case SummaryCurrencyState::quiet: {
        // The currency is copied for the button's action, which runs long after this call and must
        // not refer to the row.
        const QString currency = row.currency;
        QWidget *quiet = statusCard(FinanceCopy::text(QStringLiteral("noTrend"), locale), QString(),
                                    QStringLiteral("chart.xyaxis.line"),
                                    [this, currency] { openCurrency(currency); });
        quiet->setObjectName(QStringLiteral("quietReport"));
        section->addWidget(quiet);
        break;
    }
    case SummaryCurrencyState::trend:
        section->addWidget(trendCard(row.currency));
        break;
    }
    if (m_openReports)
        section->addWidget(openReportsRow());
    // A null result means that nothing needs review, and the section then ends without the card.
    if (QWidget *review = reviewSection(data))
        section->addWidget(review);
    QWidget *widget = DashboardPage::plain(section);
    widget->setObjectName(QStringLiteral("currencySection"));
    return widget;
}

QWidget *SummaryView::reportHeader()
{
    const QString locale = m_store.locale();
    QLabel *title = DashboardPage::text(FinanceCopy::text(QStringLiteral("dataReports"), locale),
                                        SummaryStyle::headline, false, false, QFont::Medium);
    auto *trailing = new QHBoxLayout;
    trailing->setSpacing(kReportHeaderSpacing);
    trailing->addWidget(currencyStrip());
    auto *scope = new QToolButton;
    scope->setObjectName(QStringLiteral("scopeButton"));
    scope->setAutoRaise(true);
    scope->setIcon(SymbolIcon::icon(QStringLiteral("info.circle"),
                                    LedgerTheme::muted(LedgerTheme::scheme(palette()))));
    // The symbol grows with the text size while the button around it stays 32 by 32.
    const int scopeSide = LedgerTextSize::scaledPixels(14);
    scope->setIconSize(QSize(scopeSide, scopeSide));
    scope->setFixedSize(32, 32);
    scope->setAccessibleName(FinanceCopy::text(QStringLiteral("scope"), locale));
    scope->setToolTip(scope->accessibleName());
    connect(scope, &QToolButton::clicked, this, &SummaryView::showScopeHelp);
    // Kept so that showScopeHelp can place its popup under the button. The guarded pointer turns
    // null when a recompute destroys the button with the old content.
    m_scopeButton = scope;
    trailing->addWidget(scope);
    // On one line the title keeps the header's spacing on both sides of a room of at least 4
    // points before the strip.
    auto *header = new LedgerAdaptivePair(title, DashboardPage::plain(trailing),
                                          2 * kReportHeaderSpacing + 4, 4);
    // The title stands in the middle of the 32-point scope button's height, not at its top.
    header->setLineAlignment(AdaptiveGeometry::LineAlignment::centre);
    // Under the title the strip and the button keep only the ordinary room between controls;
    // the line's decision still counts the room they take on one line, so it does not waver.
    header->setArrangementObserver([header, trailing](bool oneLine) {
        // The two spacings change in opposite directions. On one line they are 12 inside and 28
        // before the strip, 40 together; stacked they are 8 and 28 + 4 = 32, again 40. With a
        // smaller sum when stacked, the pair could find room for one line, grow wider by going
        // back to it and flip again.
        trailing->setSpacing(oneLine ? kReportHeaderSpacing : kStackedStripSpacing);
        header->setSpacing(2 * kReportHeaderSpacing + 4
                           + (oneLine ? 0 : kReportHeaderSpacing - kStackedStripSpacing));
    });
    header->setObjectName(QStringLiteral("reportHeader"));
    return header;
}

// Lists the rows of the current computation, so it must be built after m_dashboard is set. The
// selection is taken from selectedRow and not from the browse state, so the strip marks the
// currency the section below it describes.
QWidget *SummaryView::currencyStrip()
{
    QList<DashboardCurrencySummary> rows;
    QString selected;
    if (m_dashboard) {
        for (const CurrencyFundsSummary &row : m_dashboard->rows)
            rows.append(DashboardCurrencySummary{ row.currency, row.data });
        if (const CurrencyFundsSummary *chosen = m_dashboard->selectedRow())
            selected = chosen->currency;
    }
    return new DashboardCurrencyStrip(
        std::move(rows), selected, m_store.locale(),
        [this](const QString &currency) { chooseCurrency(currency); });
}

// With an action the whole card becomes one button with a chevron; with an empty one it is a plain
// panel without a chevron. An empty detail leaves out the second line of text.
QWidget *SummaryView::statusCard(const QString &title, const QString &detail, const QString &symbol,
                                 std::function<void()> action)
{
    const auto scheme = LedgerTheme::scheme(palette());
    const qreal ratio = devicePixelRatioF();
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    QLabel *icon = summarySymbol(symbol, 18, LedgerTheme::muted(scheme), ratio);
    icon->setObjectName(QStringLiteral("statusSymbol"));
    // A frame 24 wide, which a symbol grown past it widens.
    icon->setFixedWidth(
        std::max(24, int(std::ceil(icon->pixmap().deviceIndependentSize().width()))));
    // Beside a title alone the symbol sits on its line; above a detail it keeps to the top.
    const Qt::Alignment iconPlace = detail.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop;
    icon->setAlignment(Qt::AlignHCenter | iconPlace);
    row->addWidget(icon, 0, iconPlace);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(
        DashboardPage::text(title, SummaryStyle::subheadline, false, true, QFont::Medium));
    if (!detail.isEmpty())
        texts->addWidget(DashboardPage::text(detail, SummaryStyle::caption, true, true));
    row->addLayout(texts, 1);
    // Room that grows from 8 points, with the row's spacing on both of its sides.
    row->addSpacing(8 + row->spacing());
    QWidget *content = nullptr;
    if (action) {
        QLabel *chevron
            = summarySymbol(QStringLiteral("chevron.right"), stylePoints(SummaryStyle::caption),
                            LedgerTheme::muted(scheme), ratio, QFont::DemiBold);
        chevron->setObjectName(QStringLiteral("statusChevron"));
        row->addWidget(chevron, 0, Qt::AlignVCenter);
        auto *button = new DashboardPage::RowButton;
        button->setObjectName(QStringLiteral("statusButton"));
        button->setLayout(row);
        // A layout set on a widget takes the style's margins unless told otherwise, which would
        // push the texts in from the panel's edge.
        row->setContentsMargins(0, 0, 0, 0);
        button->finish();
        // The title is drawn by a label inside the button, so the button has no text of its own
        // for a screen reader to announce.
        button->setAccessibleName(title);
        connect(button, &QAbstractButton::clicked, this, std::move(action));
        content = button;
    } else {
        content = DashboardPage::plain(row);
        // A card that cannot be pressed still keeps at least the height of a tap target.
        content->setMinimumHeight(DashboardPage::kTapHeight);
    }
    DashboardPanel *panel = dashboardPanel(content);
    panel->setObjectName(QStringLiteral("statusCard"));
    return panel;
}

// The title is fixed; only the detail line varies, with the key that SummaryRules picks from the
// data.
QWidget *SummaryView::unavailableNotice(const FinanceOverviewData &data)
{
    const QString locale = m_store.locale();
    auto *stack = new QVBoxLayout;
    stack->setSpacing(6);
    stack->addWidget(DashboardPage::text(FinanceCopy::text(QStringLiteral("unavailable"), locale),
                                         SummaryStyle::subheadline, false, true, QFont::Medium));
    QLabel *detail
        = DashboardPage::text(FinanceCopy::text(SummaryRules::unavailableDetailKey(data), locale),
                              SummaryStyle::caption, true, true);
    detail->setObjectName(QStringLiteral("unavailableDetail"));
    stack->addWidget(detail);
    DashboardPanel *panel = dashboardPanel(DashboardPage::plain(stack));
    panel->setObjectName(QStringLiteral("unavailableNotice"));
    return panel;
}

QWidget *SummaryView::trendCard(const QString &currency)
{
    const std::optional<LedgerSnapshot> &snapshot = m_store.snapshot();
    // The caller adds the result to its layout without a test, so an empty widget is returned here
    // and not null.
    if (!snapshot || !m_dashboard)
        return new QWidget;
    // The scope comes from the dashboard of this computation, the same source openFullReport uses,
    // so the preview and the full report cover the same scope for a currency.
    const FinancialReportData report(*snapshot, m_dashboard->reportScope(currency),
                                     FinancialComparisonBasis::previousPeriod);
    auto *preview
        = new OverviewTrendPreview(report, m_store.locale(), companyTransactionColors(snapshot));
    // The same string is kept in the page and on the preview. It changes with the period or the
    // currency, so two previews can be told apart without comparing their figures.
    m_trendIdentity = SummaryRules::trendIdentity(m_browsing.period, currency);
    preview->setProperty("identity", m_trendIdentity);
    DashboardPanel *panel = dashboardPanel(preview);
    panel->setObjectName(QStringLiteral("trendCard"));
    return panel;
}

QWidget *SummaryView::openReportsRow()
{
    const QString locale = m_store.locale();
    const auto scheme = LedgerTheme::scheme(palette());
    const qreal ratio = devicePixelRatioF();
    auto *labelRow = new QHBoxLayout;
    labelRow->setSpacing(8);
    // The label's symbol stands in the label's own size and weight.
    QLabel *symbol
        = summarySymbol(QStringLiteral("chart.xyaxis.line"), stylePoints(SummaryStyle::subheadline),
                        LedgerTheme::accent(scheme), ratio, QFont::Medium);
    symbol->setObjectName(QStringLiteral("openReportsSymbol"));
    labelRow->addWidget(symbol);
    // A short link: kept on one line, so its row never wraps it while there is room beside it.
    QLabel *text = DashboardPage::text(ReportCopy::text(QStringLiteral("openReports"), locale),
                                       SummaryStyle::subheadline, false, false, QFont::Medium);
    // The accent colour is fixed in the style sheet at this moment; a palette change reaches it
    // through changeEvent, which builds the row again.
    text->setStyleSheet(QStringLiteral("color: %1").arg(LedgerTheme::accent(scheme).name()));
    labelRow->addWidget(text, 1);
    auto *button = new DashboardPage::RowButton;
    button->setObjectName(QStringLiteral("openReports"));
    auto *layout = new QVBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *chevron
        = summarySymbol(QStringLiteral("chevron.right"), stylePoints(SummaryStyle::caption),
                        LedgerTheme::muted(scheme), ratio, QFont::DemiBold);
    chevron->setObjectName(QStringLiteral("openReportsChevron"));
    layout->addWidget(new LedgerAdaptivePair(DashboardPage::plain(labelRow), chevron, 12, 6), 0,
                      Qt::AlignVCenter);
    button->finish();
    button->setAccessibleName(text->text());
    connect(button, &QAbstractButton::clicked, this, &SummaryView::openFullReport);
    return button;
}

// Returns null when there is nothing to review. Otherwise each non-empty set gets a row with its
// count, missing receipts first.
QWidget *SummaryView::reviewSection(const FinanceOverviewData &data)
{
    const SummaryReviewSets sets = SummaryRules::reviewSets(data);
    if (sets.isEmpty())
        return nullptr;
    const QString locale = m_store.locale();
    const auto scheme = LedgerTheme::scheme(palette());
    auto *stack = new QVBoxLayout;
    stack->setSpacing(0);
    QLabel *title = DashboardPage::text(FinanceCopy::text(QStringLiteral("needsReview"), locale),
                                        SummaryStyle::headline, false, false, QFont::Medium);
    stack->addWidget(title);
    stack->addSpacing(6);
    // The key has three uses: it names the text, forms the button's object name, as in
    // "review-missingReceipts", and tells openReviewRecords which set to open. The click handler
    // copies it because it outlives this call.
    auto reviewRow = [&](const QString &key, qsizetype count) {
        auto *trailing = new QHBoxLayout;
        trailing->setSpacing(8);
        // A count is grouped as the desktop groups numbers, whatever language the pages speak.
        QLabel *number
            = DashboardPage::text(QLocale::system().toString(qlonglong(count)),
                                  SummaryStyle::subheadline, false, false, QFont::Medium);
        number->setObjectName(QStringLiteral("count"));
        trailing->addWidget(number);
        QLabel *chevron
            = summarySymbol(QStringLiteral("chevron.right"), stylePoints(SummaryStyle::caption2),
                            LedgerTheme::muted(scheme), devicePixelRatioF());
        chevron->setObjectName(QStringLiteral("reviewChevron"));
        trailing->addWidget(chevron);
        auto *button = new DashboardPage::RowButton;
        button->setObjectName(QStringLiteral("review-") + key);
        auto *layout = new QVBoxLayout(button);
        layout->setContentsMargins(0, 0, 0, 0);
        // The row's texts sit in the middle of its tap height.
        layout->addWidget(
            new LedgerAdaptivePair(DashboardPage::text(FinanceCopy::text(key, locale),
                                                       SummaryStyle::subheadline, false, true),
                                   DashboardPage::plain(trailing), 12, 6),
            0, Qt::AlignVCenter);
        button->finish();
        // The spoken name joins the text and the count, which stand in two separate labels inside
        // the button.
        button->setAccessibleName(FinanceCopy::text(key, locale) + QStringLiteral(" \u00B7 ")
                                  + number->text());
        connect(button, &QAbstractButton::clicked, this, [this, key] { openReviewRecords(key); });
        stack->addWidget(button);
    };
    if (!sets.missingReceipts.isEmpty())
        reviewRow(QStringLiteral("missingReceipts"), sets.missingReceipts.size());
    // The divider separates two rows, so it appears only when both sets have records.
    if (!sets.missingReceipts.isEmpty() && !sets.uncategorized.isEmpty()) {
        QFrame *divider = ledgerDivider();
        divider->setObjectName(QStringLiteral("reviewDivider"));
        stack->addWidget(divider);
    }
    if (!sets.uncategorized.isEmpty())
        reviewRow(QStringLiteral("uncategorizedRecords"), sets.uncategorized.size());
    DashboardPanel *panel = dashboardPanel(DashboardPage::plain(stack));
    panel->setObjectName(QStringLiteral("reviewCard"));
    return panel;
}

// Stores and reports the choice at once but draws it later. The strip that calls this is part of
// the content being replaced, so it has to finish its own click first.
void SummaryView::chooseCurrency(const QString &currency)
{
    SummaryBrowseState browsing = m_browsing;
    browsing.currency = currency;
    writeBrowsing(browsing);
    QMetaObject::invokeMethod(this, &SummaryView::recompute, Qt::QueuedConnection);
}

void SummaryView::openCurrency(const QString &currency)
{
    if (!m_dashboard)
        return;
    // The route keeps the period and the moment of the dashboard on show, and the sheet gets both.
    // Its figures then match the card that was pressed, even if midnight has passed since.
    m_fundsDetail = m_dashboard->fundsRoute(currency);
    auto *sheet = new CurrencyFundsDetail(m_store, currency, m_fundsDetail->period,
                                          m_fundsDetail->now, m_pendingReceipts, this);
    // The sheet keeps the ledger route chosen in it and closes; the route waits for the end of
    // its presentation.
    QPointer<SummaryView> self(this);
    QPointer<CurrencyFundsDetail> detail(sheet);
    // This has to be connected before present connects sheetEnded. Slots run in the order of their
    // connection, so the chosen route is stored first and sheetEnded then finds it.
    connect(sheet, &QDialog::finished, this, [self, detail] {
        if (self && detail && detail->chosenRoute())
            self->m_pendingLedgerRoute = *detail->chosenRoute();
    });
    present(sheet);
}

void SummaryView::openMetric(const QString &currency, const QString &title,
                             const QSet<QString> &ids, LedgerFlowDirection flow)
{
    if (!m_dashboard)
        return;
    // A currency that the current computation does not hold opens nothing.
    const CurrencyFundsSummary *row = m_dashboard->row(currency);
    if (!row)
        return;
    m_drilldown = SummaryRules::drilldown(row->data, title, currency, ids, flow, m_store.locale());
    present(new OverviewRecordsSheet(m_store, *m_drilldown, m_pendingReceipts, this));
}

// The sets are worked out again from the current dashboard instead of being carried by the button,
// so the sheet lists what the figures hold now. Any key other than "missingReceipts" opens the
// uncategorized records, so a third kind of row would need its own case here.
void SummaryView::openReviewRecords(const QString &key)
{
    if (!m_dashboard || !m_dashboard->selectedRow())
        return;
    const CurrencyFundsSummary &row = *m_dashboard->selectedRow();
    const SummaryReviewSets sets = SummaryRules::reviewSets(row.data);
    const QSet<QString> ids
        = key == QLatin1String("missingReceipts") ? sets.missingReceipts : sets.uncategorized;
    const QString locale = m_store.locale();
    m_drilldown = SummaryRules::drilldown(row.data, FinanceCopy::text(key, locale), row.currency,
                                          ids, LedgerFlowDirection::all, locale);
    present(new OverviewRecordsSheet(m_store, *m_drilldown, m_pendingReceipts, this));
}

// Does nothing without a callback, a dashboard or a selected currency. The scope handed over
// belongs to the selected row, not to the browse state.
void SummaryView::openFullReport()
{
    if (!m_openReports || !m_dashboard || !m_dashboard->selectedRow())
        return;
    m_openReports(m_dashboard->reportScope(m_dashboard->selectedRow()->currency));
}

void SummaryView::showScopeHelp()
{
    // One popup at a time. The guarded pointer turns null once a closed popup is deleted, and the
    // help can then open again.
    if (m_scopePopup)
        return;
    const QString locale = m_store.locale();
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("scopeHelp"));
    // A popup window closes itself on a click outside it. Deleting it on close triggers the
    // handler below, which sets m_scopeInfo back.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);
    popup->setBackgroundRole(QPalette::Base);
    popup->setAutoFillBackground(true);
    auto *scroll = makeVerticalScroll(new QScrollArea(popup));
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(16, 16, 16, 16);
    texts->setSpacing(12);
    texts->addWidget(DashboardPage::text(FinanceCopy::text(QStringLiteral("scope"), locale),
                                         SummaryStyle::headline, false, true));
    for (const char *key : { "globalRules", "comparisonRules", "balanceRules" })
        texts->addWidget(DashboardPage::text(FinanceCopy::text(QString::fromLatin1(key), locale),
                                             SummaryStyle::subheadline, false, true));
    scroll->setWidget(DashboardPage::plain(texts));
    // Set a second time after the layout has been handed to plain(), so the 16 points hold
    // whatever margins it has given the layout.
    texts->setContentsMargins(16, 16, 16, 16);
    scroll->widget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto *frame = new QVBoxLayout(popup);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    const int width = 340;
    // As tall as the texts need at this width, scrolling beyond 400 points.
    const int needed = scroll->widget()->heightForWidth(width);
    // The result stays between 120 and 400: texts needing 250 give 252, 90 gives 92 and is raised
    // to 120, and 500 gives 502 and is cut to 400. A widget whose height does not depend on its
    // width answers -1, and 280 is used.
    const int height = std::clamp(needed > 0 ? needed + 2 : 280, 120, 400);
    popup->resize(width, height);
    // Lines up the popup's right edge with the button's and hangs it below. For a button 32 wide
    // the popup starts at 32 - 340 = -308, so it reaches to the left over the page. Without a
    // button it starts at the page's top left corner.
    QPoint anchor = m_scopeButton ? m_scopeButton->mapToGlobal(
                        QPoint(m_scopeButton->width() - width, m_scopeButton->height()))
                                  : mapToGlobal(QPoint(0, 0));
    popup->move(anchor);
    m_scopeInfo = true;
    QPointer<SummaryView> self(this);
    connect(popup, &QObject::destroyed, this, [self] {
        if (self)
            self->m_scopeInfo = false;
    });
    m_scopePopup = popup;
    popup->show();
}

// Closes the sheet on show, if there is one, before the new one takes its place in m_sheet. The
// sheet deletes itself when it closes, and open() returns at once, so the result arrives only
// through finished.
void SummaryView::present(QDialog *sheet)
{
    if (!sheet)
        return;
    closeSheets();
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    m_sheet = sheet;
    connect(sheet, &QDialog::finished, this, &SummaryView::sheetEnded);
    sheet->open();
}

// Runs when a sheet ends by itself, not when closeSheets ends it. The drill-down and the funds
// route describe only the sheet on show and are dropped with it.
void SummaryView::sheetEnded()
{
    m_drilldown.reset();
    m_fundsDetail.reset();
    if (!m_pendingLedgerRoute)
        return;
    // The route is copied and cleared before the callback runs, so it is followed once, even if
    // the callback leads back to this page and another sheet ends.
    const LedgerActivityRoute route = *m_pendingLedgerRoute;
    m_pendingLedgerRoute.reset();
    if (m_openLedger)
        m_openLedger(route);
}

// Ends the sheet without the usual follow-up. Callers such as openMetric have already stored the
// state of the next sheet, and sheetEnded would wipe it, so that connection is cut before reject()
// emits finished.
void SummaryView::closeSheets()
{
    if (!m_sheet)
        return;
    QDialog *sheet = m_sheet;
    // Cleared first, so presentedSheet() is already null for whatever runs while the dialog is
    // closing.
    m_sheet.clear();
    disconnect(sheet, &QDialog::finished, this, &SummaryView::sheetEnded);
    sheet->reject();
    sheet->close();
}

void SummaryView::keyPressEvent(QKeyEvent *event)
{
    // Keys that press no focused button go on to the base class, which leaves them for the parent
    // widget to handle.
    if (!DashboardKeys::pressFocusedButton(this, event))
        QWidget::keyPressEvent(event);
}
