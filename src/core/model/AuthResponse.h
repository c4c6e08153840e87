#pragma once

#include "model/JsonField.h"
#include "model/LedgerSnapshot.h"

#include <QString>

#include <tuple>

// The reply of sign-in and of starting the demo company. It has no equality: the token is only
// handed on to the session, never compared.
struct AuthResponse
{
    QString token{};
    LedgerSnapshot snapshot;

    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "token", &AuthResponse::token },
                           Json::Field{ "snapshot", &AuthResponse::snapshot } };
    }
};
