#pragma once

#include <QSettings>
#include <QVariantMap>

#include <memory>

class LedgerStore;
class QMainWindow;

// The application: it chooses the service address, owns the one store of the process and opens
// windows, each showing a root view over that same store.
class PelloranApp
{
public:
    explicit PelloranApp(const QVariantMap &information);
    ~PelloranApp();

    [[nodiscard]] LedgerStore &store() { return *m_store; }

    // A new window at the default size that cannot be made smaller than the minimum; it deletes
    // itself when closed.
    QMainWindow *openWindow();

private:
    QSettings m_defaults;
    std::unique_ptr<LedgerStore> m_store;
};
