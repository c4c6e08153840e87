/*
 * Decides, without any widget, what the employee workspace offers and shows: which entry kinds an
 * account admits, how a balance reads on screen and aloud, which records count as recent, and
 * where a record leads. The functions keep no state and work from the snapshot, account or record
 * passed in. The offered kinds build on the check for returning funds, and both go through one
 * permission test that fails without a snapshot.
 */
#include "dashboard/EmployeeWorkspaceData.h"

#include "foundation/AccessCopy.h"
#include "money/Money.h"
#include "rules/AccessPermissionTemplate.h"
#include "shared/LedgerRowText.h"

#include <algorithm>

namespace {

std::optional<QString> currentMemberID(const std::optional<LedgerSnapshot> &snapshot)
{
    if (!snapshot)
        return std::nullopt;
    return snapshot->currentMember.id;
}

bool memberMay(const std::optional<LedgerSnapshot> &snapshot, const QString &action,
               const Account &account)
{
    // Both tests must pass: the member's own grant on this account, and the template for this
    // action and account.
    return snapshot && snapshot->currentMember.can(action, account.id)
        && AccessPermissionTemplate::allowed(action, account, currentMemberID(snapshot));
}

} // namespace

namespace EmployeeWorkspaceRules {

QStringList actions(const std::optional<LedgerSnapshot> &snapshot, const Account &account,
                    const QString &currency)
{
    QStringList kinds;
    for (const QString &kind : { QStringLiteral("expense"), QStringLiteral("income") }) {
        if (memberMay(snapshot, kind, account))
            kinds.append(kind);
    }
    // The grant is checked under "transferOut", while the kind handed to the form is "transfer".
    if (canReturn(snapshot, account, currency))
        kinds.append(QStringLiteral("transfer"));
    return kinds;
}

bool canReturn(const std::optional<LedgerSnapshot> &snapshot, const Account &account,
               const QString &currency)
{
    // Also false without a snapshot, so the code below can dereference it.
    if (!memberMay(snapshot, QStringLiteral("transferOut"), account))
        return false;
    if (!account.isEmployeeAccount() || !account.returnAccountID)
        return false;
    const QString &target = *account.returnAccountID;
    // A list that is present decides alone, even when it is empty; the accounts are searched only
    // when there is no list.
    if (snapshot->transferDestinations) {
        // A destination with the right id that fails the other tests does not end the search.
        return std::any_of(snapshot->transferDestinations->cbegin(),
                           snapshot->transferDestinations->cend(),
                           [&](const TransferDestination &destination) {
                               return destination.id == target && destination.allowsReturn
                                   && destination.currencies.contains(currency);
                           });
    }
    return std::any_of(snapshot->accounts.cbegin(), snapshot->accounts.cend(),
                       [&](const Account &candidate) {
                           // An account without a purpose counts as operating.
                           return candidate.id == target && !candidate.archived
                               && candidate.purpose.value_or(QStringLiteral("operating"))
                               == QLatin1String("operating")
                               && candidate.currencies.contains(currency);
                       });
}

QString balanceText(const Account &account, const QString &currency, const QString &locale)
{
    const auto found = account.balances.constFind(currency);
    if (found == account.balances.constEnd())
        return QStringLiteral("\u2014");
    // Drops the code and the one separator after it: for "USD" the text starts at character 4.
    // This relies on Money::format() putting the code first.
    return Money::format(*found, currency, locale).mid(currency.size() + 1);
}

QString balanceAccessibleText(const Account &account, const QString &currency,
                              const QString &locale)
{
    const auto found = account.balances.constFind(currency);
    const QString balance = found == account.balances.constEnd()
        ? AccessCopy::text(QStringLiteral("unknown"), locale)
        : Money::format(*found, currency, locale);
    return account.name + QStringLiteral(" \u00B7 ") + balance;
}

QList<LedgerTransaction> recentRecords(const LedgerSnapshot &visible, qsizetype limit)
{
    // Sorting works on a copy, so the snapshot keeps its own order.
    QList<LedgerTransaction> records = visible.transactions;
    std::stable_sort(records.begin(), records.end(), ledgerRecordsInOrder);
    // Only ever shortens: three records with a limit of 5 stay three, where a bare resize would
    // add empty ones.
    if (records.size() > limit)
        records.resize(limit);
    return records;
}

EmployeeLedgerTarget recordTarget(const LedgerTransaction &record, const LedgerSnapshot &visible,
                                  const QString &locale)
{
    // Built with the same arguments as the row in the workspace's recent section, so the first leg
    // here is the first amount shown there.
    const LedgerRowText text(record, visible, locale, QString(), QString(),
                             LedgerFlowDirection::all);
    if (text.legs.isEmpty())
        return { QString(), QString(), record.date };
    return { text.legs.first().accountID, text.legs.first().currency, record.date };
}

} // namespace EmployeeWorkspaceRules
