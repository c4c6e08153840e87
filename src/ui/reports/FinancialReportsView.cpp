#include "reports/FinancialReportsView.h"

#include "csv/ReportExportAuthorization.h"
#include "dashboard/CurrencyFundsDetail.h"
#include "dashboard/DashboardFundsView.h"
#include "finance/OverviewRecordsSheet.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerSurfaces.h"
#include "foundation/LedgerTask.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "reports/FinancialReportTrend.h"
#include "reports/ReportCashSource.h"
#include "reports/ReportExport.h"
#include "reports/ReportsPageModel.h"
#include "service/APIError.h"
#include "shared/ReportCopy.h"
#include "store/FileSystemError.h"
#include "store/LedgerStore.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

FinancialReportsView::FinancialReportsView(LedgerStore &store, const ReportBrowseState &browsing,
                                           QWidget *parent)
    : QWidget(parent), m_store(store), m_browsing(browsing), m_content(new QWidget),
      m_column(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("reportsView"));
    m_column->setContentsMargins(24, 8, 24, 20);
    m_column->setSpacing(16);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("reportsScroll"));
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    scroll->setWidget(m_content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    LedgerFormSurface::apply(this);
    m_observed = observe();
    connect(&m_store, &LedgerStore::snapshotChanged, this, &FinancialReportsView::react);
    connect(&m_store, &LedgerStore::preferredAppLocaleChanged, this, &FinancialReportsView::react);
    connect(&m_store, &LedgerStore::isBusyChanged, this, &FinancialReportsView::updateExportButton);
    rebuild();
}

void FinancialReportsView::setBrowsing(const ReportBrowseState &browsing)
{
    writeBrowsing(browsing);
}

void FinancialReportsView::writeBrowsing(const ReportBrowseState &browsing)
{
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
                                      m_recordsSheet = nullptr;
                                      m_drilldown.reset();
                                      emit drilldownChanged();
                                  });
}

void FinancialReportsView::openCurrency(const QString &currency)
{
    closeFunds();
    const FundsDetailRoute route{ QUuid::createUuid(), currency, m_browsing.period,
                                  m_browsing.now };
    m_fundsDetail = route;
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
    m_fundsDetail.reset();
    m_fundsSheet = nullptr;
    if (const std::optional<LedgerActivityRoute> route
        = std::exchange(m_pendingLedgerRoute, std::nullopt))
        emit ledgerRequested(*route);
}

void FinancialReportsView::closeFunds()
{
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
    open(word(QStringLiteral("periodTable")), operating & row.transactionIDs,
         LedgerDatePresentation::range(row.startDate, row.endDate, m_store.locale()),
         LedgerFlowDirection::all);
}

void FinancialReportsView::setExportChooser(CSVFileExporter::Chooser chooser)
{
    m_exporter = CSVFileExporter(std::move(chooser));
}

FinancialReportsView::Observed FinancialReportsView::observe() const
{
    Observed now;
    now.scopeKey = ReportsPage::scopeKey(m_browsing);
    now.kind = m_browsing.kind;
    now.basis = m_browsing.comparisonBasis;
    now.categoryKind = m_browsing.categoryKind;
    now.locale = m_store.locale();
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
    const Observed before = std::exchange(m_observed, now);
    bool closeRecords = false;
    bool withdraw = false;
    if (now.scopeKey != before.scopeKey) {
        closeRecords = true;
        withdraw = true;
    }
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
    rebuild();
}

void FinancialReportsView::clearExport()
{
    m_exportGeneration = QUuid::createUuid();
    m_exportPresented = false;
    m_document.content.clear();
}

void FinancialReportsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ReportBrowseState browsing = m_browsing;
    bool changed = false;
    if (browsing.currency.isEmpty()) {
        const QStringList offered = ReportsPage::currencies(m_store.snapshot(), browsing);
        if (!offered.isEmpty()) {
            browsing.currency = offered.first();
            changed = true;
        }
    }
    // A page left open past midnight would cut every report at yesterday: a moment from an
    // earlier day gives way to the current one; within the day the moment handed over stays.
    const QDateTime current = LedgerClock::now();
    if (browsing.period.dayID(browsing.now) < browsing.period.dayID(current)) {
        browsing.now = current;
        changed = true;
    }
    if (changed)
        writeBrowsing(browsing);
}

void FinancialReportsView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    clearExport();
}

void FinancialReportsView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_building)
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
    if (!m_store.canViewCompany() || !ReportsPage::validScope(m_store.snapshot(), m_browsing))
        return;
    const QString dateLabel
        = date.value_or(ReportsPage::rangeLabel(ReportsPage::scope(m_browsing), m_store.locale()));
    setDrilldown(scopedDrilldown(title, ids, dateLabel, flow));
}

void FinancialReportsView::startExport()
{
    const std::optional<LedgerSnapshot> &current = m_store.snapshot();
    if (!current || m_exporting)
        return;
    const LedgerSnapshot snapshot = *current;
    const FinancialReportScope scope = ReportsPage::scope(m_browsing);
    const FinancialReportKind kind = m_browsing.kind;
    const FinancialComparisonBasis basis = m_browsing.comparisonBasis;
    const QString side = m_browsing.categoryKind;
    const QString locale = m_store.locale();
    const QUuid generation = QUuid::createUuid();
    m_exportGeneration = generation;
    m_exporting = true;
    updateExportButton();

    QPointer<FinancialReportsView> self(this);
    LedgerStore *store = &m_store;
    auto prepare
        = [self, store, snapshot, scope, kind, basis, side, locale, generation]() -> QCoro::Task<> {
        auto finish = [&] {
            if (!self)
                return;
            self->m_exportCheckRunning = false;
            self->m_exporting = false;
            self->updateExportButton();
        };
        try {
            // Every report below reads this one cut, even once the page has closed.
            const std::shared_ptr<const FinancialReportSource> source
                = FinancialReportSource::shared(snapshot);
            QList<FinancialReportData> reports;
            if (kind == FinancialReportKind::fundMovements) {
                const ReportAccountMatrix matrix(snapshot, scope);
                for (const QString &code : matrix.currencies) {
                    if (const FinancialReportData *report = matrix.report(code))
                        reports.append(*report);
                }
            } else {
                reports.append(FinancialReportData(snapshot, scope, basis));
            }
            struct Prepared
            {
                ReportExportAuthorization authorization;
                QString content;
                QString filename;
            };
            QList<Prepared> prepared;
            for (const FinancialReportData &report : std::as_const(reports)) {
                if (side != QLatin1String("income") && side != QLatin1String("expense"))
                    throw APIError(0, ReportExportCode::kScopeChanged);
                const bool allVisible
                    = !report.scope.selectedAccountIDs && report.scope.accountID.isEmpty();
                ReportExportAuthorization authorization(snapshot, report.accountIDs,
                                                        report.scope.currency, allVisible);
                const QString content = ReportExport::render(snapshot, report, kind, side, locale);
                const FinancialReportData fresh(snapshot, report.scope, report.comparison.basis);
                if (ReportExport::render(snapshot, fresh, kind, side, locale) != content)
                    throw APIError(0, ReportExportCode::kChanged);
                prepared.append({ std::move(authorization), content,
                                  ReportsPage::exportFileName(kind, report.scope) });
            }
            if (prepared.isEmpty()) {
                finish();
                co_return;
            }
            for (const Prepared &request : std::as_const(prepared)) {
                if (self)
                    self->m_exportCheckRunning = true;
                co_await store->validateReportExport(request.authorization, false);
                if (self)
                    self->m_exportCheckRunning = false;
            }
            if (!self)
                co_return;
            const bool stillAsked = self->m_exportGeneration == generation
                && store->locale() == locale && ReportsPage::scope(self->m_browsing) == scope
                && self->m_browsing.kind == kind && self->m_browsing.comparisonBasis == basis
                && self->m_browsing.categoryKind == side && store->snapshot().has_value();
            if (!stillAsked) {
                finish();
                co_return;
            }
            QStringList contents;
            for (const Prepared &request : std::as_const(prepared)) {
                request.authorization.validate(*store->snapshot());
                contents.append(request.content);
            }
            self->m_document = DividendCSVDocument{ ReportsPage::combinedExportText(contents) };
            self->m_exportFilename = prepared.size() == 1
                ? prepared.first().filename
                : ReportsPage::combinedExportFileName(scope);
            self->m_exportPresented = true;
            finish();
            self->presentExport();
        } catch (const std::exception &error) {
            if (self && self->m_exportGeneration == generation)
                store->setErrorMessage(ReportExportCopy::error(error, store->locale()));
            finish();
        }
    };
    ledgerTask(
        prepare, [store](const QString &message) { store->setErrorMessage(message); },
        [store](const std::exception_ptr &error) { return ledgerError(error, store->locale()); });
}

void FinancialReportsView::presentExport()
{
    if (!m_exportPresented)
        return;
    const DividendCSVDocument document = m_document;
    QString proposed = m_exportFilename;
    if (proposed.endsWith(QLatin1String(".csv")))
        proposed.chop(4);
    QPointer<FinancialReportsView> self(this);
    const QUuid generation = m_exportGeneration;
    // A change that withdrew the export while the dialog was up leaves the file unwritten.
    CSVFileExporter guarded([self, generation](QWidget *parent, const QString &title,
                                               const QString &name) -> std::optional<QString> {
        if (!self)
            return std::nullopt;
        std::optional<QString> chosen = self->m_exporter.choose(parent, title, name);
        if (!self || !self->m_exportPresented || self->m_exportGeneration != generation)
            return std::nullopt;
        return chosen;
    });
    const CSVFileExporter::Outcome outcome
        = guarded.save(this,
                       word(m_browsing.kind == FinancialReportKind::fundMovements
                                ? QStringLiteral("exportCurrencies")
                                : QStringLiteral("exportCurrency")),
                       proposed, document);
    if (!self)
        return;
    if (outcome == CSVFileExporter::Outcome::failed) {
        m_store.setErrorMessage(ledgerError(
            std::make_exception_ptr(FileSystemError(QStringLiteral("cannot write the file"))),
            m_store.locale()));
    }
    m_exportPresented = false;
    m_document.content.clear();
}
