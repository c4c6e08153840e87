#include "csv/LedgerExportEvidence.h"

#include "csv/LedgerExportAccounts.h"
#include "csv/LedgerExportScope.h"
#include "csv/LedgerExportSelection.h"
#include "csv/SortedByID.h"

#include <QHashFunctions>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

// The fixed order of the records: by a hash of the id, equal hashes by the id itself and equal ids
// by their place in the list. Any order decided by the ids alone would do, since both sides of a
// comparison use the same one; this one reads each id once to hash it instead of at every
// comparison of a sort, and sorts small entries instead of records.
std::vector<qsizetype> orderOf(const QList<LedgerTransaction> &records)
{
    struct Entry
    {
        size_t hash;
        qsizetype position;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(records.size()));
    for (qsizetype position = 0; position < records.size(); ++position)
        entries.push_back({ qHash(QStringView(records[position].id), 0), position });
    std::sort(entries.begin(), entries.end(), [&records](const Entry &a, const Entry &b) {
        if (a.hash != b.hash)
            return a.hash < b.hash;
        const int byID = QString::compare(records[a.position].id, records[b.position].id);
        return byID != 0 ? byID < 0 : a.position < b.position;
    });
    std::vector<qsizetype> order;
    order.reserve(entries.size());
    for (const Entry &entry : entries)
        order.push_back(entry.position);
    return order;
}

} // namespace

LedgerExportEvidence::LedgerExportEvidence(const LedgerSnapshot &snapshot,
                                           const LedgerExportSelection &selection,
                                           const LedgerExportScope &scope)
    : LedgerExportEvidence(
        selection.snapshot(),
        std::make_shared<const RecordIDs>(
            RecordIDs{ selection.recordedBy(), selection.usedCategories() }),
        // A selection shares the snapshot's list only when it took every record.
        selection.snapshot().transactions.constData() == snapshot.transactions.constData()
            && selection.snapshot().transactions.size() == snapshot.transactions.size(),
        scope)
{
}

LedgerExportEvidence::LedgerExportEvidence(const LedgerSnapshot &s,
                                           std::shared_ptr<const RecordIDs> ids, bool wholeList,
                                           const LedgerExportScope &scope)
    : m_recordIDs(std::move(ids)), m_wholeList(wholeList && !scope.includesReceiptIndex)
{
    m_companyName = s.company.name;

    for (const Account &account : s.accounts) {
        QList<QString> currencies = account.currencies;
        std::sort(currencies.begin(), currencies.end());
        m_accounts.append(AccountValue{ account.id, account.name, currencies, account.archived });
    }
    sortByID(m_accounts);

    for (const Member &member : s.members) {
        if (m_recordIDs->recordedBy.contains(member.id))
            m_members.append(MemberValue{ member.id, member.name });
    }
    sortByID(m_members);
    for (const Category &category : s.categories) {
        if (m_recordIDs->usedCategories.contains(category.id))
            m_categories.append(category);
    }
    sortByID(m_categories);

    m_transactions = s.transactions;

    if (scope.includesReceiptIndex) {
        m_attachments = s.attachments;
        sortByID(m_attachments);
    }
}

bool LedgerExportEvidence::readsSameRecords(const LedgerSnapshot &snapshot) const
{
    // The evidence holds the list, so a list sharing its data cannot have been changed since.
    return m_wholeList && snapshot.transactions.constData() == m_transactions.constData()
        && snapshot.transactions.size() == m_transactions.size();
}

LedgerExportEvidence LedgerExportEvidence::sameRecordsOf(const LedgerSnapshot &snapshot,
                                                         const LedgerExportScope &scope) const
{
    // What the selection would keep of the snapshot; the scope has no receipt index.
    LedgerSnapshot reduced;
    reduced.accounts = checkedExportAccounts(snapshot, scope);
    reduced.company = snapshot.company;
    reduced.members = snapshot.members;
    reduced.categories = snapshot.categories;
    reduced.transactions = snapshot.transactions;
    return LedgerExportEvidence(reduced, m_recordIDs, true, scope);
}

bool LedgerExportEvidence::sameTransactions(const LedgerExportEvidence &other) const
{
    const qsizetype count = m_transactions.size();
    if (other.m_transactions.size() != count)
        return false;
    // One shared list holds the same records in the same places.
    if (m_transactions.constData() == other.m_transactions.constData())
        return true;
    // The service lists a ledger in a stable order, so two readings of it mostly hold every
    // record in the same place. Lists equal place by place are equal in any order decided by
    // the records, so they are compared that way first, in memory order and without sorting.
    if (std::equal(m_transactions.cbegin(), m_transactions.cend(), other.m_transactions.cbegin()))
        return true;
    const std::vector<qsizetype> mine = orderOf(m_transactions);
    const std::vector<qsizetype> theirs = orderOf(other.m_transactions);
    for (size_t i = 0; i < size_t(count); ++i) {
        if (m_transactions[mine[i]] != other.m_transactions[theirs[i]])
            return false;
    }
    return true;
}

bool operator==(const LedgerExportEvidence &a, const LedgerExportEvidence &b)
{
    return a.m_companyName == b.m_companyName && a.m_accounts == b.m_accounts
        && a.m_members == b.m_members && a.m_categories == b.m_categories
        && a.m_attachments == b.m_attachments && a.sameTransactions(b);
}
