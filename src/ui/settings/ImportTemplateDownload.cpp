/*
 * Offers a CSV import template through a save dialog and writes it to the path that comes back.
 * offer() only sets up the dialog; the writing happens in its callback, which reports success as a
 * bool.
 */
#include "settings/ImportTemplateDownload.h"

#include "csv/LedgerImportCSV.h"
#include "foundation/FileChooser.h"
#include "foundation/L.h"
#include "foundation/ShellCopy.h"
#include "shared/DividendCSVDocument.h"
#include "store/LedgerStore.h"

#include <QPointer>

namespace ImportTemplateDownload {

QString proposedFileName()
{
    return QStringLiteral("Brinvale-ledger-import-template-中英.csv");
}

bool write(const QString &path)
{
    return DividendCSVDocument{ LedgerImportCSV::templateText() }.writeTo(path);
}

FileChooser *offer(LedgerStore &store, QWidget *parent)
{
    FileChoice choice;
    choice.objectName = QStringLiteral("importTemplateDialog");
    choice.title = ShellCopy::text(QStringLiteral("downloadImportTemplate"), store.locale());
    choice.proposedName = proposedFileName();
    choice.contentType = QStringLiteral("text/csv");
    choice.locale = store.locale();
    // The callback may run after the store is gone; the guard is then null and a failure goes
    // unreported instead of touching a dead object.
    QPointer<LedgerStore> guard(&store);
    return chooseAndSave(parent, choice, [guard](const QString &path) {
        // An empty path ends here without a write or an error message.
        if (path.isEmpty())
            return false;
        if (write(path))
            return true;
        if (guard)
            guard->setErrorMessage(L{ guard->locale() }(QStringLiteral("saveFailed")));
        return false;
    });
}

} // namespace ImportTemplateDownload
