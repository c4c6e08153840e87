#include "visibility/OverviewVisibleSnapshot.h"

#include "model/AccountGrant.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

using VisibleCurrencies = QHash<QString, QSet<QString>>;

bool isOverseer(const Member &member)
{
    return member.canViewCompany() || member.canManage();
}

// Account id -> the currencies of that account the member sees. With `firstWins`, an id listed
// twice keeps its first account, as the single-record cut reads it.
VisibleCurrencies visibleCurrencies(const LedgerSnapshot &snapshot, bool firstWins)
{
    VisibleCurrencies visible;
    visible.reserve(snapshot.accounts.size());
    for (const Account &account : snapshot.accounts) {
        if (!snapshot.currentMember.can(AccountAction::view, account.id))
            continue;
        if (firstWins && visible.contains(account.id))
            continue;
        visible.insert(account.id,
                       QSet<QString>(account.currencies.cbegin(), account.currencies.cend()));
    }
    return visible;
}

bool isVisible(const LedgerLeg &leg, const VisibleCurrencies &visible)
{
    const auto it = visible.constFind(leg.accountID);
    return it != visible.cend() && it->contains(leg.currency);
}

QList<LedgerLeg> visibleLegs(const LedgerTransaction &transaction, const VisibleCurrencies &visible)
{
    QList<LedgerLeg> legs;
    for (const LedgerLeg &leg : transaction.legs) {
        if (isVisible(leg, visible))
            legs.append(leg);
    }
    return legs;
}

bool isFullyVisible(const LedgerTransaction &transaction, const VisibleCurrencies &visible)
{
    return !transaction.legs.isEmpty()
        && std::all_of(transaction.legs.cbegin(), transaction.legs.cend(),
                       [&](const LedgerLeg &leg) { return isVisible(leg, visible); });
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

// Whether the cut would keep every record and receipt exactly as it is: every record has legs
// and all of them are visible (so every record is fully visible), every refund's original is
// among them, and every receipt is linked to a record that lists it and listed only by it.
bool sharesRecordsUnchanged(const LedgerSnapshot &snapshot, const VisibleCurrencies &visible)
{
    for (const LedgerTransaction &t : snapshot.transactions) {
        if (!isFullyVisible(t, visible))
            return false;
    }
    // Records sharing an id are left to the careful path, whose receipt rule reads them by id.
    QSet<QString> ids;
    ids.reserve(snapshot.transactions.size());
    for (const LedgerTransaction &t : snapshot.transactions)
        ids.insert(t.id);
    if (ids.size() != snapshot.transactions.size())
        return false;
    for (const LedgerTransaction &t : snapshot.transactions) {
        if (t.originalTransactionID && !ids.contains(*t.originalTransactionID))
            return false;
    }
    QHash<QString, QString> linkedTo;
    linkedTo.reserve(snapshot.attachments.size());
    for (const Attachment &attachment : snapshot.attachments) {
        if (!attachment.transactionID || linkedTo.contains(attachment.id))
            return false;
        linkedTo.insert(attachment.id, *attachment.transactionID);
    }
    qsizetype listed = 0;
    for (const LedgerTransaction &t : snapshot.transactions) {
        for (const QString &id : t.attachmentIDs) {
            if (linkedTo.value(id) != t.id)
                return false;
            ++listed;
        }
    }
    // Each receipt listed exactly once: none dropped for want of a record that lists it.
    return listed == linkedTo.size();
}

void cutRecords(const LedgerSnapshot &snapshot, const VisibleCurrencies &visible,
                LedgerSnapshot &cut);

} // namespace

LedgerSnapshot overviewVisibleSnapshot(const LedgerSnapshot &snapshot)
{
    const Member &current = snapshot.currentMember;
    LedgerSnapshot cut;
    cut.company = snapshot.company;
    cut.currentMember = current;
    cut.transferDestinations = snapshot.transferDestinations;
    cut.dividends = snapshot.dividends;
    cut.capital = snapshot.capital;
    cut.financialSettings = snapshot.financialSettings;

    const VisibleCurrencies visible = visibleCurrencies(snapshot, false);
    for (const Account &account : snapshot.accounts) {
        if (!current.can(AccountAction::view, account.id))
            continue;
        Account kept = account;
        kept.balances.removeIf([&](QMap<QString, qint64>::iterator entry) {
            return !account.currencies.contains(entry.key());
        });
        cut.accounts.append(std::move(kept));
    }

    if (sharesRecordsUnchanged(snapshot, visible)) {
        // Nothing of the records would change: the cut shares the snapshot's lists instead of
        // holding a second copy of every record.
        cut.transactions = snapshot.transactions;
        cut.attachments = snapshot.attachments;
    } else {
        cutRecords(snapshot, visible, cut);
    }

    if (!current.active)
        return cut; // no members, no categories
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
    return cut;
}

namespace {

void cutRecords(const LedgerSnapshot &snapshot, const VisibleCurrencies &visible,
                LedgerSnapshot &cut)
{
    // Only the originals that refunds name need to be known as fully visible; asking about
    // those alone spares a set of every record's id.
    QSet<QString> namedOriginals;
    for (const LedgerTransaction &t : snapshot.transactions) {
        if (t.originalTransactionID)
            namedOriginals.insert(*t.originalTransactionID);
    }
    QSet<QString> fullyVisible;
    if (!namedOriginals.isEmpty()) {
        for (const LedgerTransaction &t : snapshot.transactions) {
            if (namedOriginals.contains(t.id) && isFullyVisible(t, visible))
                fullyVisible.insert(t.id);
        }
    }

    // Receipts each kept record still lists; a record listing none has no entry.
    QHash<QString, QSet<QString>> allowedReceipts;
    cut.transactions.reserve(snapshot.transactions.size());
    for (const LedgerTransaction &t : snapshot.transactions) {
        const qsizetype shown
            = std::count_if(t.legs.cbegin(), t.legs.cend(),
                            [&](const LedgerLeg &leg) { return isVisible(leg, visible); });
        if (shown == 0)
            continue;
        if (shown == t.legs.size()) {
            // The record's own leg list is shared, not rebuilt.
            cut.transactions.append(t);
            LedgerTransaction &kept = cut.transactions.last();
            if (kept.originalTransactionID && !fullyVisible.contains(*kept.originalTransactionID))
                dropHiddenOriginal(kept);
        } else {
            cut.transactions.append(partialCut(t, visibleLegs(t, visible)));
        }
        const QList<QString> &ids = cut.transactions.constLast().attachmentIDs;
        // A later record with the same id replaces the earlier one's entry, as it always has.
        if (ids.isEmpty())
            allowedReceipts.remove(t.id);
        else
            allowedReceipts.insert(t.id, QSet<QString>(ids.cbegin(), ids.cend()));
    }

    // A receipt is visible only through a kept record that still lists it; one linked to no
    // record is never shown.
    QHash<QString, QSet<QString>> keptReceipts;
    for (const Attachment &attachment : snapshot.attachments) {
        if (!attachment.transactionID)
            continue;
        const auto allowed = allowedReceipts.constFind(*attachment.transactionID);
        if (allowed == allowedReceipts.cend() || !allowed->contains(attachment.id))
            continue;
        cut.attachments.append(attachment);
        keptReceipts[*attachment.transactionID].insert(attachment.id);
    }
    for (LedgerTransaction &t : cut.transactions) {
        if (t.attachmentIDs.isEmpty())
            continue;
        const auto kept = keptReceipts.constFind(t.id);
        if (kept == keptReceipts.cend())
            t.attachmentIDs.clear();
        else
            t.attachmentIDs.removeIf([&](const QString &id) { return !kept->contains(id); });
    }
}

} // namespace

std::optional<LedgerTransaction> overviewVisibleTransaction(const QString &id,
                                                            const LedgerSnapshot &snapshot)
{
    if (!snapshot.currentMember.active)
        return std::nullopt;
    const auto found = std::find_if(snapshot.transactions.cbegin(), snapshot.transactions.cend(),
                                    [&](const LedgerTransaction &t) { return t.id == id; });
    if (found == snapshot.transactions.cend())
        return std::nullopt;

    const VisibleCurrencies visible = visibleCurrencies(snapshot, true);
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

QHash<QString, LedgerTransaction> overviewVisibleTransactions(const QSet<QString> &ids,
                                                              const LedgerSnapshot &snapshot)
{
    QHash<QString, LedgerTransaction> result;
    if (!snapshot.currentMember.active || ids.isEmpty())
        return result;
    // As for one id: the first record of each id is the one cut.
    QHash<QString, const LedgerTransaction *> first;
    for (const LedgerTransaction &record : snapshot.transactions) {
        if (ids.contains(record.id) && !first.contains(record.id))
            first.insert(record.id, &record);
    }
    const VisibleCurrencies visible = visibleCurrencies(snapshot, true);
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
        QList<LedgerLeg> legs = visibleLegs(found, visible);
        if (legs.isEmpty())
            continue;
        if (legs.size() < found.legs.size()) {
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
