/*
 * Runs one export at a time as a coroutine: startExport copies the drawn snapshot and the browse
 * choices, prepares the documents, awaits a check of each, then fills m_document and hands over to
 * presentExport for the save dialog. m_exportGeneration ties the steps together: startExport and
 * clearExport each give it a new id, so a task or dialog holding an older id knows it has been
 * overtaken. m_exporting bars a second start until finish resets it.
 */
#include "foundation/FileChooser.h"
#include "foundation/LedgerError.h"
#include "reports/FinancialReportsView.h"
#include "reports/ReportExport.h"
#include "reports/ReportExportPreparation.h"
#include "reports/ReportsPageModel.h"
#include "shared/StoreTask.h"
#include "store/FileSystemError.h"
#include "store/LedgerStore.h"

#include <QPointer>

// The export of the report on screen: prepared and checked with the service in the
// background, then offered to be saved while the page still asks for it.

void FinancialReportsView::setExporter(CSVFileExporter exporter)
{
    m_exporter = std::move(exporter);
}

// The new id makes a running task fail its stillAsked test and a pending dialog answer count as
// none. m_exporting stays as it is, since the running task still resets it. The chooser is
// withdrawn last, so an answer arriving from it already meets the cleared state.
void FinancialReportsView::clearExport()
{
    m_exportGeneration = QUuid::createUuid();
    m_exportPresented = false;
    m_document.content.clear();
    if (m_exportChooser)
        m_exportChooser->withdraw();
}

void FinancialReportsView::startExport()
{
    if (!m_store.snapshot() || !m_drawnSnapshot || m_exporting)
        return;
    // The figures on screen are the ones the page drew.
    const LedgerSnapshot snapshot = *m_drawnSnapshot;
    const FinancialReportScope scope = ReportsPage::scope(m_browsing);
    const FinancialReportKind kind = m_browsing.kind;
    const FinancialComparisonBasis basis = m_browsing.comparisonBasis;
    const QString side = m_browsing.categoryKind;
    const QString locale = m_store.locale();
    const QUuid generation = QUuid::createUuid();
    m_exportGeneration = generation;
    m_exporting = true;
    updateExportButton();

    // The page may close while the task is suspended, so it is held weakly and tested after each
    // wait; the store is a plain pointer and has to outlive the task.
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
            const ReportExportPreparation::Request request{ scope, kind, basis, side, locale };
            const QList<PreparedReportExport> prepared
                = ReportExportPreparation::prepare(snapshot, request);
            if (prepared.isEmpty()) {
                finish();
                co_return;
            }
            for (const PreparedReportExport &each : std::as_const(prepared)) {
                // True only around the wait. If the check throws, the catch below resets it
                // through finish.
                if (self)
                    self->m_exportCheckRunning = true;
                co_await store->validateReportExport(each.authorization, false);
                if (self)
                    self->m_exportCheckRunning = false;
            }
            if (!self)
                co_return;
            // The browse state, locale and books can change during the waits, so each captured
            // input is compared again. The test for a snapshot also covers the dereferences that
            // follow.
            const bool stillAsked = self->m_exportGeneration == generation
                && store->locale() == locale && ReportsPage::scope(self->m_browsing) == scope
                && self->m_browsing.kind == kind && self->m_browsing.comparisonBasis == basis
                && self->m_browsing.categoryKind == side && store->snapshot().has_value();
            if (!stillAsked) {
                finish();
                co_return;
            }
            QStringList contents;
            for (const PreparedReportExport &each : std::as_const(prepared)) {
                // A throw here or in confirm reaches the catch before m_document is filled, so no
                // dialog opens.
                each.authorization.validate(*store->snapshot());
                contents.append(each.content);
            }
            // The check has just read the books: the figures on screen must still be theirs.
            ReportExportPreparation::confirm(prepared, *store->snapshot(), request);
            self->m_document = DividendCSVDocument{ ReportsPage::combinedExportText(contents) };
            self->m_exportFilename = prepared.size() == 1
                ? prepared.first().filename
                : ReportsPage::combinedExportFileName(scope);
            // presentExport returns at once unless this flag is set, and finish runs first so that
            // the button is freed before the dialog opens.
            self->m_exportPresented = true;
            finish();
            self->presentExport();
        } catch (const std::exception &error) {
            // An overtaken run keeps its error to itself but still resets the flags.
            if (self && self->m_exportGeneration == generation)
                store->setErrorMessage(ReportExportCopy::error(error, store->locale()));
            finish();
        }
    };
    runStoreTask(*store, prepare);
}

void FinancialReportsView::presentExport()
{
    if (!m_exportPresented)
        return;
    // A copy, because clearExport may empty m_document while the dialog is up.
    const DividendCSVDocument document = m_document;
    QString proposed = m_exportFilename;
    // "report.csv" is proposed as "report"; the test is case-sensitive, so "report.CSV" stays
    // whole.
    if (proposed.endsWith(QLatin1String(".csv")))
        proposed.chop(4);
    QPointer<FinancialReportsView> self(this);
    const QUuid generation = m_exportGeneration;
    // A change that withdrew the export while the dialog was up leaves the file unwritten.
    const CSVFileExporter guarded([self, generation](QWidget *parent, const QString &title,
                                                     const QString &name, const QString &locale,
                                                     const CSVFileExporter::Answer &answer) {
        return self->m_exporter.choose(
            parent, title, name, locale,
            [self, generation, answer](const std::optional<QString> &chosen) {
                // Judged when the answer arrives, not when the dialog opens.
                const bool withdrawn
                    = !self || !self->m_exportPresented || self->m_exportGeneration != generation;
                return answer(withdrawn ? std::nullopt : chosen);
            });
    });
    m_exportChooser = guarded.save(
        this,
        word(m_browsing.kind == FinancialReportKind::fundMovements
                 ? QStringLiteral("exportCurrencies")
                 : QStringLiteral("exportCurrency")),
        proposed, m_store.locale(), document, [self, generation](CSVFileExporter::Outcome outcome) {
            // A withdrawn export was cleared already, and another may have begun since.
            if (!self || self->m_exportGeneration != generation)
                return;
            // Only a failure is reported; any other outcome just clears the document.
            if (outcome == CSVFileExporter::Outcome::failed) {
                self->m_store.setErrorMessage(
                    ledgerError(std::make_exception_ptr(
                                    FileSystemError(QStringLiteral("cannot write the file"))),
                                self->m_store.locale()));
            }
            self->m_exportPresented = false;
            self->m_document.content.clear();
        });
}
