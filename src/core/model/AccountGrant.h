#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <tuple>

// The account actions a member may perform on one account.
struct AccountGrant
{
    QString accountID{};
    QList<QString> actions{};

    friend bool operator==(const AccountGrant &, const AccountGrant &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "accountID", &AccountGrant::accountID },
                           Json::Field{ "actions", &AccountGrant::actions } };
    }
};
