/*
 * Judges opening balances from the snapshot, pairing an account and currency with the ledger
 * entries whose legs touch that pair. evaluate() gathers one such history by scanning the ledger,
 * evaluateAll() fills the histories of all listed pairs in one scan, and both hand them to
 * openingVerdict, so their answers agree. The histories hold pointers into snapshot.transactions,
 * so the snapshot must stay unchanged while they are in use. The remaining functions pick or
 * collect days and do not depend on a verdict.
 */
#include "rules/OpeningBalancePolicy.h"

#include "model/AccountGrant.h"

#include "books/CapitalMath.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace OpeningBalancePolicy {

namespace {

// The first record wins when an id is listed twice, and evaluateAll() keeps to the same choice.
// The pointer refers into snapshot.accounts; null means the id is unknown.
const Account *openingAccountByID(const LedgerSnapshot &snapshot, const QString &accountID)
{
    for (const Account &each : snapshot.accounts) {
        if (each.id == accountID)
            return &each;
    }
    return nullptr;
}

// The verdict for one account and currency from the entries that touch it, in ledger order.
OpeningBalanceEligibility openingVerdict(const LedgerSnapshot &snapshot, const Account *account,
                                         const QString &accountID, const QString &currency,
                                         const QList<const LedgerTransaction *> &history)
{
    OpeningBalanceEligibility result;
    result.accountID = accountID;
    result.currency = currency;
    const Member &member = snapshot.currentMember;
    // Returning here leaves both flags at their default false, so canRecord() is false for an
    // unknown account, a currency it does not hold, or an account the member may not view.
    if (account == nullptr || !account->currencies.contains(currency)
        || !member.can(AccountAction::view, accountID))
        return result;
    result.hasAuthority = !account->archived && member.can(QStringLiteral("opening"), accountID);

    // The index covers just the entries touching this account and currency, so a link to an entry
    // outside that history is looked up as null and counts as broken.
    QHash<QString, const LedgerTransaction *> byID;
    byID.reserve(history.size());
    for (const LedgerTransaction *transaction : history) {
        // Two entries under one id make every link ambiguous.
        if (byID.contains(transaction->id))
            return result;
        byID.insert(transaction->id, transaction);
    }

    // Starts true and can only be lowered below; an empty history therefore counts as complete.
    result.historyComplete = true;
    for (const LedgerTransaction *transaction : history) {
        if (transaction->kind == QLatin1String("opening")) {
            if (!transaction->reversedBy) {
                result.activeOpeningIDs.append(transaction->id);
                continue;
            }
            // The link must agree from both ends: opening A reversed by B needs B in the history,
            // of kind "reversal", with reversalOf equal to A. The continue above ensures that
            // reversedBy holds a value here.
            const LedgerTransaction *reversal = byID.value(*transaction->reversedBy);
            if (reversal == nullptr || reversal->kind != QLatin1String("reversal")
                || reversal->reversalOf != transaction->id)
                result.historyComplete = false;
        } else if (transaction->kind == QLatin1String("reversal")) {
            const LedgerTransaction *original
                = transaction->reversalOf ? byID.value(*transaction->reversalOf) : nullptr;
            if (original == nullptr || original->reversedBy != transaction->id)
                result.historyComplete = false;
        }
    }
    // Equality of verdicts compares this list element by element, so a fixed order keeps ledger
    // order out of the result.
    std::sort(result.activeOpeningIDs.begin(), result.activeOpeningIDs.end());
    return result;
}

} // namespace

OpeningBalanceEligibility evaluate(const LedgerSnapshot &snapshot, const QString &accountID,
                                   const QString &currency)
{
    QList<const LedgerTransaction *> history;
    for (const LedgerTransaction &transaction : snapshot.transactions) {
        const bool touches = std::any_of(
            transaction.legs.cbegin(), transaction.legs.cend(), [&](const LedgerLeg &leg) {
                return leg.accountID == accountID && leg.currency == currency;
            });
        if (touches)
            history.append(&transaction);
    }
    return openingVerdict(snapshot, openingAccountByID(snapshot, accountID), accountID, currency,
                          history);
}

QList<OpeningBalanceEligibility> evaluateAll(const LedgerSnapshot &snapshot)
{
    // One history per listed account and currency, found by the account's first record (as
    // evaluate() finds it) and the currency's place in that record: no key text is built per leg.
    QHash<QString, qsizetype> firstRow; // account id to the row of its first currency
    qsizetype rows = 0;
    for (const Account &account : snapshot.accounts) {
        if (!firstRow.contains(account.id))
            firstRow.insert(account.id, rows);
        // With A holding EUR and USD and B holding EUR, A starts at row 0, B at row 2, and rows
        // ends at 3; a leg on A in USD lands in row 0 + 1. A repeated account adds rows that stay
        // empty but keep the total equal to the number of results.
        rows += account.currencies.size();
    }
    QHash<QString, const Account *> firstRecord;
    for (const Account &account : snapshot.accounts) {
        if (!firstRecord.contains(account.id))
            firstRecord.insert(account.id, &account);
    }
    QList<QList<const LedgerTransaction *>> histories(rows);
    for (const LedgerTransaction &transaction : snapshot.transactions) {
        for (const LedgerLeg &leg : transaction.legs) {
            const auto found = firstRow.constFind(leg.accountID);
            if (found == firstRow.cend())
                continue;
            const qsizetype place
                = firstRecord.value(leg.accountID)->currencies.indexOf(leg.currency);
            if (place < 0)
                continue;
            // Comparing with the last element is enough, because entries are visited one after
            // another and a repeat can only directly follow itself.
            QList<const LedgerTransaction *> &history = histories[*found + place];
            // Two legs of one entry on the same account and currency count it once.
            if (history.isEmpty() || history.constLast() != &transaction)
                history.append(&transaction);
        }
    }
    QList<OpeningBalanceEligibility> results;
    results.reserve(rows);
    for (const Account &account : snapshot.accounts) {
        const Account *first = firstRecord.value(account.id);
        for (const QString &currency : account.currencies) {
            // A later record of the same id is judged by the first one's histories.
            const qsizetype place = first->currencies.indexOf(currency);
            // When a repeated record lists a currency the first one lacks, place is -1 and the
            // empty list stands in; openingVerdict refuses the pair anyway, since the first record
            // does not hold that currency.
            const QList<const LedgerTransaction *> none;
            const QList<const LedgerTransaction *> &history
                = place < 0 ? none : histories.at(firstRow.value(account.id) + place);
            results.append(openingVerdict(snapshot, first, account.id, currency, history));
        }
    }
    return results;
}

std::optional<QString> recordingDate(const LedgerSnapshot &snapshot, const QString &today)
{
    const auto &settings = snapshot.financialSettings;
    const QString day
        = settings && settings->bookkeepingStartDate ? *settings->bookkeepingStartDate : today;
    if (!CapitalMath::validDay(day))
        return std::nullopt;
    return day;
}

std::optional<QString> earliestVisibleTransactionDay(const LedgerSnapshot &snapshot)
{
    const Member &member = snapshot.currentMember;
    QSet<QString> accountIDs;
    for (const Account &account : snapshot.accounts)
        accountIDs.insert(account.id);
    std::optional<QString> earliest;
    for (const LedgerTransaction &transaction : snapshot.transactions) {
        const bool visible = std::any_of(transaction.legs.cbegin(), transaction.legs.cend(),
                                         [&](const LedgerLeg &leg) {
                                             return member.can(AccountAction::view, leg.accountID)
                                                 && accountIDs.contains(leg.accountID);
                                         });
        if (!visible || !CapitalMath::validDay(transaction.date))
            continue;
        if (!earliest || transaction.date < *earliest)
            earliest = transaction.date;
    }
    return earliest;
}

QList<QString> openingDaysApartFrom(const QList<LedgerTransaction> &transactions,
                                    const QString &start)
{
    // The set folds equal days into one but has no order, hence the sort afterwards. Dates are not
    // validated here, so a malformed one is reported as well.
    QSet<QString> days;
    for (const LedgerTransaction &transaction : transactions) {
        if (transaction.kind == QLatin1String("opening") && !transaction.reversedBy
            && transaction.date != start)
            days.insert(transaction.date);
    }
    QList<QString> sorted(days.cbegin(), days.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace OpeningBalancePolicy
