/*
 * Keeps the reports page in step with the store and the browse state, and opens the sheets of
 * records and currency funds behind its figures. Browse changes and store signals meet in react(),
 * which compares a fresh Observed with the last one, closes sheets or withdraws the export as the
 * differences demand, and then rebuilds. Record requests pass through setDrilldown, which holds
 * one request at a time. A funds sheet is known by its route id, so an ending that belongs to an
 * earlier sheet is ignored.
 */
#include "reports/FinancialReportsView.h"

#include "dashboard/CurrencyFundsDetail.h"
#include "dashboard/DashboardFundsView.h"
#include "finance/OverviewRecordsSheet.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/ViewLeaving.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "reports/FinancialReportTrend.h"
#include "reports/ReportsPageModel.h"
#include "shared/ReportCopy.h"
#include "store/LedgerStore.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// Members are initialised in declaration order, so m_content must stay declared before m_column,
// whose layout is constructed on it.
FinancialReportsView::FinancialReportsView(LedgerStore &store, const ReportBrowseState &browsing,
                                           QWidget *parent)
    : QWidget(parent), m_store(store), m_browsing(browsing), m_content(new QWidget),
      m_column(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("reportsView"));
    m_column->setContentsMargins(24, 8, 24, 20);
    m_column->setSpacing(16);
    fillWithVerticalScroll(this, m_content)->setObjectName(QStringLiteral("reportsScroll"));
    LedgerFormSurface::apply(this);
    // The first currency on offer is chosen before the first build, so that the page is not
    // built without one and again when it is shown; the workspace hears of it on showing.
    m_currencyUnreported = settleCurrency(m_browsing);
    // Taken after the currency is settled, so the first react() compares against the browse state
    // the page was built with.
    m_observed = observe();
    connect(&m_store, &LedgerStore::snapshotChanged, this, &FinancialReportsView::react);
    connect(&m_store, &LedgerStore::preferredAppLocaleChanged, this, &FinancialReportsView::react);
    // Busy changes touch only the export button; they do not go through react(), so nothing is
    // closed or rebuilt for them.
    connect(&m_store, &LedgerStore::isBusyChanged, this, &FinancialReportsView::updateExportButton);
    rebuild();
}

void FinancialReportsView::setBrowsing(const ReportBrowseState &browsing)
{
    writeBrowsing(browsing);
}

void FinancialReportsView::writeBrowsing(const ReportBrowseState &browsing)
{
    // The state is stored and announced before react() runs, so listeners hear of it before sheets
    // close and the page is rebuilt. Nothing is compared here: writing an identical state still
    // emits and rebuilds.
    m_browsing = browsing;
    emit browsingChanged(m_browsing);
    react();
}

void FinancialReportsView::closeDrilldown()
{
    setDrilldown(std::nullopt);
}

void FinancialReportsView::setPendingReceipts(PendingReceiptsBinding pendingReceipts)
{
    m_pendingReceipts = std::move(pendingReceipts);
}

void FinancialReportsView::setDrilldown(std::optional<OverviewDrilldown> drilldown)
{
    // Clearing when nothing is open stays silent, which lets react() call this freely. A new
    // request while one is open goes through and replaces it.
    if (!m_drilldown && !drilldown)
        return;
    m_drilldown = std::move(drilldown);
    presentRecords();
    emit drilldownChanged();
}

void FinancialReportsView::presentRecords()
{
    // A sheet of an earlier request goes first, without clearing the request that replaces it.
    OverviewRecordsSheet::replace(m_recordsSheet, m_store, m_drilldown, m_pendingReceipts, this,
                                  [this] {
                                      // The request is cleared directly here, because setDrilldown
                                      // would call presentRecords() again from inside the sheet's
                                      // own callback.
                                      m_recordsSheet = nullptr;
                                      m_drilldown.reset();
                                      emit drilldownChanged();
                                  });
}

void FinancialReportsView::openCurrency(const QString &currency)
{
    // Must come before the new route is stored, since it resets m_fundsDetail and any ledger route
    // still waiting.
    closeFunds();
    const FundsDetailRoute route{ QUuid::createUuid(), currency, m_browsing.period,
                                  m_browsing.now };
    m_fundsDetail = route;
    // The callback is held by the sheet, so it checks that the page still exists and that the
    // route is still the current one before leaving a ledger route behind.
    QPointer<FinancialReportsView> self(this);
    const QUuid id = route.id;
    // The sheet only hands its ledger route over; it is followed once the sheet has gone.
    m_fundsSheet = CurrencyFundsDetail::present(
        m_store, currency, route.period, route.now, m_pendingReceipts, this,
        [self, id](const LedgerActivityRoute &ledger) {
            if (self && self->m_fundsDetail && self->m_fundsDetail->id == id)
                self->m_pendingLedgerRoute = ledger;
        });
    connect(m_fundsSheet, &QDialog::finished, this, [this, id] { fundsSheetEnded(id); });
}

void FinancialReportsView::fundsSheetEnded(const QUuid &id)
{
    // A sheet closed by a reaction, or replaced by another, leaves no route behind.
    if (!m_fundsDetail || m_fundsDetail->id != id)
        return;
    // Everything is reset before the signal goes out, so a listener that opens another funds sheet
    // does not have its state wiped afterwards. The exchange empties the waiting route, so it is
    // followed at most once.
    m_fundsDetail.reset();
    m_fundsSheet = nullptr;
    if (const std::optional<LedgerActivityRoute> route
        = std::exchange(m_pendingLedgerRoute, std::nullopt))
        emit ledgerRequested(*route);
}

void FinancialReportsView::closeFunds()
{
    // Reset before the sheet is dismissed: when its finished signal arrives, fundsSheetEnded finds
    // no matching id and requests no ledger.
    m_fundsDetail.reset();
    m_pendingLedgerRoute.reset();
    if (CurrencyFundsDetail *sheet = m_fundsSheet) {
        m_fundsSheet = nullptr;
        sheet->dismiss();
    }
}

void FinancialReportsView::openFundsMetric(const QString &currency, const QString &title,
                                           const QSet<QString> &ids, LedgerFlowDirection flow)
{
    // Unlike scopedDrilldown, this takes the currency from the caller and sets no account id or
    // selection, so the label is the general wording for the visible accounts.
    OverviewDrilldown drilldown;
    drilldown.id = QUuid::createUuid();
    drilldown.title = title;
    drilldown.dateLabel = ReportsPage::rangeLabel(ReportsPage::scope(m_browsing), m_store.locale());
    drilldown.accountName = word(QStringLiteral("visibleAccounts"));
    drilldown.currency = currency;
    drilldown.transactionIDs = ids;
    drilldown.flow = flow;
    setDrilldown(drilldown);
}

OverviewRecordsSheet *FinancialReportsView::recordsSheet() const
{
    return m_recordsSheet;
}

CurrencyFundsDetail *FinancialReportsView::fundsSheet() const
{
    return m_fundsSheet;
}

DashboardFundsView *FinancialReportsView::fundsCards() const
{
    return m_fundsCards;
}

FinancialReportTrend *FinancialReportsView::trend() const
{
    return m_trend;
}

void FinancialReportsView::openPeriodRow(const FinancialPeriodRow &row,
                                         const QSet<QString> &operating)
{
    // Only records in both sets are opened: with operating {a, b, c} and a row holding {b, c, d},
    // the sheet gets {b, c}.
    open(word(QStringLiteral("periodTable")), operating & row.transactionIDs,
         LedgerDatePresentation::range(row.startDate, row.endDate, m_store.locale()),
         LedgerFlowDirection::all);
}

FinancialReportsView::Observed FinancialReportsView::observe() const
{
    Observed now;
    now.scopeKey = ReportsPage::scopeKey(m_browsing);
    now.kind = m_browsing.kind;
    now.basis = m_browsing.comparisonBasis;
    now.categoryKind = m_browsing.categoryKind;
    now.locale = m_store.locale();
    // Without a snapshot these fields stay empty, so a snapshot arriving or going away counts as a
    // change of company.
    if (const auto &snapshot = m_store.snapshot()) {
        now.member = snapshot->currentMember;
        now.accounts = snapshot->accounts;
        now.companyID = snapshot->company.id;
    }
    return now;
}

void FinancialReportsView::react()
{
    const Observed now = observe();
    // The new values are stored before any reaction, so a react() triggered by a signal sent below
    // compares with them and does not repeat the same reactions.
    const Observed before = std::exchange(m_observed, now);
    bool closeRecords = false;
    bool withdraw = false;
    // The funds sheet stays open on a scope change, as its route carries its own currency, period
    // and moment.
    if (now.scopeKey != before.scopeKey) {
        closeRecords = true;
        withdraw = true;
    }
    // These alter the report and its export but not the records already asked for, so open sheets
    // stay.
    if (now.kind != before.kind || now.basis != before.basis
        || now.categoryKind != before.categoryKind || now.locale != before.locale)
        withdraw = true;
    bool closeFundsSheet = false;
    // The rights and balances the export's own check brings back are that check's to judge:
    // it ends with the "forbidden" or "changed" message instead of vanishing.
    if (now.member != before.member) {
        closeRecords = true;
        closeFundsSheet = true;
        if (!m_exportCheckRunning)
            withdraw = true;
    }
    if (now.accounts != before.accounts) {
        closeRecords = true;
        closeFundsSheet = true;
        if (!m_exportCheckRunning)
            withdraw = true;
    }
    // Another company withdraws the export even while its check is running, unlike the two cases
    // above.
    if (now.companyID != before.companyID) {
        closeRecords = true;
        withdraw = true;
    }
    if (closeRecords)
        setDrilldown(std::nullopt);
    if (closeFundsSheet)
        closeFunds();
    if (withdraw)
        clearExport();
    // Runs even when nothing observed differs, because a new snapshot may bring changes that
    // Observed does not hold, such as transactions.
    rebuild();
    refreshAccountSheet();
}

void FinancialReportsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Both corrections are made on a copy, so listeners hear of them in one write and the page is
    // rebuilt once.
    ReportBrowseState browsing = m_browsing;
    bool changed = settleCurrency(browsing);
    // A page left open past midnight would cut every report at yesterday: a moment from an
    // earlier day gives way to the current one; within the day the moment handed over stays.
    const QDateTime current = LedgerClock::now();
    // A moment from Monday 23:50 gives way when the page is shown on Tuesday at 00:10; one from
    // 09:00 is kept when it is shown at 17:00 the same day.
    if (browsing.period.dayID(browsing.now) < browsing.period.dayID(current)) {
        browsing.now = current;
        changed = true;
    }
    // writeBrowsing already announces the state, including a currency chosen in the constructor,
    // so the separate signal is needed only when nothing else changed.
    if (changed)
        writeBrowsing(browsing);
    else if (m_currencyUnreported)
        emit browsingChanged(m_browsing);
    m_currencyUnreported = false;
}

bool FinancialReportsView::settleCurrency(ReportBrowseState &browsing) const
{
    // A currency already set is kept without checking it against those on offer. If none is
    // offered it stays empty, and the next showing tries again.
    if (!browsing.currency.isEmpty())
        return false;
    const QStringList offered = ReportsPage::currencies(m_store.snapshot(), browsing);
    if (offered.isEmpty())
        return false;
    browsing.currency = offered.first();
    return true;
}

void FinancialReportsView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Qt also sends hide events when, for example, the window is minimised, so being hidden does
    // not by itself withdraw an export.
    if (hasLeftView(*this))
        clearExport();
}

// The m_building test keeps palette changes sent while the page is being built from starting a
// second build inside the first.
void FinancialReportsView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Setting the page's own surface roles, and containers that set the same colours, send
    // palette changes that change no colour; only a palette that draws differently builds the
    // page again once it is built.
    if (event->type() == QEvent::PaletteChange && !m_building && m_builtPalette
        && palette() != *m_builtPalette)
        rebuild();
}

QString FinancialReportsView::word(const QString &key) const
{
    return ReportAnalysisCopy::text(key, m_store.locale());
}

OverviewDrilldown FinancialReportsView::scopedDrilldown(const QString &title,
                                                        const QSet<QString> &ids,
                                                        const QString &dateLabel,
                                                        LedgerFlowDirection flow) const
{
    OverviewDrilldown drilldown;
    // A fresh id makes each opening a request of its own, even for the same figure.
    drilldown.id = QUuid::createUuid();
    drilldown.title = title;
    drilldown.dateLabel = dateLabel;
    drilldown.accountID = m_browsing.accountID;
    drilldown.accountName
        = ReportsPage::accountName(m_store.snapshot(), m_browsing, m_store.locale());
    drilldown.currency = m_browsing.currency;
    drilldown.transactionIDs = ids;
    drilldown.flow = flow;
    drilldown.accountIDs = m_browsing.selectedAccountIDs;
    return drilldown;
}

void FinancialReportsView::open(const QString &title, const QSet<QString> &ids,
                                const std::optional<QString> &date, LedgerFlowDirection flow)
{
    // Rights and scope are checked at the moment of opening; if either fails, nothing happens and
    // a sheet already open stays.
    if (!m_store.canViewCompany() || !ReportsPage::validScope(m_store.snapshot(), m_browsing))
        return;
    // A given label wins, as with the sub-period from openPeriodRow; without one the label covers
    // the whole range of the scope.
    const QString dateLabel
        = date.value_or(ReportsPage::rangeLabel(ReportsPage::scope(m_browsing), m_store.locale()));
    setDrilldown(scopedDrilldown(title, ids, dateLabel, flow));
}
