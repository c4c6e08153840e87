#include "finance/FinanceSnapshotIndex.h"

#include "finance/RecentSnapshotCache.h"

#include <QDate>

#include <algorithm>

std::shared_ptr<const FinanceSnapshotIndex>
FinanceSnapshotIndex::shared(const LedgerSnapshot &snapshot)
{
    static RecentSnapshotCache<FinanceSnapshotIndex> cache;
    return cache.get(
        snapshot, [&snapshot] { return std::make_shared<const FinanceSnapshotIndex>(snapshot); });
}

int FinanceSnapshotIndex::dayKeyOf(const QString &day)
{
    // The same rule as CapitalMath::validDay, without its allocations: the engine asks once per
    // visible record.
    if (day.size() != 10 || day[4] != u'-' || day[7] != u'-')
        return 0;
    int parts[3] = { 0, 0, 0 };
    int part = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        if (i == 4 || i == 7) {
            ++part;
            continue;
        }
        const char16_t c = day[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        parts[part] = parts[part] * 10 + (c - u'0');
    }
    if (parts[0] < 1 || !QDate::isValid(parts[0], parts[1], parts[2]))
        return 0;
    return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

FinanceSnapshotIndex::FinanceSnapshotIndex(const LedgerSnapshot &snapshot) : m_snapshot(snapshot)
{
    static const QString view = QStringLiteral("view");
    const Member &member = m_snapshot.currentMember;
    for (const Account &account : m_snapshot.accounts) {
        if (!member.can(view, account.id))
            continue;
        m_viewable.append(&account);
        if (!m_viewableByID.contains(account.id)) {
            m_viewableByID.insert(account.id, &account);
            m_ordinalByID.insert(account.id, int(m_ordinalByID.size()));
        }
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

    struct Keyed
    {
        int day;
        const LedgerTransaction *record;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(m_visibleByID.size()));
    for (const LedgerTransaction *record : std::as_const(m_visibleByID))
        keyed.push_back({ dayKeyOf(record->date), record });
    // Ids are unique here, so (day, id) is a total order and the result never depends on the
    // hash's iteration order. Valid days order as their texts, so their keys stand in for the
    // texts; an invalid day is compared as text.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.day != 0 && b.day != 0) {
            if (a.day != b.day)
                return a.day < b.day;
        } else if (a.record->date != b.record->date) {
            return a.record->date < b.record->date;
        }
        return a.record->id < b.record->id;
    });
    m_sorted.reserve(keyed.size());
    m_dayKeys.reserve(keyed.size());
    for (const Keyed &entry : keyed) {
        m_sorted.push_back(entry.record);
        m_dayKeys.push_back(entry.day);
    }

    m_legOffsets.reserve(m_sorted.size() + 1);
    for (int position = 0; position < int(m_sorted.size()); ++position) {
        const LedgerTransaction *record = m_sorted[size_t(position)];
        m_legOffsets.push_back(int(m_legOrdinals.size()));
        for (const LedgerLeg &leg : record->legs)
            m_legOrdinals.push_back(m_ordinalByID.value(leg.accountID, -1));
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

std::shared_ptr<const FinanceBalancePrefix>
FinanceSnapshotIndex::balancePrefix(const FinanceBalancePrefix::Key &key) const
{
    const QMutexLocker locker(&m_prefixLock);
    for (const auto &[kept, prefix] : m_prefixes) {
        if (kept == key)
            return prefix;
    }
    return nullptr;
}

void FinanceSnapshotIndex::keepBalancePrefix(
    FinanceBalancePrefix::Key key, std::shared_ptr<const FinanceBalancePrefix> prefix) const
{
    // A page asks for a handful of scopes and periods; a long browse starts over rather than
    // holding every period it passed.
    constexpr size_t kept = 32;
    const QMutexLocker locker(&m_prefixLock);
    if (m_prefixes.size() >= kept)
        m_prefixes.clear();
    m_prefixes.emplace_back(std::move(key), std::move(prefix));
}
