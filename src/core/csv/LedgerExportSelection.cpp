#include "csv/LedgerExportSelection.h"

#include "csv/LedgerExportAccounts.h"

#include "books/CapitalMath.h"
#include "model/SharedTextMemo.h"
#include "service/APIError.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <compare>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void forbidden()
{
    throw APIError(403, LedgerExportCode::kForbidden, QString());
}

[[noreturn]] void scopeChanged()
{
    throw APIError(0, LedgerExportCode::kScopeChanged, QString());
}

bool approved(const Company &company)
{
    return !company.approvalStatus || *company.approvalStatus == QLatin1String("approved");
}

// The rule of Member::canExport, spelled out because activity is checked on its own first.
bool holdsExportRight(const Member &member)
{
    if (member.permissions)
        return member.permissions->contains(QLatin1String("exportData"));
    return member.role == QLatin1String("owner") || member.role == QLatin1String("admin");
}

// The pass over the records waits on memory, not on work: each record's day, kind and legs
// live in blocks of their own. Asking for those of a record some way ahead overlaps the loads.
constexpr qsizetype kLookahead = 12;

void prefetchRecord(const QList<LedgerTransaction> &records, qsizetype position)
{
    if (position >= records.size())
        return;
    const LedgerTransaction &ahead = records[position];
    __builtin_prefetch(ahead.date.constData());
    __builtin_prefetch(ahead.kind.constData());
    __builtin_prefetch(ahead.legs.constData());
}

// The legs' texts are one block further: asked for once the legs themselves have arrived.
void prefetchLegTexts(const QList<LedgerTransaction> &records, qsizetype position)
{
    if (position >= records.size())
        return;
    for (const LedgerLeg &leg : records[position].legs) {
        __builtin_prefetch(leg.accountID.constData());
        __builtin_prefetch(leg.currency.constData());
    }
}

// A day text as three numbers that order as its units do, for texts of a day's length, so the
// pass compares each record's day with the scope's two without a string comparison each.
struct DayKey
{
    quint64 head = 0; // units 0 to 3, the first in the highest bits
    quint64 middle = 0; // units 4 to 7
    quint32 tail = 0; // units 8 and 9

    friend auto operator<=>(const DayKey &, const DayKey &) = default;
};

constexpr qsizetype kDayLength = 10;

quint64 unitsInOrder(const QChar *units)
{
    quint64 packed = 0;
    std::memcpy(&packed, units, sizeof packed);
    // Little-endian: the first unit sits lowest; turn the four around.
    packed = (packed << 32) | (packed >> 32);
    return ((packed & 0x0000FFFF0000FFFFull) << 16) | ((packed >> 16) & 0x0000FFFF0000FFFFull);
}

DayKey dayKeyOf(const QString &day)
{
    const QChar *units = day.constData();
    return { unitsInOrder(units), unitsInOrder(units + 4),
             (quint32(units[8].unicode()) << 16) | units[9].unicode() };
}

// Whether a record's day lies within the scope's, both included, by text order; the scope's days
// are valid days.
class DayRange
{
public:
    DayRange(const QString &first, const QString &last)
        : m_first(first), m_last(last), m_firstKey(dayKeyOf(first)), m_lastKey(dayKeyOf(last))
    {
    }

    [[nodiscard]] bool contains(const QString &day) const
    {
        if (day.size() != kDayLength)
            return !(day < m_first || day > m_last);
        const DayKey key = dayKeyOf(day);
        return m_firstKey <= key && key <= m_lastKey;
    }

private:
    const QString &m_first;
    const QString &m_last;
    DayKey m_firstKey;
    DayKey m_lastKey;
};

// A choice of a few short texts (kinds, currency codes): a text is told apart from each by its
// length and first four units, read as one number, and compared in full only when those meet.
// That reads less than hashing it and probing a hash whose keys are texts of their own; a long
// choice is hashed as before.
class Choice
{
public:
    explicit Choice(const QSet<QString> &set) : m_set(set)
    {
        if (set.size() > kListed)
            return;
        for (const QString &text : set)
            m_listed.push_back({ text.size(), headOf(text), text });
    }

    [[nodiscard]] bool contains(const QString &text) const
    {
        if (m_set.size() > kListed)
            return m_set.contains(text);
        const qsizetype size = text.size();
        const quint64 head = headOf(text);
        for (const Entry &entry : m_listed) {
            if (entry.size == size && entry.head == head
                && (size <= kHeadUnits
                    || std::memcmp(entry.text.constData() + kHeadUnits,
                                   text.constData() + kHeadUnits,
                                   size_t(size - kHeadUnits) * sizeof(QChar))
                        == 0))
                return true;
        }
        return false;
    }

private:
    static constexpr qsizetype kListed = 16;
    static constexpr qsizetype kHeadUnits = 4;
    struct Entry
    {
        qsizetype size;
        quint64 head;
        QString text;
    };

    static quint64 headOf(const QString &text)
    {
        quint64 head = 0;
        std::memcpy(&head, text.constData(),
                    size_t(std::min(text.size(), kHeadUnits)) * sizeof(QChar));
        return head;
    }

    const QSet<QString> &m_set;
    std::vector<Entry> m_listed;
};

} // namespace

bool LedgerExportSelection::validDay(const QString &value)
{
    // Days are compared as text to select records, which is calendar order only for the exact
    // "yyyy-MM-dd" form; the one strict day check of the books guarantees it.
    return CapitalMath::validDay(value);
}

LedgerExportSelection::LedgerExportSelection(const LedgerSnapshot &snapshot,
                                             const LedgerExportScope &scope)
    : LedgerExportSelection(snapshot, scope, true)
{
}

LedgerExportPreview LedgerExportSelection::previewOf(const LedgerSnapshot &snapshot,
                                                     const LedgerExportScope &scope)
{
    return LedgerExportSelection(snapshot, scope, false).m_preview;
}

QList<Account> checkedExportAccounts(const LedgerSnapshot &snapshot, const LedgerExportScope &scope)
{
    const Member &me = snapshot.currentMember;
    if (!approved(snapshot.company) || !me.active || !holdsExportRight(me))
        forbidden();

    if (!LedgerExportSelection::validDay(scope.startDate)
        || !LedgerExportSelection::validDay(scope.endDate) || scope.endDate < scope.startDate
        || scope.accountIDs.isEmpty() || scope.currencies.isEmpty() || scope.kinds.isEmpty())
        scopeChanged();

    QList<const Account *> visible;
    QSet<QString> visibleIDs;
    for (const Account &account : snapshot.accounts) {
        if (me.can(QStringLiteral("view"), account.id)) {
            visible.append(&account);
            visibleIDs.insert(account.id);
        }
    }
    if (!visibleIDs.contains(scope.accountIDs))
        forbidden();
    if (scope.includesAllVisibleAccounts && scope.accountIDs != visibleIDs)
        scopeChanged();

    QList<const Account *> chosen;
    QSet<QString> available;
    for (const Account *account : visible) {
        if (!scope.accountIDs.contains(account->id))
            continue;
        chosen.append(account);
        for (const QString &currency : account->currencies)
            available.insert(currency);
    }
    if (!available.contains(scope.currencies))
        scopeChanged();
    if (scope.includesAllVisibleCurrencies && scope.currencies != available)
        scopeChanged();

    QList<Account> accounts;
    for (const Account *account : chosen) {
        Account reduced = *account;
        reduced.currencies.clear();
        for (const QString &currency : account->currencies) {
            if (scope.currencies.contains(currency))
                reduced.currencies.append(currency);
        }
        if (reduced.currencies.isEmpty())
            continue;
        reduced.balances.clear();
        for (auto it = account->balances.cbegin(); it != account->balances.cend(); ++it) {
            if (scope.currencies.contains(it.key()))
                reduced.balances.insert(it.key(), it.value());
        }
        accounts.append(std::move(reduced));
    }
    return accounts;
}

LedgerExportSelection::LedgerExportSelection(const LedgerSnapshot &snapshot,
                                             const LedgerExportScope &scope, bool keepRecords)
{
    QList<Account> accounts = checkedExportAccounts(snapshot, scope);

    // A ledger repeats a few account ids, currency codes and kinds over every record; a decoded
    // snapshot shares one text block between equal ones, so each is looked up once per block.
    SharedTextMemo<bool> chosenAccount;
    SharedTextMemo<bool> chosenCurrency;
    SharedTextMemo<bool> chosenKind;
    const Choice currencies(scope.currencies);
    const Choice kinds(scope.kinds);
    const auto lookUp = [](const auto &choice) {
        return [&choice](const QString &text) {
            return choice.contains(text);
        };
    };
    const auto inScope = [&](const LedgerLeg &leg) {
        return chosenAccount.get(leg.accountID, lookUp(scope.accountIDs))
            && chosenCurrency.get(leg.currency, lookUp(currencies));
    };
    const DayRange days(scope.startDate, scope.endDate);
    // The evidence's members and categories, gathered in the same pass: each shared id once.
    SharedTextMemo<bool> memberSeen;
    SharedTextMemo<bool> categorySeen;
    const auto insertInto = [](QSet<QString> &set) {
        return [&set](const QString &id) {
            set.insert(id);
            return true;
        };
    };

    std::vector<qsizetype> selected; // positions in the snapshot's list
    QSet<QString> selectedIDs;
    QSet<QString> receiptIDs;
    qsizetype entryCount = 0;
    qsizetype transactionCount = 0;
    const QList<LedgerTransaction> &records = snapshot.transactions;
    if (keepRecords)
        selected.reserve(size_t(records.size()));
    for (qsizetype position = 0; position < records.size(); ++position) {
        prefetchRecord(records, position + kLookahead);
        prefetchLegTexts(records, position + kLookahead / 2);
        const LedgerTransaction &t = records[position];
        if (!days.contains(t.date) || !chosenKind.get(t.kind, lookUp(kinds)))
            continue;
        const auto legsInScope = std::count_if(t.legs.cbegin(), t.legs.cend(), inScope);
        if (legsInScope == 0)
            continue;
        ++transactionCount;
        if (keepRecords) {
            selected.push_back(position);
            memberSeen.get(t.memberID, insertInto(m_recordedBy));
            if (t.categoryID)
                categorySeen.get(*t.categoryID, insertInto(m_usedCategories));
        }
        if (scope.includesReceiptIndex)
            selectedIDs.insert(t.id);
        entryCount += legsInScope;
        // Only a record the file shows in full may list its receipts.
        if (legsInScope == t.legs.size()) {
            for (const QString &id : t.attachmentIDs)
                receiptIDs.insert(id);
        }
    }

    QList<Attachment> attachments;
    QSet<QString> countedReceipts;
    if (scope.includesReceiptIndex) {
        for (const Attachment &attachment : snapshot.attachments) {
            if (!receiptIDs.contains(attachment.id))
                continue;
            attachments.append(attachment);
            if (!attachment.transactionID || selectedIDs.contains(*attachment.transactionID))
                countedReceipts.insert(attachment.id);
        }
    }

    m_snapshot.company = snapshot.company;
    m_snapshot.currentMember = snapshot.currentMember;
    m_snapshot.members = snapshot.members;
    m_snapshot.categories = snapshot.categories;
    m_snapshot.transferDestinations = snapshot.transferDestinations;
    m_snapshot.financialSettings = snapshot.financialSettings;
    m_snapshot.accounts = std::move(accounts);
    // A scope that selects every record (a whole ledger) shares the snapshot's list: copying
    // each record would touch every string of the ledger.
    if (qsizetype(selected.size()) == records.size()) {
        m_snapshot.transactions = records;
    } else {
        m_snapshot.transactions.reserve(qsizetype(selected.size()));
        for (const qsizetype position : selected)
            m_snapshot.transactions.append(records[position]);
    }
    m_snapshot.attachments = std::move(attachments);

    m_preview.transactionCount = transactionCount;
    m_preview.entryCount = entryCount;
    m_preview.accountCount = m_snapshot.accounts.size();
    m_preview.currencies = QList<QString>(scope.currencies.cbegin(), scope.currencies.cend());
    std::sort(m_preview.currencies.begin(), m_preview.currencies.end());
    m_preview.receiptCount = countedReceipts.size();
}
