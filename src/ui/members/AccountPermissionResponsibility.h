#pragma once

#include "model/Account.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// A named group of account actions, the unit in which the grants editor shows a member's
// grants. Its id is also the AccessCopy key of its title. Every known action belongs to exactly
// one of the seven.
struct AccountPermissionResponsibility
{
    QString id;
    QSet<QString> actions;

    friend bool operator==(const AccountPermissionResponsibility &,
                           const AccountPermissionResponsibility &)
        = default;

    // read, bookkeeping, funds, correction, opening, dividend, capital; in that order.
    [[nodiscard]] static const QList<AccountPermissionResponsibility> &all();

    // The responsibilities offered on one account, in the order of all(), each narrowed to the
    // actions that may be granted there or are already granted (`selected`), so a grant that
    // is no longer allowed stays visible until it is switched off. Empty ones are left out.
    [[nodiscard]] static QList<AccountPermissionResponsibility>
    available(const Account &account, const std::optional<QString> &memberID,
              const QSet<QString> &selected);
};
