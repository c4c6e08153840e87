#pragma once

#include "model/AccountGrant.h"
#include "model/JsonField.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <tuple>

// One membership of a user in the company; every right of the client is answered from it.
struct Member
{
    QString id{};
    QString userID{};
    QString name{};
    QString email{};
    QString role{};
    QList<QString> accountIDs{}; // decide "view" while the member has no account grants
    QString locale{};
    bool active = false;
    std::optional<QList<QString>> permissions{}; // present (even empty): it decides, not the role
    std::optional<QList<AccountGrant>> accountGrants{};
    std::optional<QList<QString>> selectedCategoryIDs{};
    std::optional<QMap<QString, QString>> transactionColors{}; // kind word -> colour id

    friend bool operator==(const Member &, const Member &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &Member::id },
                           Json::Field{ "userID", &Member::userID },
                           Json::Field{ "name", &Member::name },
                           Json::Field{ "email", &Member::email },
                           Json::Field{ "role", &Member::role },
                           Json::Field{ "accountIDs", &Member::accountIDs },
                           Json::Field{ "locale", &Member::locale },
                           Json::Field{ "active", &Member::active },
                           Json::Field{ "permissions", &Member::permissions },
                           Json::Field{ "accountGrants", &Member::accountGrants },
                           Json::Field{ "selectedCategoryIDs", &Member::selectedCategoryIDs },
                           Json::Field{ "transactionColors", &Member::transactionColors } };
    }
};
