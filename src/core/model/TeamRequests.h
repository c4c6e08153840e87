/*
 * Plain value records whose jsonFields() pairs each JSON key with a pointer to the member holding
 * its value, so the key list sits beside the data and is known at compile time. Defaulted equality
 * compares the members directly and does not go through that list. Members wrapped in
 * std::optional can be unset, which is distinct from being set to an empty value; the others hold
 * a default-constructed value until they are filled in.
 */
#pragma once

#include "model/AccountGrant.h"
#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// Bodies of inviting and changing members, of the company settings and of the member's profile.

struct Invite
{
    QString name{};
    QString email{};
    QString role{};
    QList<QString> accountIDs{};
    // Unset and an empty list are different states here and compare unequal, unlike accountIDs
    // above, which has no unset state.
    std::optional<QList<QString>> permissions{};
    std::optional<QList<AccountGrant>> accountGrants{};

    friend bool operator==(const Invite &, const Invite &) = default;
    static constexpr auto jsonFields()
    {
        // A member added to the struct must be listed here too: operator== picks it up by itself,
        // this tuple does not.
        return std::tuple{ Json::Field{ "name", &Invite::name },
                           Json::Field{ "email", &Invite::email },
                           Json::Field{ "role", &Invite::role },
                           Json::Field{ "accountIDs", &Invite::accountIDs },
                           Json::Field{ "permissions", &Invite::permissions },
                           Json::Field{ "accountGrants", &Invite::accountGrants } };
    }
};

// Both the reply of an invitation (the activation code) and the body of accepting one.
struct InviteResponse
{
    QString code{};

    friend bool operator==(const InviteResponse &, const InviteResponse &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "code", &InviteResponse::code } };
    }
};

// Only the fields that are set are sent.
struct MemberUpdate
{
    std::optional<QString> role{};
    std::optional<QList<QString>> accountIDs{};
    // Three states: unset, true and false. Testing the optional itself only tells whether a value
    // is present, so a stored false still tests as true.
    std::optional<bool> active{};
    std::optional<QList<QString>> permissions{};
    std::optional<QList<AccountGrant>> accountGrants{};

    friend bool operator==(const MemberUpdate &, const MemberUpdate &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "role", &MemberUpdate::role },
                           Json::Field{ "accountIDs", &MemberUpdate::accountIDs },
                           Json::Field{ "active", &MemberUpdate::active },
                           Json::Field{ "permissions", &MemberUpdate::permissions },
                           Json::Field{ "accountGrants", &MemberUpdate::accountGrants } };
    }
};

// A default-constructed value has every field unset; setting countries to an empty list gives a
// different value from leaving it unset.
struct SettingsUpdate
{
    std::optional<QString> name{};
    std::optional<QList<QString>> countries{};
    std::optional<QString> locale{};

    friend bool operator==(const SettingsUpdate &, const SettingsUpdate &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "name", &SettingsUpdate::name },
                           Json::Field{ "countries", &SettingsUpdate::countries },
                           Json::Field{ "locale", &SettingsUpdate::locale } };
    }
};

struct ProfileUpdate
{
    QString name{};

    friend bool operator==(const ProfileUpdate &, const ProfileUpdate &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "name", &ProfileUpdate::name } };
    }
};
