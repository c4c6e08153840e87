#include "visibility/OverviewVisibleSnapshot.h"

#include "model/AccountGrant.h"
#include "model/SharedTextMemo.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Account id -> the currencies of that account the member sees.
using VisibleCurrencies = QHash<QString, QList<QString>>;

// The pass over the records is bound by memory, not by work: each record's legs and id live in
// blocks of their own. Asking for those of a record some way ahead lets the loads overlap
// instead of waiting for one after the other.
constexpr qsizetype kCutLookahead = 12;

void prefetchCutRecord(const QList<LedgerTransaction> &records, qsizetype position)
{
    if (position >= records.size())
        return;
    const LedgerTransaction &ahead = records[position];
    __builtin_prefetch(ahead.legs.constData());
    __builtin_prefetch(ahead.id.constData());
}

// The first record of the snapshot for each of the ids asked for, found in one pass over the
// records. The ids are held in one array of their hashes: a record whose id is not among them
// (most of them) is told apart by its hash alone. A hash of texts compares its own stored texts
// while it probes, and every id is a block of its own.
class FirstRecordTable
{
public:
    explicit FirstRecordTable(qsizetype ids)
    {
        size_t capacity = 16;
        while (capacity < size_t(ids) * 2)
            capacity *= 2;
        m_mask = capacity - 1;
        m_table.resize(capacity);
    }

    // Asks for the record of `id`, which must outlive the table; gives the slot its record will
    // be found in, the same for an id asked for twice.
    size_t add(const QString &id)
    {
        const size_t hash = qHash(QStringView(id), kSeed);
        size_t slot = hash & m_mask;
        for (; m_table[slot].id; slot = (slot + 1) & m_mask) {
            if (m_table[slot].hash == hash && *m_table[slot].id == id)
                return slot;
        }
        m_table[slot] = { hash, &id, nullptr };
        return slot;
    }

    void find(const QList<LedgerTransaction> &records)
    {
        for (qsizetype position = 0; position < records.size(); ++position) {
            // Hashing reads every record's id, a block of its own: ask for those ahead early.
            if (position + kCutLookahead < records.size())
                __builtin_prefetch(records[position + kCutLookahead].id.constData());
            const LedgerTransaction &record = records[position];
            const size_t hash = qHash(QStringView(record.id), kSeed);
            for (size_t slot = hash & m_mask; m_table[slot].id; slot = (slot + 1) & m_mask) {
                Slot &entry = m_table[slot];
                if (entry.hash != hash || *entry.id != record.id)
                    continue;
                if (!entry.record)
                    entry.record = &record;
                break;
            }
        }
    }

    // The record found for the id of `slot`, if any.
    [[nodiscard]] const LedgerTransaction *record(size_t slot) const
    {
        return m_table[slot].record;
    }
    template <class Found> void forEachFound(Found &&found) const
    {
        for (const Slot &entry : m_table) {
            if (entry.record)
                found(*entry.record);
        }
    }

private:
    struct Slot
    {
        size_t hash = 0;
        const QString *id = nullptr; // null: an empty slot
        const LedgerTransaction *record = nullptr; // the first found so far
    };
    static constexpr size_t kSeed = 0x2545F4914F6CDD1Dull;
    size_t m_mask = 0;
    std::vector<Slot> m_table;
};

bool isOverseer(const Member &member)
{
    return member.canViewCompany() || member.canManage();
}

// Which legs the member sees: the leg's account may be viewed and lists the leg's currency.
// A cut asks this of every leg of every record; the legs of a decoded snapshot share their
// account ids and currency codes, so each distinct id and code is looked up once and the rest
// is a table read (SharedTextMemo).
class LegVisibility
{
public:
    // With `firstWins`, an id listed twice keeps its first account, as the single-record cut
    // reads it; otherwise the last.
    LegVisibility(const LedgerSnapshot &snapshot, bool firstWins)
    {
        VisibleCurrencies visible;
        visible.reserve(snapshot.accounts.size());
        for (const Account &account : snapshot.accounts) {
            if (!snapshot.currentMember.can(AccountAction::view, account.id))
                continue;
            if (firstWins && visible.contains(account.id))
                continue;
            visible.insert(account.id, account.currencies);
        }
        for (auto it = visible.cbegin(); it != visible.cend(); ++it) {
            m_accountNumbers.insert(it.key(), int(m_accountNumbers.size()));
            for (const QString &code : it.value()) {
                if (!m_codeNumbers.contains(code))
                    m_codeNumbers.insert(code, int(m_codeNumbers.size()));
            }
        }
        m_codeCount = m_codeNumbers.size();
        m_listed.assign(size_t(m_accountNumbers.size() * m_codeCount), false);
        for (auto it = visible.cbegin(); it != visible.cend(); ++it) {
            const qsizetype row = m_accountNumbers.value(it.key()) * m_codeCount;
            for (const QString &code : it.value())
                m_listed[size_t(row + m_codeNumbers.value(code))] = true;
        }
    }

    bool operator()(const LedgerLeg &leg)
    {
        const int account = m_accounts.get(
            leg.accountID, [&](const QString &id) { return m_accountNumbers.value(id, -1); });
        if (account < 0)
            return false;
        const int code = m_codes.get(
            leg.currency, [&](const QString &text) { return m_codeNumbers.value(text, -1); });
        return code >= 0 && m_listed[size_t(account * m_codeCount + code)];
    }

private:
    QHash<QString, int> m_accountNumbers;
    QHash<QString, int> m_codeNumbers;
    qsizetype m_codeCount = 0;
    std::vector<bool> m_listed; // by account number, then code number
    SharedTextMemo<int, 1024> m_accounts; // roomy: two ids in one slot would take turns
    SharedTextMemo<int, 64> m_codes;
};

QList<LedgerLeg> visibleLegs(const LedgerTransaction &transaction, LegVisibility &visible)
{
    QList<LedgerLeg> legs;
    for (const LedgerLeg &leg : transaction.legs) {
        if (visible(leg))
            legs.append(leg);
    }
    return legs;
}

bool isFullyVisible(const LedgerTransaction &transaction, LegVisibility &visible)
{
    return !transaction.legs.isEmpty()
        && std::all_of(transaction.legs.cbegin(), transaction.legs.cend(), std::ref(visible));
}

// What a member sees of a record only some of whose legs they may see: when and what kind it
// was and their own legs; nothing that describes or links the hidden side.
LedgerTransaction partialCut(const LedgerTransaction &t, QList<LedgerLeg> legs)
{
    LedgerTransaction cut;
    cut.id = t.id;
    cut.kind = t.kind;
    cut.date = t.date;
    cut.createdAt = t.createdAt;
    cut.memberID = t.memberID;
    cut.reversedBy = t.reversedBy;
    cut.reversalOf = t.reversalOf;
    cut.transferPurpose = t.transferPurpose;
    cut.distributionKind = t.distributionKind;
    cut.participantName = t.participantName;
    cut.dividendMovementID = t.dividendMovementID;
    cut.capitalContributionID = t.capitalContributionID;
    cut.legs = std::move(legs);
    return cut;
}

// A refund's original and its category point into the hidden side unless the member sees the
// whole original.
void dropHiddenOriginal(LedgerTransaction &transaction)
{
    transaction.originalTransactionID.reset();
    transaction.categoryID.reset();
}

} // namespace

OverviewVisibleCut::OverviewVisibleCut(const LedgerSnapshot &snapshot)
    : m_source(snapshot.transactions), m_sourceAttachments(snapshot.attachments)
{
    const Member &current = snapshot.currentMember;
    LedgerSnapshot &cut = m_shell;
    cut.company = snapshot.company;
    cut.currentMember = current;
    cut.transferDestinations = snapshot.transferDestinations;
    cut.dividends = snapshot.dividends;
    cut.capital = snapshot.capital;
    cut.financialSettings = snapshot.financialSettings;

    LegVisibility visible(snapshot, false);
    cut.accounts = overviewVisibleAccounts(snapshot);

    // Read through const references only: a detached copy would leave the pointers below
    // pointing at the caller's list.
    const QList<LedgerTransaction> &source = m_source;
    const QList<Attachment> &sourceAttachments = m_sourceAttachments;

    // Only the originals that refunds name need to be known as fully visible; asking about
    // those alone spares a set of every record's id.
    QSet<QString> namedOriginals;
    for (const LedgerTransaction &t : source) {
        if (t.originalTransactionID)
            namedOriginals.insert(*t.originalTransactionID);
    }
    QSet<QString> fullyVisible;
    if (!namedOriginals.isEmpty()) {
        for (const LedgerTransaction &t : source) {
            if (namedOriginals.contains(t.id) && isFullyVisible(t, visible))
                fullyVisible.insert(t.id);
        }
    }

    // Records the cut changes are copied once into m_changed; the rest are shared.
    std::vector<bool> owned;
    m_records.reserve(size_t(source.size()));
    owned.reserve(size_t(source.size()));
    // The kept record whose receipts an id allows; a record listing none has no entry.
    QHash<QString, const LedgerTransaction *> allowedReceipts;
    for (qsizetype position = 0; position < source.size(); ++position) {
        prefetchCutRecord(source, position + kCutLookahead);
        const LedgerTransaction &t = source[position];
        const qsizetype shown = std::count_if(t.legs.cbegin(), t.legs.cend(), std::ref(visible));
        if (shown == 0)
            continue;
        const LedgerTransaction *kept = &t;
        if (shown < t.legs.size()) {
            kept = &m_changed.emplace_back(partialCut(t, visibleLegs(t, visible)));
        } else if (t.originalTransactionID && !fullyVisible.contains(*t.originalTransactionID)) {
            LedgerTransaction &changed = m_changed.emplace_back(t);
            dropHiddenOriginal(changed);
            kept = &changed;
        }
        m_records.push_back(kept);
        owned.push_back(kept != &t);
        // A later record with the same id replaces the earlier one's entry, as it always has.
        if (kept->attachmentIDs.isEmpty())
            allowedReceipts.remove(t.id);
        else
            allowedReceipts.insert(t.id, kept);
    }

    // A receipt is visible only through a kept record that still lists it; one linked to no
    // record is never shown.
    QHash<QString, QList<QString>> keptReceipts;
    cut.attachments.reserve(sourceAttachments.size());
    for (const Attachment &attachment : sourceAttachments) {
        if (!attachment.transactionID)
            continue;
        const auto allowed = allowedReceipts.constFind(*attachment.transactionID);
        if (allowed == allowedReceipts.cend() || !(*allowed)->attachmentIDs.contains(attachment.id))
            continue;
        cut.attachments.append(attachment);
        keptReceipts[*attachment.transactionID].append(attachment.id);
    }
    for (size_t i = 0; i < m_records.size(); ++i) {
        const LedgerTransaction &record = *m_records[i];
        if (record.attachmentIDs.isEmpty())
            continue;
        const auto kept = keptReceipts.constFind(record.id);
        const auto dropped = [&](const QString &id) {
            return kept == keptReceipts.cend() || !kept->contains(id);
        };
        if (std::none_of(record.attachmentIDs.cbegin(), record.attachmentIDs.cend(), dropped))
            continue;
        LedgerTransaction *changed = nullptr;
        if (owned[i]) {
            // Made by this constructor, so never truly const.
            changed = const_cast<LedgerTransaction *>(m_records[i]);
        } else {
            changed = &m_changed.emplace_back(record);
            m_records[i] = changed;
            owned[i] = true;
        }
        changed->attachmentIDs.removeIf(dropped);
    }

    m_keepsEveryRecord = m_changed.empty() && qsizetype(m_records.size()) == source.size()
        && cut.attachments.size() == sourceAttachments.size();
    if (m_keepsEveryRecord)
        cut.attachments = sourceAttachments; // equal, kept in order: share the list

    if (!current.active)
        return; // no members, no categories
    cut.categories = snapshot.categories;
    if (isOverseer(current)) {
        bool listed = false;
        for (const Member &member : snapshot.members) {
            const bool own = member.id == current.id;
            listed = listed || own;
            cut.members.append(own ? current : member);
        }
        if (!listed)
            cut.members.append(current);
    } else {
        cut.members.append(current);
    }
}

LedgerSnapshot OverviewVisibleCut::toSnapshot() const
{
    LedgerSnapshot cut = m_shell;
    if (m_changed.empty() && qsizetype(m_records.size()) == m_source.size()) {
        // Nothing of the records changes (whatever became of the receipts): the cut shares the
        // snapshot's list instead of holding a second copy of every record.
        cut.transactions = m_source;
        return cut;
    }
    cut.transactions.reserve(qsizetype(m_records.size()));
    for (const LedgerTransaction *record : m_records)
        cut.transactions.append(*record);
    return cut;
}

QList<Account> overviewVisibleAccounts(const LedgerSnapshot &snapshot)
{
    QList<Account> accounts;
    for (const Account &account : snapshot.accounts) {
        if (!snapshot.currentMember.can(AccountAction::view, account.id))
            continue;
        Account kept = account;
        kept.balances.removeIf([&](QMap<QString, qint64>::iterator entry) {
            return !account.currencies.contains(entry.key());
        });
        accounts.append(std::move(kept));
    }
    return accounts;
}

LedgerSnapshot overviewVisibleSnapshot(const LedgerSnapshot &snapshot)
{
    return OverviewVisibleCut(snapshot).toSnapshot();
}

std::optional<LedgerTransaction> overviewVisibleTransaction(const QString &id,
                                                            const LedgerSnapshot &snapshot)
{
    if (!snapshot.currentMember.active)
        return std::nullopt;
    const auto found = std::find_if(snapshot.transactions.cbegin(), snapshot.transactions.cend(),
                                    [&](const LedgerTransaction &t) { return t.id == id; });
    if (found == snapshot.transactions.cend())
        return std::nullopt;

    LegVisibility visible(snapshot, true);
    QList<LedgerLeg> legs = visibleLegs(*found, visible);
    if (legs.isEmpty())
        return std::nullopt;
    if (legs.size() < found->legs.size())
        return partialCut(*found, std::move(legs));

    LedgerTransaction kept = *found;
    if (kept.originalTransactionID) {
        const QString &original = *kept.originalTransactionID;
        const bool originalVisible
            = std::any_of(snapshot.transactions.cbegin(), snapshot.transactions.cend(),
                          [&](const LedgerTransaction &t) {
                              return t.id == original && isFullyVisible(t, visible);
                          });
        if (!originalVisible)
            dropHiddenOriginal(kept);
    }
    return kept;
}

QHash<QString, const LedgerTransaction *> firstRecordsOf(const QSet<QString> &ids,
                                                         const LedgerSnapshot &snapshot)
{
    QHash<QString, const LedgerTransaction *> first;
    if (ids.isEmpty())
        return first;
    FirstRecordTable table(ids.size());
    for (const QString &id : ids)
        table.add(id);
    table.find(snapshot.transactions);
    first.reserve(ids.size());
    table.forEachFound([&](const LedgerTransaction &record) { first.insert(record.id, &record); });
    return first;
}

QHash<QString, LedgerTransaction> overviewVisibleTransactions(const QSet<QString> &ids,
                                                              const LedgerSnapshot &snapshot)
{
    if (!snapshot.currentMember.active || ids.isEmpty())
        return {};
    return overviewVisibleTransactions(firstRecordsOf(ids, snapshot), snapshot);
}

QHash<QString, LedgerTransaction>
overviewVisibleTransactions(const QHash<QString, const LedgerTransaction *> &first,
                            const LedgerSnapshot &snapshot)
{
    QHash<QString, LedgerTransaction> result;
    if (!snapshot.currentMember.active || first.isEmpty())
        return result;
    LegVisibility visible(snapshot, true);
    QSet<QString> originals;
    for (const LedgerTransaction *record : std::as_const(first)) {
        if (record->originalTransactionID)
            originals.insert(*record->originalTransactionID);
    }
    // Any record of an original's id that is wholly visible keeps the link, as for one id.
    QSet<QString> visibleOriginals;
    if (!originals.isEmpty()) {
        for (const LedgerTransaction &record : snapshot.transactions) {
            if (originals.contains(record.id) && isFullyVisible(record, visible))
                visibleOriginals.insert(record.id);
        }
    }
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        const LedgerTransaction &found = **it;
        // Most records are seen whole: their legs are only looked at, not copied.
        if (!isFullyVisible(found, visible)) {
            QList<LedgerLeg> legs = visibleLegs(found, visible);
            if (!legs.isEmpty())
                result.insert(it.key(), partialCut(found, std::move(legs)));
            continue;
        }
        LedgerTransaction kept = found;
        if (kept.originalTransactionID && !visibleOriginals.contains(*kept.originalTransactionID))
            dropHiddenOriginal(kept);
        result.insert(it.key(), std::move(kept));
    }
    return result;
}

QList<QString> overviewVisibleFirstAccounts(const QList<QString> &ids,
                                            const LedgerSnapshot &snapshot)
{
    QList<QString> accounts(ids.size());
    if (!snapshot.currentMember.active || ids.isEmpty())
        return accounts;
    FirstRecordTable table(ids.size());
    std::vector<size_t> places;
    places.reserve(size_t(ids.size()));
    for (const QString &id : ids)
        places.push_back(table.add(id));
    table.find(snapshot.transactions);
    LegVisibility visible(snapshot, true);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const LedgerTransaction *record = table.record(places[size_t(i)]);
        if (!record)
            continue;
        // The cut keeps the visible legs in their order, all of them when every one is visible.
        for (const LedgerLeg &leg : record->legs) {
            if (visible(leg)) {
                accounts[i] = leg.accountID;
                break;
            }
        }
    }
    return accounts;
}

std::optional<QString> overviewVisibleMemberName(const QString &id, const LedgerSnapshot &snapshot)
{
    const Member &current = snapshot.currentMember;
    if (!current.active)
        return std::nullopt;
    if (id == current.id)
        return current.name;
    if (!isOverseer(current))
        return std::nullopt;
    for (const Member &member : snapshot.members) {
        if (member.id == id)
            return member.name;
    }
    return std::nullopt;
}
