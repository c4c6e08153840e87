/*
 * Turns dividend movements without a ledger transaction into display records and merges them with
 * the transactions into one newest-first list. Each lookup builds a SettlementBookIndex over the
 * snapshot's dividend book, and deriveRecord() tests a movement against it, giving a record or
 * nothing. records() filters by currency, span and search and then sorts; entries() wraps both
 * kinds as display entries and merges them. Both orders compare date, creation time and id,
 * descending, so what records() returns is already in the order entries() wants.
 */
#include "ledger/LedgerSettlement.h"

#include "ledger/LedgerSettlementCopy.h"
#include "money/Money.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {

// The prefixes keep the two kinds apart when ids coincide: a transaction and a movement both
// called 7 become "transaction:7" and "settlement:7".
const QString kTransactionIdentity = QStringLiteral("transaction:");
const QString kSettlementIdentity = QStringLiteral("settlement:");

// The book's movements, participants and batches by id, each id keeping its first record.
struct SettlementBookIndex
{
    // The index holds a reference to the book and pointers into its lists, so it may be used only
    // while that book exists and its lists are unchanged.
    const DividendState &book;
    QHash<QString, const DividendMovement *> movements;
    QHash<QString, const DividendParticipant *> participants;
    QHash<QString, const DividendBatch *> batches;

    explicit SettlementBookIndex(const DividendState &state) : book(state)
    {
        firstOf(movements, state.movements);
        firstOf(participants, state.participants);
        firstOf(batches, state.batches);
    }

    template <class Record>
    static void firstOf(QHash<QString, const Record *> &index, const QList<Record> &records)
    {
        // Walks backwards because insert() replaces an existing entry: for ids a, b, a the record
        // at 2 goes in first and the one at 0 then overwrites it, leaving the earliest.
        for (qsizetype i = records.size() - 1; i >= 0; --i)
            index.insert(records[i].id, &records[i]);
    }

    const DividendMovement *movement(const QString &id) const
    {
        return movements.value(id, nullptr);
    }
};

bool isMovementKind(const DividendMovement &movement, const char *kind)
{
    return movement.kind == QLatin1String(kind);
}

// The application a reversal undoes, when every link of the pair agrees.
const DividendMovement *reversedApplication(const DividendMovement &reversal,
                                            const SettlementBookIndex &index)
{
    if (!reversal.reversalOf)
        return nullptr;
    // The first application with that id is wanted, which need not be the first movement.
    for (const DividendMovement &candidate : index.book.movements) {
        // The link must hold both ways: the reversal names the application and the application
        // names the reversal. Participant, currency and amount must match too, so a reversal of
        // 400 finds nothing in an application of 500. Both amounts are stored positive here; the
        // sign is added in deriveRecord().
        if (candidate.id != *reversal.reversalOf || !isMovementKind(candidate, "application")
            || candidate.transactionID || candidate.reversedBy != reversal.id
            || candidate.participantID != reversal.participantID
            || candidate.currency != reversal.currency
            || candidate.amountMinor != reversal.amountMinor)
            continue;
        return &candidate;
    }
    return nullptr;
}

std::optional<LedgerSettlementRecord> deriveRecord(const DividendMovement &movement,
                                                   const SettlementBookIndex &index)
{
    // Lets through only amounts of 1 or more, which is what makes the sign of a finished record
    // tell an application from a reversal.
    if (movement.transactionID || movement.amountMinor < 1)
        return std::nullopt;
    const DividendMovement *application = nullptr;
    bool isReversal = false;
    if (isMovementKind(movement, "application")) {
        application = &movement;
    } else if (isMovementKind(movement, "reversal")) {
        application = reversedApplication(movement, index);
        isReversal = true;
    }
    // Reached with null for a movement of another kind and for a reversal whose application was
    // not found.
    if (application == nullptr)
        return std::nullopt;

    LedgerSettlementRecord record;
    record.movementID = movement.id;
    record.originalApplicationID = application->id;
    const DividendParticipant *participant = index.participants.value(movement.participantID);
    record.participantName = participant ? participant->name : QStringLiteral("—");
    record.currency = movement.currency;
    // An application of 500 gives 500 and its reversal -500, so code that prints the amount
    // without a sign has to take the magnitude.
    record.amountMinor = isReversal ? -movement.amountMinor : movement.amountMinor;
    record.date = movement.date;
    record.createdAt = movement.createdAt;
    // Batch and advance are read from the application for a reversal as well, so both records of a
    // pair show the same period and advance date.
    if (application->batchID) {
        // The index knows only the first batch of an id. If that one is in USD and the application
        // in IDR, the list is searched for a later batch with the same id in IDR; when there is
        // none, the period stays unset.
        const DividendBatch *batch = index.batches.value(*application->batchID);
        // The first batch of that id in the application's currency.
        if (!batch || batch->currency != application->currency) {
            batch = nullptr;
            for (const DividendBatch &candidate : index.book.batches) {
                if (candidate.id == *application->batchID
                    && candidate.currency == application->currency) {
                    batch = &candidate;
                    break;
                }
            }
        }
        if (batch)
            record.batchPeriod = batch->period;
    }
    if (application->advanceID) {
        // Scans the list and not the index, since the first movement with this id may be of
        // another kind, participant or currency than the advance wanted.
        for (const DividendMovement &candidate : index.book.movements) {
            if (candidate.id == *application->advanceID && isMovementKind(candidate, "advance")
                && candidate.participantID == application->participantID
                && candidate.currency == application->currency) {
                record.advanceDate = candidate.date;
                break;
            }
        }
    }
    record.isReversal = isReversal;
    record.wasReversed = !isReversal && movement.reversedBy.has_value();
    return record;
}

QString searchableText(const LedgerSettlementRecord &record, const QString &locale)
{
    // The fields are joined by single spaces, so a search can also match across two neighbours,
    // such as the end of a name and the currency after it. The title and the non-cash wording
    // depend on the locale, so the same search can match in one language and miss in another.
    return QStringList{ LedgerSettlementPresentation::title(record, locale),
                        record.participantName,
                        record.currency,
                        Money::decimalString(record.amountMinor, record.currency),
                        record.date,
                        record.batchPeriod.value_or(QString()),
                        record.advanceDate.value_or(QString()),
                        LedgerSettlementCopy::text(QStringLiteral("nonCash"), locale) }
        .join(QLatin1Char(' '));
}

bool settlementsInOrder(const LedgerSettlementRecord &a, const LedgerSettlementRecord &b)
{
    // These are string comparisons: newest first holds as long as the text of a later date also
    // sorts later, as 2024-03-10 does after 2024-03-09.
    if (a.date != b.date)
        return a.date > b.date;
    if (a.createdAt != b.createdAt)
        return a.createdAt > b.createdAt;
    return a.movementID > b.movementID;
}

} // namespace

QString LedgerSettlementRecord::id() const
{
    return kSettlementIdentity + movementID;
}

const LedgerTransaction *LedgerDisplayEntry::transaction() const
{
    // get_if gives null when the entry holds the other kind, and the accessors below branch on
    // that.
    const auto *payload = std::get_if<const LedgerTransaction *>(&m_payload);
    return payload ? *payload : nullptr;
}

const LedgerSettlementRecord *LedgerDisplayEntry::settlement() const
{
    const auto *payload = std::get_if<std::shared_ptr<const LedgerSettlementRecord>>(&m_payload);
    return payload ? payload->get() : nullptr;
}

QString LedgerDisplayEntry::id() const
{
    if (const LedgerTransaction *t = transaction())
        return transactionIdentity(t->id);
    // Without a transaction the entry must hold a settlement, so it is used unchecked. This
    // requires that an entry is never built from a null transaction pointer; date(), createdAt()
    // and inOrder() rely on the same rule.
    return settlement()->id();
}

QString LedgerDisplayEntry::transactionIdentity(const QString &transactionID)
{
    return kTransactionIdentity + transactionID;
}

const QString &LedgerDisplayEntry::date() const
{
    if (const LedgerTransaction *t = transaction())
        return t->date;
    return settlement()->date;
}

const QString &LedgerDisplayEntry::createdAt() const
{
    if (const LedgerTransaction *t = transaction())
        return t->createdAt;
    return settlement()->createdAt;
}

bool LedgerDisplayEntry::inOrder(const LedgerDisplayEntry &a, const LedgerDisplayEntry &b)
{
    if (a.date() != b.date())
        return a.date() > b.date();
    if (a.createdAt() != b.createdAt())
        return a.createdAt() > b.createdAt();
    // "transaction:" sorts after "settlement:", so the prefixes decide between the two kinds.
    const LedgerTransaction *ta = a.transaction();
    const LedgerTransaction *tb = b.transaction();
    if ((ta != nullptr) != (tb != nullptr))
        return ta != nullptr;
    if (ta)
        return ta->id > tb->id;
    // Equal ids give false in both directions, as the sort and merge algorithms require; such
    // entries keep their incoming order.
    return a.settlement()->movementID > b.settlement()->movementID;
}

namespace LedgerSettlementPresentation {

std::optional<LedgerSettlementRecord> record(const QString &movementID,
                                             const LedgerSnapshot &snapshot)
{
    // The member's permission is tested before the dividend book is touched, here and in
    // records().
    if (!snapshot.currentMember.canViewDividends() || !snapshot.dividends)
        return std::nullopt;
    const SettlementBookIndex index(*snapshot.dividends);
    const DividendMovement *movement = index.movement(movementID);
    return movement ? deriveRecord(*movement, index) : std::nullopt;
}

QList<LedgerSettlementRecord> records(const LedgerSnapshot &snapshot,
                                      const LedgerBrowseState &browsing, const QString &locale)
{
    if (!snapshot.currentMember.canViewDividends())
        return {};
    if (browsing.flow != LedgerFlowDirection::all || !browsing.accountID.isEmpty()
        || !browsing.kind.isEmpty() || !browsing.receiptFilter.isEmpty())
        return {};
    if (!snapshot.dividends)
        return {};
    const SettlementBookIndex index(*snapshot.dividends);
    const QString monthPrefix = browsing.month.id();
    QList<LedgerSettlementRecord> kept;
    for (const DividendMovement &movement : snapshot.dividends->movements) {
        if (!browsing.currency.isEmpty() && movement.currency != browsing.currency)
            continue;
        // A date range, when set, replaces the month altogether; otherwise the movement's date
        // must begin with the month's id.
        const bool inSpan = browsing.dateRange ? browsing.dateRange->contains(movement.date)
                                               : movement.date.startsWith(monthPrefix);
        if (!inSpan)
            continue;
        // A repeated movement id shows what its first movement derives.
        const DividendMovement *first = index.movement(movement.id);
        // The lookup cannot miss, since the index was built from the very list being walked.
        // Currency and span were tested on the repeated movement, while the search below sees the
        // record derived from the first.
        std::optional<LedgerSettlementRecord> derived = deriveRecord(*first, index);
        if (!derived)
            continue;
        if (!browsing.search.isEmpty()
            && !searchableText(*derived, locale).contains(browsing.search, Qt::CaseInsensitive))
            continue;
        kept.append(std::move(*derived));
    }
    // Records from repeated movement ids compare equal, and the stable sort leaves them in book
    // order.
    std::stable_sort(kept.begin(), kept.end(), settlementsInOrder);
    return kept;
}

QList<LedgerDisplayEntry> entries(const QList<const LedgerTransaction *> &transactions,
                                  const QList<LedgerSettlementRecord> &settlements)
{
    QList<LedgerDisplayEntry> merged;
    merged.reserve(transactions.size() + settlements.size());
    for (const LedgerTransaction *transaction : transactions)
        merged.append(LedgerDisplayEntry(transaction));
    for (const LedgerSettlementRecord &settlement : settlements)
        merged.append(LedgerDisplayEntry(settlement));
    // The page hands both lists in this order already; then merging them is linear.
    const auto middle = merged.begin() + transactions.size();
    // inplace_merge needs two runs that are each sorted, so both are checked and a run out of
    // order falls back to a full sort with the same result. Transactions dated the 9th and 5th and
    // settlements dated the 7th and 2nd come out as 9, 7, 5, 2.
    if (std::is_sorted(merged.begin(), middle, LedgerDisplayEntry::inOrder)
        && std::is_sorted(middle, merged.end(), LedgerDisplayEntry::inOrder))
        std::inplace_merge(merged.begin(), middle, merged.end(), LedgerDisplayEntry::inOrder);
    else
        std::stable_sort(merged.begin(), merged.end(), LedgerDisplayEntry::inOrder);
    return merged;
}

QString title(const LedgerSettlementRecord &record, const QString &locale)
{
    // An unknown participant was recorded as a dash, so the title then reads as the word, the dot
    // and that dash.
    const QString word = LedgerSettlementCopy::text(
        record.isReversal ? QStringLiteral("offsetReversal") : QStringLiteral("offset"), locale);
    return word + QStringLiteral(" · ") + record.participantName;
}

} // namespace LedgerSettlementPresentation
