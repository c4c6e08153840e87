/*
 * Describes four request bodies as plain structs, each with a jsonFields() tuple that pairs a wire
 * name with the member holding its value. The tuple is the only link between the two: a member
 * left out of it would still count in operator== but have no wire name. Optional members keep "not
 * given" apart from an empty text or list.
 */
#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// Bodies of creating, changing and archiving accounts and of the company's colour choice.

struct AccountCreate
{
    QString name{};
    QList<QString> currencies{};
    // This and the members below start absent, so a creator can leave them out; name and
    // currencies are plain members and have a value from the start, if only an empty one.
    std::optional<QString> ownerMemberID{};
    std::optional<QString> operatorMemberID{};
    std::optional<QString> purpose{};
    std::optional<QString> returnAccountID{};
    std::optional<QList<QString>> fundingMemberIDs{};

    friend bool operator==(const AccountCreate &, const AccountCreate &) = default;
    static constexpr auto jsonFields()
    {
        using T = AccountCreate;
        return std::tuple{ Json::Field{ "name", &T::name },
                           Json::Field{ "currencies", &T::currencies },
                           Json::Field{ "ownerMemberID", &T::ownerMemberID },
                           Json::Field{ "operatorMemberID", &T::operatorMemberID },
                           Json::Field{ "purpose", &T::purpose },
                           Json::Field{ "returnAccountID", &T::returnAccountID },
                           Json::Field{ "fundingMemberIDs", &T::fundingMemberIDs } };
    }
};

// Only the fields that are set are sent; nothing set is "{}".
struct AccountUpdate
{
    // Absent and set-but-empty differ: the first leaves the field out, the second is a set value
    // and so is sent.
    std::optional<QList<QString>> addCurrencies{};
    std::optional<bool> acknowledgeCurrencyAccess{};
    std::optional<QString> name{};
    std::optional<QString> purpose{};
    std::optional<QString> operatorMemberID{};
    std::optional<QString> returnAccountID{};
    std::optional<QList<QString>> fundingMemberIDs{};
    // An optional holding false is itself truthy, so testing the optional asks whether the field
    // is set, not whether the account is to be archived.
    std::optional<bool> archived{};
    std::optional<bool> acknowledgeHistoryAccess{};

    friend bool operator==(const AccountUpdate &, const AccountUpdate &) = default;
    static constexpr auto jsonFields()
    {
        using T = AccountUpdate;
        return std::tuple{
            Json::Field{ "addCurrencies", &T::addCurrencies },
            Json::Field{ "acknowledgeCurrencyAccess", &T::acknowledgeCurrencyAccess },
            Json::Field{ "name", &T::name },
            Json::Field{ "purpose", &T::purpose },
            Json::Field{ "operatorMemberID", &T::operatorMemberID },
            Json::Field{ "returnAccountID", &T::returnAccountID },
            Json::Field{ "fundingMemberIDs", &T::fundingMemberIDs },
            Json::Field{ "archived", &T::archived },
            Json::Field{ "acknowledgeHistoryAccess", &T::acknowledgeHistoryAccess }
        };
    }
};

// Unlike AccountUpdate::archived, the flag here is not optional and starts as true, so a
// default-built value asks for archiving and false has to be set explicitly.
struct Archive
{
    bool archived = true;

    friend bool operator==(const Archive &, const Archive &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "archived", &Archive::archived } };
    }
};

// Carries one kind word and one colour id, the same pair that an entry of
// Company::transactionColors holds.
struct TransactionColorSelection
{
    QString kind{}; // transaction kind word
    QString colorID{}; // a colour of the transaction palette

    friend bool operator==(const TransactionColorSelection &, const TransactionColorSelection &)
        = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "kind", &TransactionColorSelection::kind },
                           Json::Field{ "colorID", &TransactionColorSelection::colorID } };
    }
};
