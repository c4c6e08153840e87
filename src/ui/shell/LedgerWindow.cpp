#include "shell/LedgerWindow.h"

#include "foundation/L.h"
#include "foundation/LedgerSheet.h"
#include "shell/RootView.h"
#include "store/LedgerStore.h"

#include <QCloseEvent>

LedgerWindow::LedgerWindow(LedgerStore &store, QSettings &defaults, QWidget *parent)
    : QMainWindow(parent), m_root(new RootView(store, defaults, this))
{
    setObjectName(QStringLiteral("ledgerWindow"));
    setWindowTitle(L{ store.locale() }(QStringLiteral("app")));
    m_root->setMinimumSize(kMinimumSize);
    setCentralWidget(m_root);
    resize(kDefaultSize);
}

void LedgerWindow::closeEvent(QCloseEvent *event)
{
    for (LedgerSheet *sheet : findChildren<LedgerSheet *>()) {
        if (sheet->isVisible() && sheet->holdsUnsavedWork()) {
            // The sheet's own question decides; the window stays meanwhile.
            event->ignore();
            sheet->raise();
            sheet->askToClose();
            return;
        }
    }
    QMainWindow::closeEvent(event);
}
