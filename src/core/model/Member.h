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

    // Rights. Every answer is false for an inactive member. With a permission list the
    // company-wide answers come from its words alone; without one the role decides.

    // Whether the member may perform an account action word on one account.
    [[nodiscard]] bool can(const QString &action, const QString &accountID) const;
    [[nodiscard]] bool canViewCompany() const;
    [[nodiscard]] bool canExport() const;
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] bool canViewDividends() const;
    [[nodiscard]] bool canPostDividends() const;
    [[nodiscard]] bool canSettleDividends() const;
    [[nodiscard]] bool canCorrectDividends() const;
    [[nodiscard]] bool canExportDividends() const;
    [[nodiscard]] bool canViewCapital() const;
    [[nodiscard]] bool canPostCapital() const;
    [[nodiscard]] bool canCorrectCapital() const;
    [[nodiscard]] bool canExportCapital() const;
    [[nodiscard]] bool canManageCapital() const;
    [[nodiscard]] bool canCopyOwnershipToDividends() const;
    // Whether any part of the capital area is reachable.
    [[nodiscard]] bool canAccessCapital() const;
    // Whether some grant allows creating any entry at all; the role and accountIDs do not count.
    [[nodiscard]] bool canRecord() const;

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
