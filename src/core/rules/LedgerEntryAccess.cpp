/*
 * Decides which accounts a member may book on, where money may go from there, and which
 * transactions may be refunded, corrected or reversed. A kind becomes a permission word,
 * accounts() filters the snapshot with it, and destinations() must find its source in that result
 * before it picks the other side. Refunds take a separate path, which tests incomes against a map
 * of viewable accounts and their currencies. Nothing is kept between calls; each answer comes from
 * the arguments alone.
 */
#include "rules/LedgerEntryAccess.h"

#include "model/AccountGrant.h"

#include <QHash>
#include <QSet>

namespace LedgerEntryAccess {

namespace {

const QString kTransfer = QStringLiteral("transfer");
const QString kEmployee = QStringLiteral("employee");

bool responsibilityAllows(const Account &account, const Member &member, const QString &kind)
{
    // The refund purpose is tested before anything else, so a refund account that also has an
    // owner follows the refund rules below.
    const bool refundPurpose = account.purpose == AccountAction::refund;
    if (!refundPurpose && account.purpose != kEmployee && !account.ownerMemberID)
        return true;
    // Employee, refund and owned accounts belong to the one member responsible for them.
    if (account.responsibleMemberID() != member.id)
        return false;
    // Even the responsible member can't use every kind: a refund account refuses income and
    // exchange, an employee or owned one refuses refund and exchange.
    if (refundPurpose)
        return kind != QLatin1String("income") && kind != AccountAction::exchange;
    return kind != AccountAction::refund && kind != AccountAction::exchange;
}

bool usable(const Account &account, const Member &member, const QString &kind,
            const QString &actionWord)
{
    return !account.archived && member.active && !account.id.isEmpty()
        && member.can(AccountAction::view, account.id) && member.can(actionWord, account.id)
        && responsibilityAllows(account, member, kind);
}

// Weaker than usable(): no action word and no responsibility is asked for, because this serves the
// receiving side of a transfer, which transferCandidates() judges by its own rules.
bool visible(const Account &account, const Member &member)
{
    return !account.archived && !account.id.isEmpty() && member.active
        && member.can(AccountAction::view, account.id);
}

// Only these four fields are filled and the rest keep their defaults, so callers can't rely on an
// owner or return account here. The purpose comes from the caller, according to the side the
// destination stands for.
Account fromDestination(const TransferDestination &destination, const QString &purpose)
{
    Account account;
    account.id = destination.id;
    account.name = destination.name;
    account.currencies = destination.currencies;
    account.purpose = purpose;
    return account;
}

QList<Account> transferCandidates(const LedgerSnapshot &snapshot, const Account &source)
{
    const Member &member = snapshot.currentMember;
    QList<Account> visibleAccounts;
    for (const Account &account : snapshot.accounts) {
        if (visible(account, member))
            visibleAccounts.append(account);
    }
    const QList<TransferDestination> extra
        = snapshot.transferDestinations.value_or(QList<TransferDestination>{});

    QList<Account> candidates;
    if (!source.isEmployeeAccount()) {
        // Holds the ids already offered, so that an account found in the snapshot is not listed
        // again from the extra destinations. Snapshot accounts go first because they carry all
        // their fields.
        QSet<QString> ids;
        for (const Account &account : visibleAccounts) {
            if (account.id != source.id && member.can(AccountAction::transferIn, account.id)) {
                candidates.append(account);
                ids.insert(account.id);
            }
        }
        // These need "transferIn" but not "view", which lets a member fund an account they can't
        // look into.
        for (const TransferDestination &destination : extra) {
            if (destination.allowsFunding && !destination.id.isEmpty()
                && member.can(AccountAction::transferIn, destination.id)
                && !ids.contains(destination.id)) {
                candidates.append(fromDestination(destination, kEmployee));
                ids.insert(destination.id);
            }
        }
        return candidates;
    }

    // Out of an employee account money goes back only to its return account.
    if (!source.returnAccountID)
        return candidates;
    const QString &returnID = *source.returnAccountID;
    // A visible account is preferred to a bare destination with the same id. Either way the result
    // holds one candidate at most, and "transferIn" is not asked for on this path.
    for (const Account &account : visibleAccounts) {
        if (account.id == returnID && !account.isEmployeeAccount()) {
            candidates.append(account);
            return candidates;
        }
    }
    for (const TransferDestination &destination : extra) {
        if (destination.id == returnID && destination.allowsReturn) {
            candidates.append(fromDestination(destination, QStringLiteral("operating")));
            break;
        }
    }
    return candidates;
}

} // namespace

QString action(const QString &kind)
{
    // A transfer has two sides with separate permissions: "transferOut" for the source here,
    // "transferIn" for the receiver in transferCandidates(). Every other kind serves as its own
    // permission word.
    return kind == kTransfer ? QStringLiteral("transferOut") : kind;
}

QList<Account> accounts(const LedgerSnapshot &snapshot, const QString &kind)
{
    const QString actionWord = action(kind);
    QList<Account> result;
    for (const Account &account : snapshot.accounts) {
        if (usable(account, snapshot.currentMember, kind, actionWord))
            result.append(account);
    }
    return result;
}

QList<Account> destinations(const LedgerSnapshot &snapshot, const QString &kind,
                            const QString &sourceID, const QString &currency)
{
    const QList<Account> usableAccounts = accounts(snapshot, kind);
    // Points into usableAccounts, so that list must stay alive and unchanged while source is in
    // use.
    const Account *source = nullptr;
    for (const Account &account : usableAccounts) {
        if (account.id == sourceID) {
            source = &account;
            break;
        }
    }
    // An unknown source and one the member may not use for this kind end alike, with no
    // destinations.
    if (source == nullptr)
        return {};

    if (kind == AccountAction::exchange) {
        QList<Account> result;
        // An account qualifies by holding at least one currency other than the one given up. With
        // "EUR", an account holding EUR and USD stays and one holding only EUR drops out. The
        // source itself may stay, so an exchange can happen within one account.
        for (const Account &account : usableAccounts) {
            for (const QString &code : account.currencies) {
                if (code != currency) {
                    result.append(account);
                    break;
                }
            }
        }
        return result;
    }
    if (kind != kTransfer)
        return usableAccounts;

    QList<Account> result;
    // The receiver must hold the currency being sent. The id test is still needed, since an extra
    // destination may carry the source's own id.
    for (const Account &candidate : transferCandidates(snapshot, *source)) {
        if (candidate.id != source->id && candidate.currencies.contains(currency))
            result.append(candidate);
    }
    return result;
}

namespace {

// The currencies of every account the member may view, by account id.
QHash<QString, QSet<QString>> viewableCurrencies(const LedgerSnapshot &snapshot)
{
    const Member &member = snapshot.currentMember;
    QHash<QString, QSet<QString>> currenciesByAccount;
    for (const Account &account : snapshot.accounts) {
        // Archived accounts count: an income booked there may still be refunded.
        if (account.id.isEmpty() || !member.active || !member.can(AccountAction::view, account.id)
            || currenciesByAccount.contains(account.id))
            continue;
        // The first account with a given id wins. For an inactive member the map stays empty,
        // which makes refundableIn() refuse every income.
        currenciesByAccount.insert(
            account.id, QSet<QString>(account.currencies.cbegin(), account.currencies.cend()));
    }
    return currenciesByAccount;
}

// One leg in the wanted currency is enough, but every leg must lie in a viewable account that
// lists that leg's currency. An income with a EUR and a USD leg is refused for "EUR" if the USD
// account can't be viewed.
bool refundableIn(const LedgerTransaction &transaction, const QString &currency,
                  const QHash<QString, QSet<QString>> &currenciesByAccount)
{
    if (transaction.kind != QLatin1String("income") || transaction.reversedBy
        || transaction.legs.isEmpty())
        return false;
    bool inCurrency = false;
    for (const LedgerLeg &leg : transaction.legs) {
        inCurrency = inCurrency || leg.currency == currency;
        const auto it = currenciesByAccount.constFind(leg.accountID);
        if (it == currenciesByAccount.cend() || !it->contains(leg.currency))
            return false;
    }
    return inCurrency;
}

} // namespace

QList<LedgerTransaction> refundableIncomes(const LedgerSnapshot &snapshot, const QString &currency)
{
    const QHash<QString, QSet<QString>> currenciesByAccount = viewableCurrencies(snapshot);
    // Found first, copied once: a large company holds thousands of them.
    QList<qsizetype> found;
    for (qsizetype i = 0; i < snapshot.transactions.size(); ++i) {
        if (refundableIn(snapshot.transactions[i], currency, currenciesByAccount))
            found.append(i);
    }
    QList<LedgerTransaction> result;
    result.reserve(found.size());
    for (const qsizetype i : std::as_const(found))
        result.append(snapshot.transactions[i]);
    return result;
}

bool isRefundableIncome(const LedgerSnapshot &snapshot, const QString &currency,
                        const QString &transactionID)
{
    // The currency map is built only once the id is found, and the first match settles the answer;
    // an unknown id gives false.
    for (const LedgerTransaction &transaction : snapshot.transactions) {
        if (transaction.id == transactionID)
            return refundableIn(transaction, currency, viewableCurrencies(snapshot));
    }
    return false;
}

// The source is tested first, so a transfer between two employee accounts counts as a return.
// Without an employee account on either side there is no purpose.
std::optional<QString> transferPurpose(const Account &source, const Account &destination)
{
    if (source.isEmployeeAccount())
        return QStringLiteral("return");
    if (destination.isEmployeeAccount())
        return QStringLiteral("funding");
    return std::nullopt;
}

bool canCorrect(const LedgerTransaction &transaction, const Member &member)
{
    // Without this test a transaction with no legs would pass the loop unchecked and count as
    // correctable.
    if (transaction.legs.isEmpty())
        return false;
    for (const LedgerLeg &leg : transaction.legs) {
        if (!member.can(AccountAction::view, leg.accountID)
            || !member.can(AccountAction::correct, leg.accountID))
            return false;
    }
    return true;
}

bool canReverse(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot)
{
    const Member &member = snapshot.currentMember;
    // A reversal can't itself be reversed, and a transaction can be reversed only once.
    if (transaction.kind == QLatin1String("reversal") || transaction.reversedBy)
        return false;
    if (transaction.kind != kTransfer || !transaction.transferPurpose)
        return canCorrect(transaction, member);
    const LedgerLeg *outgoing = nullptr;
    const LedgerLeg *incoming = nullptr;
    // The sign tells the sides apart: with -5000 on A and 5000 on B, A is outgoing and B incoming.
    // A zero amount is neither, and a missing side falls back to canCorrect().
    for (const LedgerLeg &leg : transaction.legs) {
        if (outgoing == nullptr && leg.amountMinor < 0)
            outgoing = &leg;
        if (incoming == nullptr && leg.amountMinor > 0)
            incoming = &leg;
    }
    if (outgoing == nullptr || incoming == nullptr)
        return canCorrect(transaction, member);
    // The company side needs "correct", the employee side "transferIn"; neither needs "view".
    if (*transaction.transferPurpose == QLatin1String("funding"))
        return member.can(AccountAction::correct, outgoing->accountID)
            && member.can(AccountAction::transferIn, incoming->accountID);
    // The sides swap against funding: the money left the employee account, so that is now the
    // outgoing leg.
    if (*transaction.transferPurpose == QLatin1String("return"))
        return member.can(AccountAction::transferIn, outgoing->accountID)
            && member.can(AccountAction::correct, incoming->accountID);
    // Any other purpose gets the ordinary rule, "view" and "correct" on every leg.
    return canCorrect(transaction, member);
}

} // namespace LedgerEntryAccess
