#pragma once

#include <QObject>

#include <functional>

class LedgerStore;

// What CompanyChangeWatcher is to a sheet, this is to a page: a page outlives the company and
// member it first showed, so after every loss it watches on from the snapshot that caused it.
// Every snapshot change is said once, as `changed`; when the company or the current member is
// another one, or `canView` turned from true to false, `lost` comes first, so the page clears
// what it presents before it redraws.
class PageCompanyWatcher : public QObject
{
    Q_OBJECT

public:
    PageCompanyWatcher(LedgerStore &store, std::function<bool()> canView,
                       QObject *parent = nullptr);

signals:
    void lost();
    void changed();

private:
    void watch();

    LedgerStore &m_store;
    std::function<bool()> m_canView;
};
