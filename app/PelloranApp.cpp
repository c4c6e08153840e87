/*
 * Chooses the service address from the information record, builds the one store on it and the
 * saved settings, and opens windows that share that store.
 */
#include "PelloranApp.h"

#include "service/ServiceAddress.h"
#include "shell/LedgerWindow.h"
#include "store/LedgerStore.h"

PelloranApp::PelloranApp(const QVariantMap &information)
    : m_store(std::make_unique<LedgerStore>(
        ServiceAddress::choose(information.value(ServiceAddress::kInformationKey)), m_defaults))
{
    LedgerStore::removeLegacyReceiptCache();
}

// Defined here, where LedgerStore is a complete type: the header only forward-declares it, and the
// unique_ptr needs the whole type to delete it.
PelloranApp::~PelloranApp() = default;

QMainWindow *PelloranApp::openWindow()
{
    auto *window = new LedgerWindow(*m_store, m_defaults);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}
