/*
 * Describes a sent invitation and the list that wraps such records, each type pairing its members
 * with JSON keys in a constexpr tuple.
 */
#pragma once

#include "model/AccountGrant.h"
#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// An invitation the company has sent and nobody has accepted yet.
struct PendingInvitation
{
    QString id{};
    QString name{};
    QString email{};
    QString role{};
    QList<QString> permissions{};
    QList<AccountGrant> accountGrants{};
    // No value differs from an empty text: two invitations that differ only in that compare
    // unequal.
    std::optional<QString> createdAt{};
    QString expiresAt{};
    QString status{};

    // Lists compare element by element in order, so the same permissions in another order make two
    // invitations unequal.
    friend bool operator==(const PendingInvitation &, const PendingInvitation &) = default;
    static constexpr auto jsonFields()
    {
        using T = PendingInvitation;
        return std::tuple{ Json::Field{ "id", &T::id },
                           Json::Field{ "name", &T::name },
                           Json::Field{ "email", &T::email },
                           Json::Field{ "role", &T::role },
                           Json::Field{ "permissions", &T::permissions },
                           Json::Field{ "accountGrants", &T::accountGrants },
                           Json::Field{ "createdAt", &T::createdAt },
                           Json::Field{ "expiresAt", &T::expiresAt },
                           Json::Field{ "status", &T::status } };
    }
};

// The reply of the invitation list and of revoking an invitation.
struct InvitationListResponse
{
    QList<PendingInvitation> invitations{};

    friend bool operator==(const InvitationListResponse &, const InvitationListResponse &)
        = default;
    static constexpr auto jsonFields()
    {
        // One field still gives a tuple, of size one, so this type offers the same form of table
        // as `PendingInvitation`.
        return std::tuple{ Json::Field{ "invitations", &InvitationListResponse::invitations } };
    }
};
