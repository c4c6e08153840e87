/*
 * Turns the ledger snapshot and the store's rights into what an accounts page displays and
 * permits. The functions keep no changing state: they split accounts by their archived flag, build
 * captions and balance texts, and decide which actions are open. The archive note builds on the
 * archive check, and the entry menu and the entry route both read one fixed table of actions. A
 * missing balance is kept apart from zero: it shows as a dash, is read out as unknown and blocks
 * archiving.
 */
#include "accounts/AccountsPageData.h"

#include "accounts/AccountsCopy.h"
#include "foundation/L.h"
#include "money/Money.h"
#include "rules/OpeningBalancePolicy.h"
#include "shared/AccountsReportCopy.h"
#include "store/LedgerStore.h"
#include "visibility/OverviewVisibleSnapshot.h"

namespace AccountsPage {

Lists accountLists(const std::optional<LedgerSnapshot> &snapshot)
{
    Lists lists;
    if (!snapshot)
        return lists;
    // The conditional picks one of the two lists by reference, so each account lands in exactly
    // one of them and keeps its relative order.
    for (const Account &account : overviewVisibleAccounts(*snapshot))
        (account.archived ? lists.archived : lists.active).append(account);
    return lists;
}

QString caption(const Account &account, const std::optional<LedgerSnapshot> &snapshot,
                const QString &locale)
{
    // Only a stated purpose other than operating makes the label "employee"; an owner alone does
    // not (the owner's symbol beside the name still tells such an account apart).
    const bool operating = !account.purpose || *account.purpose == QLatin1String("operating");
    QString text = AccountsCopy::text(
        operating ? QStringLiteral("operating") : QStringLiteral("employee"), locale);
    const auto responsible = account.responsibleMemberID();
    if (snapshot && responsible) {
        // Only a name the member may see; a colleague's name stays hidden from an employee.
        if (const auto name = overviewVisibleMemberName(*responsible, *snapshot))
            text += QStringLiteral(" · ") + *name;
    }
    return text;
}

bool canArchive(const Account &account)
{
    // Looks at the account's listed currencies alone; a balance stored under another code has no
    // say. With EUR at 0 and USD missing the answer is false, since an unknown balance does not
    // count as zero.
    for (const QString &code : account.currencies) {
        const auto balance = account.balances.constFind(code);
        if (balance == account.balances.cend() || *balance != 0)
            return false;
    }
    return true;
}

QString archiveNote(const Account &account, const QString &locale)
{
    if (canArchive(account))
        return {};
    // Searches all currencies for a gap before blaming an amount: EUR at 5 with USD missing
    // reports the unknown balance. Past this loop every balance is known and at least one is not
    // zero.
    for (const QString &code : account.currencies) {
        if (!account.balances.contains(code))
            return AccountsCopy::text(QStringLiteral("archiveUnknownBalance"), locale);
    }
    return AccountsCopy::text(QStringLiteral("archiveBalance"), locale);
}

QString archiveConfirmTitle(const Account &account, const QString &locale)
{
    return L{ locale }(QStringLiteral("archive")) + QStringLiteral(" \u201C") + account.name
        + QStringLiteral("\u201D");
}

QString balanceText(const Account &account, const QString &code, const QString &locale)
{
    const auto balance = account.balances.constFind(code);
    if (balance == account.balances.cend())
        return QStringLiteral("\u2014");
    // Cuts the code and the one character after it, so for "EUR" the first 4 characters go. This
    // relies on Money::format putting the code first with a single separator behind it.
    return Money::format(*balance, code, locale).mid(code.size() + 1);
}

QString balanceAccessibleText(const Account &account, const QString &code, const QString &locale)
{
    const auto balance = account.balances.constFind(code);
    const QString amount = balance == account.balances.cend()
        ? AccountsCopy::text(QStringLiteral("unknown"), locale)
        : Money::format(*balance, code, locale);
    return AccountsReportCopy::text(QStringLiteral("currentBalance"), locale) + QLatin1Char(' ')
        + amount;
}

const QList<AccountEntryAction> &entryActions()
{
    // Built once, on the first call, so the returned reference stays valid. Rights must be asked
    // with the permission, not the kind: "transfer" needs "transferOut".
    static const QList<AccountEntryAction> actions{
        { QStringLiteral("expense"), QStringLiteral("expense") },
        { QStringLiteral("income"), QStringLiteral("income") },
        { QStringLiteral("transfer"), QStringLiteral("transferOut") },
        { QStringLiteral("exchange"), QStringLiteral("exchange") },
        { QStringLiteral("opening"), QStringLiteral("opening") },
    };
    return actions;
}

QList<AccountEntryAction> allowedEntryActions(const LedgerStore &store, const QString &accountID)
{
    QList<AccountEntryAction> allowed;
    for (const AccountEntryAction &action : entryActions()) {
        if (store.can(action.permission, accountID))
            allowed.append(action);
    }
    return allowed;
}

bool hasEntryActions(const LedgerStore &store, const QString &accountID)
{
    return !allowedEntryActions(store, accountID).isEmpty();
}

bool openingAllowed(const LedgerStore &store, const QString &accountID, const QString &currency)
{
    const auto &snapshot = store.snapshot();
    return snapshot && OpeningBalancePolicy::evaluate(*snapshot, accountID, currency).canRecord();
}

std::optional<AccountEntryRoute> entryRoute(const LedgerStore &store, const QString &kind,
                                            const Account &account, const QString &currency)
{
    if (store.isBusy() || account.archived)
        return std::nullopt;
    for (const AccountEntryAction &action : entryActions()) {
        // A kind outside the table ends without a route, just as a missing right does. The new id
        // makes two otherwise equal requests compare as different.
        if (action.kind == kind && store.can(action.permission, account.id))
            return AccountEntryRoute{ QUuid::createUuid(), kind, account.id, currency };
    }
    return std::nullopt;
}

std::optional<AccountReportRoute> reportRoute(const std::optional<LedgerSnapshot> &snapshot,
                                              const Account &account, const QString &currency)
{
    if (!snapshot || !snapshot->currentMember.can(QStringLiteral("view"), account.id))
        return std::nullopt;
    return AccountReportRoute{ snapshot->company.id, account.id, currency };
}

} // namespace AccountsPage
