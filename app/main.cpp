// brinvale: the desktop bookkeeping client.
#include "AppInformation.h"
#include "PelloranApp.h"

#include "foundation/ApplicationStartup.h"
#include "shell/WorkspaceSheets.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brinvale"));
    QApplication::setApplicationName(QStringLiteral("Brinvale"));
    ApplicationStartup::apply(application);
    WorkspaceSheets::registerFactories();

    PelloranApp app(appInformation());
    app.openWindow();
    return QApplication::exec();
}
