#include "rules/OpeningBalancePolicy.h"

#include "model/AccountGrant.h"

#include "books/CapitalMath.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace OpeningBalancePolicy {

namespace {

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
    if (account == nullptr || !account->currencies.contains(currency)
        || !member.can(AccountAction::view, accountID))
        return result;
    result.hasAuthority = !account->archived && member.can(QStringLiteral("opening"), accountID);

    QHash<QString, const LedgerTransaction *> byID;
    byID.reserve(history.size());
    for (const LedgerTransaction *transaction : history) {
        // Two entries under one id make every link ambiguous.
        if (byID.contains(transaction->id))
            return result;
        byID.insert(transaction->id, transaction);
    }

    result.historyComplete = true;
    for (const LedgerTransaction *transaction : history) {
        if (transaction->kind == QLatin1String("opening")) {
            if (!transaction->reversedBy) {
                result.activeOpeningIDs.append(transaction->id);
                continue;
            }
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
    std::sort(result.activeOpeningIDs.begin(), result.activeOpeningIDs.end());
    return result;
}

QString openingHistoryKey(const QString &accountID, const QString &currency)
{
    return accountID + QChar(0x1F) + currency;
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
    QHash<QString, QList<const LedgerTransaction *>> histories;
    for (const LedgerTransaction &transaction : snapshot.transactions) {
        for (const LedgerLeg &leg : transaction.legs) {
            QList<const LedgerTransaction *> &history
                = histories[openingHistoryKey(leg.accountID, leg.currency)];
            // Two legs of one entry on the same account and currency count it once.
            if (history.isEmpty() || history.constLast() != &transaction)
                history.append(&transaction);
        }
    }
    QList<OpeningBalanceEligibility> results;
    for (const Account &account : snapshot.accounts) {
        for (const QString &currency : account.currencies) {
            const auto found = histories.constFind(openingHistoryKey(account.id, currency));
            results.append(openingVerdict(
                snapshot, openingAccountByID(snapshot, account.id), account.id, currency,
                found == histories.cend() ? QList<const LedgerTransaction *>() : *found));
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

} // namespace OpeningBalancePolicy
