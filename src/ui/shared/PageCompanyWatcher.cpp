#include "shared/PageCompanyWatcher.h"

#include "foundation/CompanyChangeWatcher.h"

PageCompanyWatcher::PageCompanyWatcher(LedgerStore &store, std::function<bool()> canView,
                                       QObject *parent)
    : QObject(parent), m_store(store), m_canView(std::move(canView))
{
    watch();
}

void PageCompanyWatcher::watch()
{
    auto *watcher = new CompanyChangeWatcher(m_store, m_canView, this);
    connect(watcher, &CompanyChangeWatcher::lost, this, [this, watcher] {
        // A spent watcher stays silent; the next starts from the snapshot that ended this one.
        watcher->deleteLater();
        watch();
        emit lost();
        emit changed();
    });
    connect(watcher, &CompanyChangeWatcher::stillValid, this, &PageCompanyWatcher::changed);
}
