#include "settings/ImportTemplateDownload.h"

#include "csv/LedgerImportCSV.h"
#include "foundation/L.h"
#include "foundation/ShellCopy.h"
#include "shared/DividendCSVDocument.h"
#include "store/LedgerStore.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStandardPaths>

namespace ImportTemplateDownload {

QString proposedFileName()
{
    return QStringLiteral("Brinvale-ledger-import-template-中英.csv");
}

bool write(const QString &path)
{
    return DividendCSVDocument{ LedgerImportCSV::templateText() }.writeTo(path);
}

QFileDialog *offer(LedgerStore &store, QWidget *parent)
{
    const QString locale = store.locale();
    auto *dialog = new QFileDialog(parent);
    dialog->setObjectName(QStringLiteral("importTemplateDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setWindowTitle(ShellCopy::text(QStringLiteral("downloadImportTemplate"), locale));
    dialog->setNameFilter(QStringLiteral("CSV (*.csv)"));
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog->setDirectory(folder.isEmpty() ? QDir::homePath() : folder);
    dialog->selectFile(proposedFileName());
    QPointer<LedgerStore> guard(&store);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [guard](const QString &path) {
        if (path.isEmpty() || write(path) || !guard)
            return;
        guard->setErrorMessage(L{ guard->locale() }(QStringLiteral("saveFailed")));
    });
    dialog->open();
    return dialog;
}

} // namespace ImportTemplateDownload
