#include "shell/LedgerWindow.h"

#include "foundation/L.h"
#include "shell/RootView.h"
#include "store/LedgerStore.h"

LedgerWindow::LedgerWindow(LedgerStore &store, QSettings &defaults, QWidget *parent)
    : QMainWindow(parent), m_root(new RootView(store, defaults, this))
{
    setObjectName(QStringLiteral("ledgerWindow"));
    setWindowTitle(L{ store.locale() }(QStringLiteral("app")));
    m_root->setMinimumSize(kMinimumSize);
    setCentralWidget(m_root);
    resize(kDefaultSize);
}
