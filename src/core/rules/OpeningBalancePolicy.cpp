#include "rules/OpeningBalancePolicy.h"

#include "model/AccountGrant.h"

#include "books/CapitalMath.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace OpeningBalancePolicy {

OpeningBalanceEligibility evaluate(const LedgerSnapshot &snapshot, const QString &accountID,
                                   const QString &currency)
{
    OpeningBalanceEligibility result;
    result.accountID = accountID;
    result.currency = currency;
    const Member &member = snapshot.currentMember;
    const Account *account = nullptr;
    for (const Account &each : snapshot.accounts) {
        if (each.id == accountID) {
            account = &each;
            break;
        }
    }
    if (account == nullptr || !account->currencies.contains(currency)
        || !member.can(AccountAction::view, accountID))
        return result;
    result.hasAuthority = !account->archived && member.can(QStringLiteral("opening"), accountID);

    QList<const LedgerTransaction *> history;
    QHash<QString, const LedgerTransaction *> byID;
    for (const LedgerTransaction &transaction : snapshot.transactions) {
        const bool touches = std::any_of(
            transaction.legs.cbegin(), transaction.legs.cend(), [&](const LedgerLeg &leg) {
                return leg.accountID == accountID && leg.currency == currency;
            });
        if (!touches)
            continue;
        // Two entries under one id make every link ambiguous.
        if (byID.contains(transaction.id))
            return result;
        byID.insert(transaction.id, &transaction);
        history.append(&transaction);
    }

    result.historyComplete = true;
    for (const LedgerTransaction *transaction : std::as_const(history)) {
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
