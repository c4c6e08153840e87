/*
 * Runs one export from the store's file to the file the user chooses: fetch, check that it still
 * applies, hold, read, present, save, release. The fetch and the dialog both take time, so each
 * step that follows one of them checks again that the object is still there. The store's file and
 * the presented flag are the shared state, and every way out lets go of the file.
 */
#include "shared/BookCSVExport.h"

#include "foundation/FileChooser.h"
#include "foundation/LedgerError.h"
#include "foundation/LedgerTask.h"
#include "store/FileSystemError.h"
#include "store/LedgerStore.h"

#include <QFile>
#include <QPointer>
#include <QWidget>

#include <utility>

BookCSVExport::BookCSVExport(LedgerStore &store, QWidget *page)
    : QObject(page), m_store(store), m_page(page)
{
}

BookCSVExport::~BookCSVExport()
{
    // The dialog goes with the page unanswered; the file must not stay behind.
    release();
}

void BookCSVExport::drop()
{
    m_presented = false;
    m_document = DividendCSVDocument{};
    if (m_open)
        m_open->withdraw();
    // Withdrawing the dialog leaves the save callback unheard, so the file it would have released
    // is released here.
    release();
}

void BookCSVExport::hold(const QString &path)
{
    // Replacing the path without this would lose track of the earlier file and leave it on disk.
    release();
    m_file = path;
}

void BookCSVExport::release()
{
    // The field is emptied before the store is called, so a release that follows, such as the
    // destructor's after `drop`, finds nothing to discard.
    if (m_file)
        m_store.discardExportFile(*std::exchange(m_file, std::nullopt));
}

void BookCSVExport::setPresented(bool presented)
{
    m_presented = presented;
    emit presentationChanged();
}

void BookCSVExport::start(Request request)
{
    const QString locale = m_store.locale();
    QPointer<BookCSVExport> self(this);
    LedgerStore *store = &m_store;
    ledgerTask(
        [self, store, request]() -> QCoro::Task<> {
            const QString path = co_await request.fetch();
            if (!self || !request.stillApplies()) {
                // Written for a page that went or an export that no longer applies: nobody sees
                // it.
                store->discardExportFile(path);
                co_return;
            }
            // Held before it is opened, so the file is already tracked if reading fails.
            self->hold(path);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                self->release();
                throw FileSystemError(QStringLiteral("cannot read ") + path);
            }
            self->m_document = DividendCSVDocument::fromBytes(file.readAll());
            // Announced before saving: a chooser that answers at once runs the callback inside
            // `save`, and its `setPresented(false)` must come last.
            self->setPresented(true);
            // A change that withdrew the export while the dialog was up leaves the file unwritten.
            const CSVFileExporter guarded(
                [self, request](QWidget *parent, const QString &title, const QString &proposed,
                                const QString &locale, const CSVFileExporter::Answer &answer) {
                    return self->m_exporter.choose(
                        parent, title, proposed, locale,
                        [self, request, answer](const std::optional<QString> &chosen) {
                            // `self` is tested first because the later terms read its members.
                            const bool withdrawn = !self || !request.stillApplies()
                                || (request.onlyWhilePresented && !self->m_presented);
                            return answer(withdrawn ? std::nullopt : chosen);
                        });
                });
            // Read again, since the language may have changed during the fetch.
            const QString locale = store->locale();
            self->m_open = guarded.save(
                self->m_page, request.words(QStringLiteral("export"), locale), request.fileName,
                locale, self->m_document, [self, store, locale](CSVFileExporter::Outcome outcome) {
                    if (!self)
                        return;
                    // The dialog has closed: its file has served.
                    self->release();
                    self->setPresented(false);
                    if (outcome == CSVFileExporter::Outcome::failed)
                        store->setErrorMessage(
                            ledgerError(std::make_exception_ptr(FileSystemError(
                                            QStringLiteral("cannot write the chosen file"))),
                                        locale));
                });
        },
        [store](const QString &message) { store->setErrorMessage(message); },
        [locale](const std::exception_ptr &error) { return ledgerError(error, locale); });
}
