#pragma once

#include "shared/CSVFileExporter.h"
#include "shared/DividendCSVDocument.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class FileChooser;
class LedgerStore;
class QWidget;

// The CSV export of a book from its page: the store writes the file, the page holds its rows as
// the document while the save dialog is up, and the rows are saved under the page's file name.
// The page withdraws the dialog when the export no longer belongs on it (`drop`); the rights are
// asked again once the dialog returns all the same, so a file chosen after they were withdrawn
// is not written. The store's private file is kept only while the dialog is up for it: however
// the dialog goes (an answer, a drop, the page going), the store removes the file.
class BookCSVExport : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        // The store's export; gives the path of the file it wrote.
        std::function<QCoro::Task<QString>()> fetch;
        // Whether the export still belongs on the page: same company and member, rights held.
        std::function<bool()> stillApplies;
        // The word table whose "export" titles the dialog.
        QString (*words)(const QString &key, const QString &locale) = nullptr;
        // Proposed without extension ("capital" proposes "capital.csv").
        QString fileName;
        // Whether a file chosen after the page dropped the export is left unwritten too.
        bool onlyWhilePresented = false;
    };

    // `page` parents the dialog and owns the export.
    BookCSVExport(LedgerStore &store, QWidget *page);
    ~BookCSVExport() override;

    // Tests and the gallery save without a dialog.
    void setExporter(CSVFileExporter exporter) { m_exporter = std::move(exporter); }
    [[nodiscard]] const DividendCSVDocument &document() const { return m_document; }
    // Whether the save dialog is up for the page.
    [[nodiscard]] bool presented() const { return m_presented; }

    void start(Request request);
    // Forgets the document, closes the save dialog unanswered (nothing is written) and stops
    // counting it as presented. It does not say `presentationChanged`: the page that drops
    // reports once it is done.
    void drop();

signals:
    void presentationChanged();

private:
    void setPresented(bool presented);
    // Keeps the store's file `path` for the dialog about to open, letting go of any earlier one.
    void hold(const QString &path);
    void release();

    LedgerStore &m_store;
    QWidget *m_page;
    CSVFileExporter m_exporter;
    DividendCSVDocument m_document;
    bool m_presented = false;
    QPointer<FileChooser> m_open; // the save dialog while it is up
    std::optional<QString> m_file; // the store's file while the dialog is up for it
};
