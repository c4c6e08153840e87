#include "shared/BookCSVExport.h"

#include "foundation/LedgerError.h"
#include "foundation/LedgerTask.h"
#include "store/FileSystemError.h"
#include "store/LedgerStore.h"

#include <QFile>
#include <QPointer>
#include <QWidget>

BookCSVExport::BookCSVExport(LedgerStore &store, QWidget *page)
    : QObject(page), m_store(store), m_page(page)
{
}

void BookCSVExport::drop()
{
    m_presented = false;
    dropDocument();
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
            if (!self || !request.stillApplies())
                co_return;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw FileSystemError(QStringLiteral("cannot read ") + path);
            self->m_document = DividendCSVDocument::fromBytes(file.readAll());
            self->setPresented(true);
            CSVFileExporter guarded([self,
                                     request](QWidget *parent, const QString &title,
                                              const QString &proposed) -> std::optional<QString> {
                if (!self)
                    return std::nullopt;
                std::optional<QString> chosen = self->m_exporter.choose(parent, title, proposed);
                if (!self || !request.stillApplies()
                    || (request.onlyWhilePresented && !self->m_presented))
                    return std::nullopt;
                return chosen;
            });
            const CSVFileExporter::Outcome outcome = guarded.save(
                self->m_page, request.words(QStringLiteral("export"), store->locale()),
                request.fileName, self->m_document);
            if (!self)
                co_return;
            self->setPresented(false);
            if (outcome == CSVFileExporter::Outcome::failed)
                throw FileSystemError(QStringLiteral("cannot write the chosen file"));
        },
        [store](const QString &message) { store->setErrorMessage(message); },
        [locale](const std::exception_ptr &error) { return ledgerError(error, locale); });
}
