#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <optional>
#include <tuple>

// Bodies and replies of sign-in, sign-up, the demo company and sign-out. Texts are sent exactly
// as the caller passes them.

struct Login
{
    QString email{};
    QString password{};

    friend bool operator==(const Login &, const Login &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "email", &Login::email },
                           Json::Field{ "password", &Login::password } };
    }
};

struct Registration
{
    QString name{};
    QString email{};
    QString password{};
    QString companyName{};
    QList<QString> countries{};
    std::optional<QString> invitationCode{};

    friend bool operator==(const Registration &, const Registration &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "name", &Registration::name },
                           Json::Field{ "email", &Registration::email },
                           Json::Field{ "password", &Registration::password },
                           Json::Field{ "companyName", &Registration::companyName },
                           Json::Field{ "countries", &Registration::countries },
                           Json::Field{ "invitationCode", &Registration::invitationCode } };
    }
};

struct DemoRequest
{
    QString locale{}; // one of the four interface locales
    std::optional<QString> profile{};

    friend bool operator==(const DemoRequest &, const DemoRequest &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "locale", &DemoRequest::locale },
                           Json::Field{ "profile", &DemoRequest::profile } };
    }
};

// The body of requests that carry nothing: "{}".
struct Empty
{
    friend bool operator==(const Empty &, const Empty &) = default;
    static constexpr auto jsonFields() { return std::tuple{}; }
};

// The reply of signing out and of a password reset. The flag is read as sent; a false `ok` is
// the service saying the request did not succeed, and callers treat it as a failure.
struct OK
{
    bool ok = false;

    friend bool operator==(const OK &, const OK &) = default;
    static constexpr auto jsonFields() { return std::tuple{ Json::Field{ "ok", &OK::ok } }; }
};
