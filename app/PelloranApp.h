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

    static constexpr int kDefaultWidth = 1160;
    static constexpr int kDefaultHeight = 760;
    static constexpr int kMinimumWidth = 900;
    static constexpr int kMinimumHeight = 640;

private:
    QSettings m_defaults;
    std::unique_ptr<LedgerStore> m_store;
};
