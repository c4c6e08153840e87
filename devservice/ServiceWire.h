/*
 * Gives request bodies a typed form that the route handlers name in decodeBody. In each record,
 * jsonFields() pairs a JSON key with a pointer to the member that holds its value, so one codec
 * can walk the tuple and no record needs parsing code of its own. The table is built at compile
 * time and has to be kept in step by hand: a member without an entry in it is invisible to the
 * codec.
 */
#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// Request bodies that the client sends as plain string maps and that have no record of their
// own in the client's model. Every other body and reply is the client's record (src/core/model).

struct AccessStartRequest
{
    QString email;
    QString invitationCode;
    QString purpose; // "join" or "reset"
    // Optional, so that a request without a locale can be told from one with an empty text.
    std::optional<QString> locale;
    static constexpr auto jsonFields()
    {
        using T = AccessStartRequest;
        // The key texts are what the client sends. A member can be renamed freely as long as its
        // key stays; changing a key breaks the clients that send the old one.
        return std::tuple{ Json::Field{ "email", &T::email },
                           Json::Field{ "invitationCode", &T::invitationCode },
                           Json::Field{ "purpose", &T::purpose },
                           Json::Field{ "locale", &T::locale } };
    }
};

struct AccessVerifyRequest
{
    QString challengeID;
    QString code;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "challengeID", &AccessVerifyRequest::challengeID },
                           Json::Field{ "code", &AccessVerifyRequest::code } };
    }
};

struct AccessCompleteRequest
{
    // Completing names the challenge again, as verifying does, but carries a ticket where
    // verifying carries the code.
    QString challengeID;
    QString ticket;
    QString name;
    QString password;
    std::optional<QString> locale;
    static constexpr auto jsonFields()
    {
        using T = AccessCompleteRequest;
        return std::tuple{ Json::Field{ "challengeID", &T::challengeID },
                           Json::Field{ "ticket", &T::ticket }, Json::Field{ "name", &T::name },
                           Json::Field{ "password", &T::password },
                           Json::Field{ "locale", &T::locale } };
    }
};

struct SwitchCompanyRequest
{
    QString companyID;
    static constexpr auto jsonFields()
    {
        // A single field still makes a tuple of one element, so the codec treats this record like
        // the larger ones.
        return std::tuple{ Json::Field{ "companyID", &SwitchCompanyRequest::companyID } };
    }
};

struct CompanyApplicationRequest
{
    QString companyName;
    QString requestID;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "companyName", &CompanyApplicationRequest::companyName },
                           Json::Field{ "requestID", &CompanyApplicationRequest::requestID } };
    }
};

// The body of previewing and of accepting an invitation code.
struct InvitationCodeRequest
{
    QString code;
    std::optional<QString> locale;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "code", &InvitationCodeRequest::code },
                           Json::Field{ "locale", &InvitationCodeRequest::locale } };
    }
};
