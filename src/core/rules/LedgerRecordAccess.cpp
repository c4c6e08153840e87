/*
 * Answers whether the current member may reverse a stored record or link receipts to it, by
 * running a chain of checks that returns false at the first one that fails. The reversal check
 * resolves the record's kind first, then leaves the grant question to LedgerEntryAccess. The
 * receipt check splits after its common conditions: book kinds go through their own posting and
 * correcting rights, while other kinds need an account usable for some entry. Nothing is stored
 * between calls.
 */
#include "rules/LedgerRecordAccess.h"

#include "rules/LedgerEntryAccess.h"

#include <algorithm>

namespace {

const QString kRecordView = QStringLiteral("view");

// With no legs this is true, since std::all_of holds on an empty range; canAttach therefore tests
// for empty legs itself on the path for ordinary kinds.
bool everyLegAllows(const LedgerTransaction &transaction, const Member &member,
                    const QString &action)
{
    return std::all_of(transaction.legs.cbegin(), transaction.legs.cend(),
                       [&](const LedgerLeg &leg) { return member.can(action, leg.accountID); });
}

bool isPairKind(const QString &kind)
{
    return kind == QLatin1String("transfer") || kind == QLatin1String("exchange");
}

// A book's record: the book's posting right and its action on every account; the recorder
// needs nothing more, anyone else the book's correcting right and "correct" everywhere.
bool mayAttachToBookRecord(const LedgerTransaction &transaction, const Member &member, bool canPost,
                           const QString &action, bool canCorrectBook)
{
    if (!canPost || !everyLegAllows(transaction, member, action))
        return false;
    if (member.id == transaction.memberID)
        return true;
    return canCorrectBook && LedgerEntryAccess::canCorrect(transaction, member);
}

// Some account of the record is one the member may use to create entries of some kind, or to
// correct them.
bool touchesUsableAccount(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot)
{
    QList<QString> actions(AccountGrant::creationActions().cbegin(),
                           AccountGrant::creationActions().cend());
    actions.append(QStringLiteral("correct"));
    for (const QString &action : std::as_const(actions)) {
        // The grant is called "transferOut" but the entry kind "transfer", so the name is turned
        // back before accounts() is asked; LedgerEntryAccess::action maps the other way.
        const QString kind
            = action == QLatin1String("transferOut") ? QStringLiteral("transfer") : action;
        const QList<Account> usable = LedgerEntryAccess::accounts(snapshot, kind);
        for (const LedgerLeg &leg : transaction.legs) {
            const bool found = std::any_of(usable.cbegin(), usable.cend(),
                                           [&](const Account &a) { return a.id == leg.accountID; });
            if (found)
                return true;
        }
    }
    return false;
}

} // namespace

namespace LedgerRecordAccess {

QString financialKind(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot)
{
    // Follows a single link. A reversal of a "distribution" thus counts as "distribution", while
    // one whose original is not in the snapshot keeps its own kind.
    if (transaction.reversalOf) {
        const auto original = std::find_if(
            snapshot.transactions.cbegin(), snapshot.transactions.cend(),
            [&](const LedgerTransaction &t) { return t.id == *transaction.reversalOf; });
        if (original != snapshot.transactions.cend())
            return original->kind;
    }
    return transaction.kind;
}

bool canReverse(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot)
{
    const QString kind = financialKind(transaction, snapshot);
    if (kind == QLatin1String("distribution") || kind == QLatin1String("capitalContribution"))
        return false;
    if (!LedgerEntryAccess::canReverse(transaction, snapshot))
        return false;
    if (isPairKind(transaction.kind) && transaction.legs.size() != 2)
        return false;
    // The record's own kind is tested here, because a reversal of a "transfer" resolves to
    // "transfer" above and so gets past the check on the resolved kind.
    return !transaction.reversedBy && transaction.kind != QLatin1String("reversal");
}

bool canAttach(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot)
{
    const Member &member = snapshot.currentMember;
    if (!member.active || transaction.reversedBy || transaction.reversalOf)
        return false;
    if (!everyLegAllows(transaction, member, kRecordView))
        return false;
    // Book kinds return from their own branch, so the empty-legs, usable-account and leg-count
    // checks further down do not apply to them.
    if (transaction.kind == QLatin1String("distribution"))
        return mayAttachToBookRecord(transaction, member, member.canPostDividends(),
                                     QStringLiteral("distribution"), member.canCorrectDividends());
    if (transaction.kind == QLatin1String("capitalContribution"))
        return mayAttachToBookRecord(transaction, member, member.canPostCapital(),
                                     QStringLiteral("capitalContribution"),
                                     member.canCorrectCapital());
    if (transaction.legs.isEmpty() || !touchesUsableAccount(transaction, snapshot))
        return false;
    if (isPairKind(transaction.kind) && transaction.legs.size() != 2)
        return false;
    return LedgerEntryAccess::canCorrect(transaction, member) || member.id == transaction.memberID;
}

} // namespace LedgerRecordAccess
