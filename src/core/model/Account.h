#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <tuple>

// One money account of the company, with the balances the service computed.
struct Account
{
    QString id{};
    QString name{};
    QList<QString> currencies{};
    std::optional<QString> ownerMemberID{};
    bool archived = false;
    QMap<QString, qint64> balances{}; // currency code -> minor units
    std::optional<QString> purpose{}; // "operating", "employee" or "refund"
    std::optional<QString> operatorMemberID{};
    std::optional<QString> returnAccountID{};

    // An employee or refund account, or any account owned by a member.
    [[nodiscard]] bool isEmployeeAccount() const;
    // The operator when there is one, else the owner.
    [[nodiscard]] std::optional<QString> responsibleMemberID() const;
    // The stored purpose whatever its text; without one, "employee" for an account with an
    // owner member and "operating" otherwise.
    [[nodiscard]] QString effectivePurpose() const;
    // The balance under exactly this currency code; 0 when the account has none.
    [[nodiscard]] qint64 balance(const QString &currency) const;

    friend bool operator==(const Account &, const Account &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &Account::id },
                           Json::Field{ "name", &Account::name },
                           Json::Field{ "currencies", &Account::currencies },
                           Json::Field{ "ownerMemberID", &Account::ownerMemberID },
                           Json::Field{ "archived", &Account::archived },
                           Json::Field{ "balances", &Account::balances },
                           Json::Field{ "purpose", &Account::purpose },
                           Json::Field{ "operatorMemberID", &Account::operatorMemberID },
                           Json::Field{ "returnAccountID", &Account::returnAccountID } };
    }
};
