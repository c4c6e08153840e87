#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class LedgerStore;

// Watches the store for a sheet or page that shows one company's records to one member. When the
// snapshot's company or current member is no longer the one it started with, or `canView` (the
// right the sheet needs) turns from true to false, it says `lost` once and then stays silent:
// the sheet closes. Any other snapshot change is `stillValid`, for the sheet to redraw.
class CompanyChangeWatcher : public QObject
{
    Q_OBJECT

public:
    CompanyChangeWatcher(LedgerStore &store, std::function<bool()> canView,
                         QObject *parent = nullptr);

    // Whether `lost` was said.
    [[nodiscard]] bool isLost() const { return m_lost; }

signals:
    void lost();
    void stillValid();

private:
    void onSnapshotChanged();

    LedgerStore &m_store;
    std::function<bool()> m_canView;
    std::optional<QString> m_companyID;
    std::optional<QString> m_memberID;
    bool m_couldView = false;
    bool m_lost = false;
};
