/*
 * Works out from account purposes, currencies and member grants who can fund an employee account,
 * which accounts can take money back and who can operate one. isOrdinaryAccount and sharesCurrency
 * carry the account test used by both the funding and the return side, so a change to either
 * shifts both. The return side looks at accounts alone and asks for no member's grant.
 */
#include "rules/ReserveFundingPlan.h"

namespace ReserveFundingPlan {

namespace {

const QString kEmployeeRole = QStringLiteral("employee");

bool sharesCurrency(const Account &account, const QSet<QString> &currencies)
{
    for (const QString &code : account.currencies) {
        if (currencies.contains(code))
            return true;
    }
    return false;
}

} // namespace

QSet<QString> fundingMemberIDs(const LedgerSnapshot &snapshot, const QString &accountID)
{
    const Account *account = nullptr;
    for (const Account &candidate : snapshot.accounts) {
        if (candidate.id == accountID) {
            account = &candidate;
            break;
        }
    }
    // Asks for the effective purpose, while isOrdinaryAccount reads the stored one, so the two
    // tests are not interchangeable.
    if (!account || account->effectivePurpose() == QLatin1String("operating"))
        return {};
    QSet<QString> ids;
    for (const Member &member : snapshot.members) {
        if (member.role != kEmployeeRole && member.can(QStringLiteral("transferIn"), accountID))
            ids.insert(member.id);
    }
    return ids;
}

bool isOrdinaryAccount(const Account &account)
{
    return account.purpose.value_or(QStringLiteral("operating")) == QLatin1String("operating");
}

QList<Member> eligibleMembers(const LedgerSnapshot &snapshot, const QSet<QString> &currencies,
                              const std::optional<QString> &excludingAccountID)
{
    QList<Member> eligible;
    // sharesCurrency would reject every account for an empty set anyway; returning now spares the
    // nested loops.
    if (currencies.isEmpty())
        return eligible;
    for (const Member &member : snapshot.members) {
        if (!member.active || member.role == kEmployeeRole)
            continue;
        for (const Account &account : snapshot.accounts) {
            if ((excludingAccountID && account.id == *excludingAccountID) || account.archived
                || !isOrdinaryAccount(account) || !sharesCurrency(account, currencies))
                continue;
            if (member.can(QStringLiteral("transferOut"), account.id)) {
                eligible.append(member);
                // One qualifying account suffices; without the break a member with two of them
                // would be listed twice.
                break;
            }
        }
    }
    return eligible;
}

QSet<QString> eligibleMemberIDs(const LedgerSnapshot &snapshot, const QSet<QString> &currencies,
                                const std::optional<QString> &excludingAccountID)
{
    QSet<QString> ids;
    for (const Member &member : eligibleMembers(snapshot, currencies, excludingAccountID))
        ids.insert(member.id);
    return ids;
}

bool isReturnCandidate(const Account &account, const std::optional<QString> &editedID,
                       const QSet<QString> &currencies)
{
    // With no editedID the left side of the "or" is true, so the optional is not dereferenced and
    // no account is excluded.
    return !account.archived && (!editedID || account.id != *editedID) && isOrdinaryAccount(account)
        && sharesCurrency(account, currencies);
}

QList<Account> returnAccounts(const LedgerSnapshot &snapshot,
                              const std::optional<QString> &editedID,
                              const QSet<QString> &currencies)
{
    QList<Account> candidates;
    for (const Account &account : snapshot.accounts) {
        if (isReturnCandidate(account, editedID, currencies))
            candidates.append(account);
    }
    return candidates;
}

QList<Member> operatorCandidates(const LedgerSnapshot &snapshot, const QString &purpose)
{
    QList<Member> candidates;
    for (const Member &member : snapshot.members) {
        // The purpose "employee" widens the choice: an active employee-role member is accepted for
        // it and refused for "operating", while other active members are accepted for both.
        if (member.active && (purpose == QLatin1String("employee") || member.role != kEmployeeRole))
            candidates.append(member);
    }
    return candidates;
}

} // namespace ReserveFundingPlan
