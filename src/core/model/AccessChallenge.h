#pragma once

#include "model/JsonField.h"

#include <QString>

#include <tuple>

// The replies of the e-mail access-code flow: a code was sent, then a code was accepted.

struct AccessChallenge
{
    QString challengeID{}; // named by the verification step

    friend bool operator==(const AccessChallenge &, const AccessChallenge &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "challengeID", &AccessChallenge::challengeID } };
    }
};

struct AccessVerification
{
    QString ticket{}; // one-time proof of the verified code, sent back by the completion step
    bool existingAccount = false;
    QString companyName{};
    QString email{};

    friend bool operator==(const AccessVerification &, const AccessVerification &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "ticket", &AccessVerification::ticket },
                           Json::Field{ "existingAccount", &AccessVerification::existingAccount },
                           Json::Field{ "companyName", &AccessVerification::companyName },
                           Json::Field{ "email", &AccessVerification::email } };
    }
};
