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
    QPointer<LedgerStore> guard(&store);
    return chooseFiles(parent, choice, [guard](const QStringList &paths) {
        if (paths.isEmpty() || write(paths.first()) || !guard)
            return;
        guard->setErrorMessage(L{ guard->locale() }(QStringLiteral("saveFailed")));
    });
}

} // namespace ImportTemplateDownload
