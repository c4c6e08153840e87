#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QSet>
#include <QString>

#include <tuple>

// The account action words, as grants and permission lists spell them.
namespace AccountAction {
inline const QString view = QStringLiteral("view");
inline const QString transferIn = QStringLiteral("transferIn");
inline const QString exchange = QStringLiteral("exchange");
inline const QString refund = QStringLiteral("refund");
inline const QString correct = QStringLiteral("correct");
inline const QString distribution = QStringLiteral("distribution");
} // namespace AccountAction

// The account actions a member may perform on one account.
struct AccountGrant
{
    QString accountID{};
    QList<QString> actions{};

    // The 11 account action words; a word outside this set is never granted.
    static const QSet<QString> &knownActions();
    // The actions that let a member create entries: "income", "expense", "transferOut",
    // "exchange", "refund", "opening".
    static const QSet<QString> &creationActions();

    friend bool operator==(const AccountGrant &, const AccountGrant &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "accountID", &AccountGrant::accountID },
                           Json::Field{ "actions", &AccountGrant::actions } };
    }
};
