#include "finance/FinanceSnapshotIndex.h"

#include "finance/RecentSnapshotCache.h"
#include "model/SharedTextMemo.h"

#include <QDate>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

// Sorts entries with a day key (yyyymmdd, 0 for no valid day) by `before`, which orders by day
// first. A ledger spans a few hundred days, so the entries are first placed day by day (one
// counting pass) and each day is sorted alone: far fewer comparisons than one sort of them all.
// Entries without a valid day, or days spread too wide for a table, take the one sort.
template <class Entry, class Before> void sortByDay(std::vector<Entry> &entries, Before before)
{
    if (entries.empty())
        return;
    const auto [low, high]
        = std::minmax_element(entries.cbegin(), entries.cend(),
                              [](const Entry &a, const Entry &b) { return a.day < b.day; });
    constexpr int kWidestSpan = 1 << 18; // yyyymmdd keys of about a quarter century
    if (low->day == 0 || high->day - low->day >= kWidestSpan) {
        std::sort(entries.begin(), entries.end(), before);
        return;
    }
    const int first = low->day;
    std::vector<int> starts(size_t(high->day - first) + 2, 0);
    for (const Entry &entry : entries)
        ++starts[size_t(entry.day - first) + 1];
    for (size_t day = 1; day < starts.size(); ++day)
        starts[day] += starts[day - 1];
    std::vector<Entry> placed(entries.size());
    std::vector<int> next(starts.cbegin(), starts.cend() - 1);
    for (const Entry &entry : entries)
        placed[size_t(next[size_t(entry.day - first)]++)] = entry;
    for (size_t day = 0; day + 1 < starts.size(); ++day) {
        if (starts[day + 1] - starts[day] > 1)
            std::sort(placed.begin() + starts[day], placed.begin() + starts[day + 1], before);
    }
    entries = std::move(placed);
}

// Finds the visible records whose id a later visible record repeats, without a map of every id
// (most snapshots repeat none, and most reports then look no record up by id): an open-addressing
// table of id hashes and snapshot positions, whose texts are compared only when hashes meet.
class VisibleIDs
{
public:
    explicit VisibleIDs(qsizetype records)
    {
        size_t size = 16;
        while (size < size_t(records) * 2)
            size *= 2;
        m_slots.assign(size, Slot{});
        m_mask = size - 1;
    }

    static size_t hashOf(const QString &id) { return qHash(id, size_t(0x2545F4914F6CDD1Dull)); }

    // `at` is a position in `records`, given in ascending order; `hash` is hashOf() its id.
    void add(const QList<LedgerTransaction> &records, int at, size_t hash)
    {
        const QString &id = records[at].id;
        for (size_t slot = hash & m_mask;; slot = (slot + 1) & m_mask) {
            Slot &entry = m_slots[slot];
            if (entry.position < 0) {
                entry = { quint32(hash >> 32), at };
                return;
            }
            if (entry.hash == quint32(hash >> 32) && records[entry.position].id == id) {
                if (m_stale.empty())
                    m_stale.resize(size_t(records.size()), false);
                m_stale[size_t(entry.position)] = true;
                entry.position = at;
                return;
            }
        }
    }

    [[nodiscard]] bool hasStale() const { return !m_stale.empty(); }
    [[nodiscard]] bool isStale(int at) const { return m_stale[size_t(at)]; }

private:
    // Eight bytes a slot keep the table of a large snapshot in the heap's reused memory rather
    // than in a mapping of its own that is faulted in afresh for every index.
    struct Slot
    {
        quint32 hash = 0; // the high bits of the id's hash (the low ones choose the slot)
        int position = -1;
    };
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    std::vector<bool> m_stale; // by snapshot position; empty while no id repeats
};

// Runs `work(begin, end)` over [0, count) in slices side by side, on this thread and the pool;
// a small count is one slice on this thread. Slices are contiguous and in order.
template <class Work> void inSlices(qsizetype count, Work work)
{
    constexpr qsizetype kSmallest = 16384;
    const qsizetype threads = std::max(1, QThread::idealThreadCount());
    const qsizetype slices = std::clamp<qsizetype>(count / kSmallest, 1, threads);
    if (slices == 1) {
        work(qsizetype(0), count);
        return;
    }
    std::vector<qsizetype> starts(static_cast<size_t>(slices));
    for (qsizetype slice = 0; slice < slices; ++slice)
        starts[size_t(slice)] = count * slice / slices;
    QtConcurrent::blockingMap(starts, [&](qsizetype begin) {
        const auto next = std::upper_bound(starts.cbegin(), starts.cend(), begin);
        work(begin, next == starts.cend() ? count : *next);
    });
}

} // namespace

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
    std::vector<const Account *> accountOf; // the first viewable account of each number
    for (const Account &account : m_snapshot.accounts) {
        if (!member.can(view, account.id))
            continue;
        m_viewable.append(&account);
        if (!m_viewableByID.contains(account.id)) {
            m_viewableByID.insert(account.id, &account);
            m_ordinalByID.insert(account.id, int(m_ordinalByID.size()));
            accountOf.push_back(&account);
        }
    }

    // Each leg's account is looked up once, here; everything after reads the numbers. Reading
    // every record's legs, id and day is most of what preparing costs (each lies somewhere of
    // its own in memory), so slices of the list are read side by side, and only what depends on
    // the order (which of two records with one id stays) is done after, in snapshot order.
    const QList<LedgerTransaction> &records = m_snapshot.transactions;
    const LedgerTransaction *first = records.constData();
    const qsizetype count = records.size();
    std::vector<int> legStart(size_t(count) + 1); // by snapshot position, into ordinals
    std::vector<unsigned char> visibleAt(static_cast<size_t>(count));
    std::vector<size_t> idHash(static_cast<size_t>(count));
    std::vector<int> dayAt(static_cast<size_t>(count));
    // Each slice numbers its own legs; they are put in one list, in snapshot order, after.
    std::mutex slicesLock;
    std::vector<std::pair<qsizetype, std::vector<int>>> sliceOrdinals;
    inSlices(count, [&](qsizetype begin, qsizetype end) {
        std::vector<int> numbered;
        numbered.reserve(size_t(end - begin) * 2);
        // Legs share their account ids (a decoded snapshot shares equal short strings), so each
        // distinct id is hashed once per slice; the records ahead are asked for early, so their
        // cold loads overlap instead of following one another.
        SharedTextMemo<int> ordinalOf;
        constexpr qsizetype kLookahead = 12;
        for (qsizetype at = begin; at < end; ++at) {
            if (at + kLookahead < end) {
                const LedgerTransaction &ahead = records[at + kLookahead];
                __builtin_prefetch(ahead.legs.constData());
                __builtin_prefetch(ahead.id.constData());
                __builtin_prefetch(ahead.date.constData());
            }
            const LedgerTransaction &record = records[at];
            bool visible = false;
            for (const LedgerLeg &leg : record.legs) {
                const int ordinal = ordinalOf.get(leg.accountID, [this](const QString &id) {
                    return m_ordinalByID.value(id, -1);
                });
                numbered.push_back(ordinal);
                visible = visible
                    || (ordinal >= 0
                        && accountOf[size_t(ordinal)]->currencies.contains(leg.currency));
            }
            legStart[size_t(at) + 1] = int(record.legs.size());
            if (!visible)
                continue;
            visibleAt[size_t(at)] = 1;
            idHash[size_t(at)] = VisibleIDs::hashOf(record.id);
            dayAt[size_t(at)] = dayKeyOf(record.date);
        }
        const std::lock_guard<std::mutex> locker(slicesLock);
        sliceOrdinals.emplace_back(begin, std::move(numbered));
    });
    for (qsizetype at = 0; at < count; ++at)
        legStart[size_t(at) + 1] += legStart[size_t(at)];
    std::vector<int> ordinals(static_cast<size_t>(legStart.back()));
    for (const auto &[begin, numbered] : sliceOrdinals)
        std::copy(numbered.cbegin(), numbered.cend(), ordinals.begin() + legStart[size_t(begin)]);
    std::vector<int> visiblePositions; // in snapshot order; with repeated ids, some stale
    visiblePositions.reserve(size_t(count));
    VisibleIDs ids(count);
    for (qsizetype at = 0; at < count; ++at) {
        if (!visibleAt[size_t(at)])
            continue;
        visiblePositions.push_back(int(at));
        ids.add(records, int(at), idHash[size_t(at)]);
    }

    // Of two records with one id the later one stays.
    m_hasDuplicateIDs = ids.hasStale();
    if (m_hasDuplicateIDs)
        std::erase_if(visiblePositions, [&](int at) { return ids.isStale(at); });

    // Ids share their first characters ("txn_..."); the next four, packed into a number, order
    // most records of one day without reading their ids again while sorting.
    qsizetype common = -1;
    if (!visiblePositions.empty()) {
        const QString &firstID = records[visiblePositions.front()].id;
        std::atomic<qsizetype> shortest = firstID.size();
        inSlices(qsizetype(visiblePositions.size()), [&](qsizetype begin, qsizetype end) {
            qsizetype sliceSame = firstID.size();
            for (qsizetype i = begin; i < end; ++i) {
                const QString &id = records[visiblePositions[size_t(i)]].id;
                qsizetype same = 0;
                const qsizetype most = std::min(sliceSame, id.size());
                while (same < most && id[same] == firstID[same])
                    ++same;
                sliceSame = same;
            }
            qsizetype known = shortest.load();
            while (sliceSame < known && !shortest.compare_exchange_weak(known, sliceSame)) { }
        });
        common = shortest.load();
    }
    const auto idKey = [common](const QString &id) {
        quint64 key = 0;
        for (qsizetype i = common; i < common + 4; ++i)
            key = (key << 16) | (i < id.size() ? id[i].unicode() : 0);
        return key;
    };

    struct Keyed
    {
        int day;
        quint64 id; // ordered as the ids' texts, where they differ
        const LedgerTransaction *record;
    };
    std::vector<Keyed> keyed(visiblePositions.size());
    inSlices(qsizetype(visiblePositions.size()), [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            const int at = visiblePositions[size_t(i)];
            const LedgerTransaction &record = records[at];
            keyed[size_t(i)] = { dayAt[size_t(at)], idKey(record.id), &record };
        }
    });
    // Ids are unique here, so (day, id) is a total order and the result never depends on the
    // order the records came in. Valid days order as their texts, so their keys stand in for
    // the texts; an invalid day is compared as text.
    const auto before = [](const Keyed &a, const Keyed &b) {
        if (a.day != 0 && b.day != 0) {
            if (a.day != b.day)
                return a.day < b.day;
        } else if (a.record->date != b.record->date) {
            return a.record->date < b.record->date;
        }
        if (a.id != b.id)
            return a.id < b.id;
        return a.record->id < b.record->id;
    };
    sortByDay(keyed, before);
    m_sorted.reserve(keyed.size());
    m_dayKeys.reserve(keyed.size());
    for (const Keyed &entry : keyed) {
        m_sorted.push_back(entry.record);
        m_dayKeys.push_back(entry.day);
    }

    m_visibleByID = LedgerTransactionIndex(m_sorted);

    m_positionsByAccount.resize(accountOf.size());
    m_legOffsets.reserve(m_sorted.size() + 1);
    m_legOrdinals.reserve(ordinals.size());
    for (int position = 0; position < int(m_sorted.size()); ++position) {
        const size_t at = size_t(m_sorted[size_t(position)] - first);
        m_legOffsets.push_back(int(m_legOrdinals.size()));
        for (int leg = legStart[at]; leg < legStart[at + 1]; ++leg) {
            const int ordinal = ordinals[size_t(leg)];
            m_legOrdinals.push_back(ordinal);
            if (ordinal < 0)
                continue;
            std::vector<int> &positions = m_positionsByAccount[size_t(ordinal)];
            if (positions.empty() || positions.back() != position)
                positions.push_back(position);
        }
    }
}

std::shared_ptr<const std::vector<int>>
FinanceSnapshotIndex::positionsTouching(const std::vector<const Account *> &scope) const
{
    std::vector<bool> key(scope.size());
    for (size_t ordinal = 0; ordinal < scope.size(); ++ordinal)
        key[ordinal] = scope[ordinal] != nullptr;
    {
        const QMutexLocker locker(&m_prefixLock);
        for (const auto &[kept, positions] : m_touching) {
            if (kept == key)
                return positions;
        }
    }
    auto positions = std::make_shared<std::vector<int>>();
    int accounts = 0;
    for (size_t ordinal = 0; ordinal < key.size() && ordinal < m_positionsByAccount.size();
         ++ordinal) {
        if (!key[ordinal])
            continue;
        const std::vector<int> &touching = m_positionsByAccount[ordinal];
        positions->insert(positions->end(), touching.cbegin(), touching.cend());
        ++accounts;
    }
    if (accounts > 1) {
        std::sort(positions->begin(), positions->end());
        positions->erase(std::unique(positions->begin(), positions->end()), positions->end());
    }
    // As with the prefixes, a long browse starts over rather than holding every scope it passed.
    constexpr size_t kept = 32;
    const QMutexLocker locker(&m_prefixLock);
    if (m_touching.size() >= kept)
        m_touching.clear();
    m_touching.emplace_back(std::move(key), positions);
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
