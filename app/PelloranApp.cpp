#include "PelloranApp.h"

#include "foundation/L.h"
#include "service/ServiceAddress.h"
#include "shell/RootView.h"
#include "store/LedgerStore.h"

#include <QMainWindow>

PelloranApp::PelloranApp(const QVariantMap &information)
    : m_store(std::make_unique<LedgerStore>(
        ServiceAddress::choose(information.value(ServiceAddress::kInformationKey)), m_defaults))
{
}

PelloranApp::~PelloranApp() = default;

QMainWindow *PelloranApp::openWindow()
{
    auto *window = new QMainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(L{ m_store->locale() }(QStringLiteral("app")));
    auto *root = new RootView(*m_store, m_defaults, window);
    root->setMinimumSize(kMinimumWidth, kMinimumHeight);
    window->setCentralWidget(root);
    window->resize(kDefaultWidth, kDefaultHeight);
    window->show();
    return window;
}
