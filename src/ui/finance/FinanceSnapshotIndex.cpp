#include "finance/FinanceSnapshotIndex.h"

#include <algorithm>

FinanceSnapshotIndex::FinanceSnapshotIndex(const LedgerSnapshot &snapshot) : m_snapshot(snapshot)
{
    static const QString view = QStringLiteral("view");
    const Member &member = m_snapshot.currentMember;
    for (const Account &account : m_snapshot.accounts) {
        if (!member.can(view, account.id))
            continue;
        m_viewable.append(&account);
        if (!m_viewableByID.contains(account.id))
            m_viewableByID.insert(account.id, &account);
    }

    const auto visibleLeg = [this](const LedgerLeg &leg) {
        const Account *account = m_viewableByID.value(leg.accountID);
        return account && account->currencies.contains(leg.currency);
    };
    m_visibleByID.reserve(m_snapshot.transactions.size());
    for (const LedgerTransaction &record : m_snapshot.transactions) {
        if (!std::any_of(record.legs.cbegin(), record.legs.cend(), visibleLeg))
            continue;
        auto it = m_visibleByID.find(record.id);
        if (it != m_visibleByID.end()) {
            m_hasDuplicateIDs = true;
            *it = &record;
        } else {
            m_visibleByID.insert(record.id, &record);
        }
    }

    m_sorted.reserve(size_t(m_visibleByID.size()));
    for (const LedgerTransaction *record : std::as_const(m_visibleByID))
        m_sorted.push_back(record);
    // Ids are unique here, so (day, id) is a total order and the result never depends on the
    // hash's iteration order.
    std::sort(m_sorted.begin(), m_sorted.end(),
              [](const LedgerTransaction *a, const LedgerTransaction *b) {
                  if (a->date != b->date)
                      return a->date < b->date;
                  return a->id < b->id;
              });

    for (int position = 0; position < int(m_sorted.size()); ++position) {
        const LedgerTransaction *record = m_sorted[size_t(position)];
        for (const LedgerLeg &leg : record->legs) {
            if (!m_viewableByID.contains(leg.accountID))
                continue;
            std::vector<int> &positions = m_positionsByAccount[leg.accountID];
            if (positions.empty() || positions.back() != position)
                positions.push_back(position);
        }
    }
}

std::vector<int> FinanceSnapshotIndex::positionsTouching(const QSet<QString> &accountIDs) const
{
    std::vector<int> positions;
    for (const QString &id : accountIDs) {
        const auto it = m_positionsByAccount.constFind(id);
        if (it != m_positionsByAccount.cend())
            positions.insert(positions.end(), it->cbegin(), it->cend());
    }
    if (accountIDs.size() > 1) {
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    }
    return positions;
}
