/*
 * Sorts account permission actions into named responsibilities and works out which to offer for
 * one account and member. A fixed table holds the grouping, and available() filters it without
 * changing it.
 */
#include "members/AccountPermissionResponsibility.h"

#include "rules/AccessPermissionTemplate.h"

const QList<AccountPermissionResponsibility> &AccountPermissionResponsibility::all()
{
    // The order here is the order available() returns. An action absent from this table is never
    // offered, even when it is selected.
    static const QList<AccountPermissionResponsibility> groups{
        { QStringLiteral("responsibilityRead"), { QStringLiteral("view") } },
        { QStringLiteral("responsibilityBookkeeping"),
          { QStringLiteral("income"), QStringLiteral("expense"), QStringLiteral("refund") } },
        { QStringLiteral("responsibilityFunds"),
          { QStringLiteral("transferOut"), QStringLiteral("transferIn"),
            QStringLiteral("exchange") } },
        { QStringLiteral("responsibilityCorrection"), { QStringLiteral("correct") } },
        { QStringLiteral("responsibilityOpening"), { QStringLiteral("opening") } },
        { QStringLiteral("responsibilityDividend"), { QStringLiteral("distribution") } },
        { QStringLiteral("responsibilityCapital"), { QStringLiteral("capitalContribution") } },
    };
    return groups;
}

QList<AccountPermissionResponsibility> AccountPermissionResponsibility::available(
    const Account &account, const std::optional<QString> &memberID, const QSet<QString> &selected)
{
    QList<AccountPermissionResponsibility> offered;
    for (const AccountPermissionResponsibility &group : all()) {
        QSet<QString> actions;
        for (const QString &action : group.actions) {
            // A selected action stays although the template refuses it: with "refund" selected and
            // only "view" allowed, the result is the read group and a bookkeeping group holding
            // just "refund".
            if (selected.contains(action)
                || AccessPermissionTemplate::allowed(action, account, memberID))
                actions.insert(action);
        }
        // A group left with no actions is dropped, so callers never receive an empty one.
        if (!actions.isEmpty())
            offered.append({ group.id, actions });
    }
    return offered;
}
