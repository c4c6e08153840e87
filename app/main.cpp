// brinvale: the desktop bookkeeping client.
#include "AppInformation.h"
#include "PelloranApp.h"

#include "foundation/LedgerStyle.h"
#include "shell/WorkspaceSheets.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // Both names must be set before PelloranApp is built, because its default-constructed
    // QSettings takes its storage location from them.
    QApplication::setOrganizationName(QStringLiteral("Brinvale"));
    QApplication::setApplicationName(QStringLiteral("Brinvale"));
    QApplication::setStyle(new LedgerStyle);
    WorkspaceSheets::registerFactories();

    // Declared after the QApplication, so it is destroyed first.
    PelloranApp app(appInformation());
    app.openWindow();
    return QApplication::exec();
}
