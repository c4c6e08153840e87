/*
 * Decides which accounts and commands of the dividend book the current member may use, judging by
 * the snapshot alone. canSubmit() first requires an active member who can view the book, then
 * picks the check by action: a member right, a match in accounts(), or mayReverse(). accounts()
 * lists where dividend money can move, while mayReverse() follows a movement to its transaction
 * and on to the accounts of its legs. An unknown action is refused.
 */
#include "rules/DividendAccess.h"

#include "model/AccountGrant.h"

namespace DividendAccess {

namespace {

bool mayReverse(const DividendCommand &command, const LedgerSnapshot &snapshot)
{
    const Member &member = snapshot.currentMember;
    // The movement id and the dividend book must both be present before they are dereferenced
    // below.
    if (!member.canCorrectDividends() || !command.movementID || !snapshot.dividends)
        return false;
    const DividendMovement *movement = nullptr;
    for (const DividendMovement &each : snapshot.dividends->movements) {
        if (each.id == *command.movementID) {
            movement = &each;
            break;
        }
    }
    // A reversal can't itself be reversed, and a movement already marked as reversed can't be
    // reversed again.
    if (movement == nullptr || movement->kind == QLatin1String("reversal") || movement->reversedBy)
        return false;
    // An application moved no money, so no account needs to be corrected.
    if (movement->kind == QLatin1String("application"))
        return true;
    if (movement->kind != QLatin1String("advance") && movement->kind != QLatin1String("payment")
        && movement->kind != QLatin1String("return"))
        return false;
    if (!movement->transactionID)
        return false;
    const LedgerTransaction *transaction = nullptr;
    for (const LedgerTransaction &each : snapshot.transactions) {
        if (each.id == *movement->transactionID) {
            transaction = &each;
            break;
        }
    }
    // Without the test for legs, the loop below would look at no account and the reversal would be
    // allowed.
    if (transaction == nullptr || transaction->kind != QLatin1String("distribution")
        || transaction->legs.isEmpty())
        return false;
    // Every leg has to pass: one account that is unknown, archived, owned by a member or short of
    // a grant refuses the whole reversal.
    for (const LedgerLeg &leg : transaction->legs) {
        const Account *account = nullptr;
        for (const Account &each : snapshot.accounts) {
            if (each.id == leg.accountID) {
                account = &each;
                break;
            }
        }
        if (account == nullptr || account->archived || account->purpose == QLatin1String("employee")
            || account->purpose == QLatin1String("refund") || account->ownerMemberID
            || !member.can(AccountAction::view, account->id)
            || !member.can(AccountAction::distribution, account->id)
            || !member.can(AccountAction::correct, account->id))
            return false;
    }
    return true;
}

} // namespace

QList<Account> accounts(const LedgerSnapshot &snapshot, const std::optional<QString> &currency)
{
    const Member &member = snapshot.currentMember;
    if (!member.canPostDividends())
        return {};
    QList<Account> result;
    for (const Account &account : snapshot.accounts) {
        // An account without a purpose counts as operating.
        if (account.archived || (account.purpose && *account.purpose != QLatin1String("operating"))
            || account.ownerMemberID || !member.can(AccountAction::view, account.id)
            || !member.can(AccountAction::distribution, account.id) || account.currencies.isEmpty()
            || (currency && !account.currencies.contains(*currency)))
            continue;
        result.append(account);
    }
    return result;
}

bool canSubmit(const DividendCommand &command, const LedgerSnapshot &snapshot)
{
    const Member &member = snapshot.currentMember;
    // Seeing the book: "manageCompany" or "viewDividends" in a list, the owner role without one.
    if (!member.active || !member.canViewDividends())
        return false;

    const QString &action = command.action;
    if (action == QLatin1String("setParticipant") || action == QLatin1String("setVisibility"))
        return member.canManage();
    if (action == QLatin1String("allocate") || action == QLatin1String("apply")
        || action == QLatin1String("cancelBatch"))
        return member.canSettleDividends();
    if (action == QLatin1String("advance") || action == QLatin1String("pay")
        || action == QLatin1String("return")) {
        // accounts() takes an absent currency to mean any, so a command without one has to be
        // refused here.
        if (!command.accountID || !command.currency)
            return false;
        // Going through accounts() also applies canPostDividends(): a member without that right
        // gets an empty list, and so no match.
        for (const Account &account : accounts(snapshot, command.currency)) {
            if (account.id == *command.accountID)
                return true;
        }
        return false;
    }
    if (action == QLatin1String("reverse"))
        return mayReverse(command, snapshot);
    return false;
}

} // namespace DividendAccess
