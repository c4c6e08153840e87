/*
 * Compares a changed snapshot with the company and member ids taken at construction, and the view
 * right with its value at the previous change. A missing snapshot gives no id, so one that arrives
 * or goes away later also counts as a mismatch. The first mismatch ends the watching.
 */
#include "foundation/CompanyChangeWatcher.h"

#include "store/LedgerStore.h"

namespace {

std::optional<QString> companyOf(const LedgerStore &store)
{
    const auto &snapshot = store.snapshot();
    return snapshot ? std::optional<QString>(snapshot->company.id) : std::nullopt;
}

std::optional<QString> memberOf(const LedgerStore &store)
{
    const auto &snapshot = store.snapshot();
    return snapshot ? std::optional<QString>(snapshot->currentMember.id) : std::nullopt;
}

} // namespace

CompanyChangeWatcher::CompanyChangeWatcher(LedgerStore &store, std::function<bool()> canView,
                                           QObject *parent)
    : QObject(parent), m_store(store), m_canView(std::move(canView)),
      m_companyID(companyOf(store)), m_memberID(memberOf(store)),
      m_couldView(m_canView ? m_canView() : true)
{
    connect(&store, &LedgerStore::snapshotChanged, this, &CompanyChangeWatcher::onSnapshotChanged);
}

void CompanyChangeWatcher::onSnapshotChanged()
{
    if (m_lost)
        return;
    const bool canView = m_canView ? m_canView() : true;
    // Only a right lost while watching counts: a sheet opened without it shows its restriction.
    const bool lostView = m_couldView && !canView;
    // Carried from change to change: a right that reads false, true, then false is lost at the
    // third reading.
    m_couldView = canView;
    if (companyOf(m_store) != m_companyID || memberOf(m_store) != m_memberID || lostView) {
        // Set before the signal, so a snapshot change caused by a slot finds the watcher already
        // silent.
        m_lost = true;
        emit lost();
        return;
    }
    emit stillValid();
}
