#pragma once

#include "model/JsonField.h"

#include <QString>

#include <tuple>

// The signed-in session kept in the secret store, one item per service address. Never sent to
// the service.
struct SavedSession
{
    QString token{};
    bool isDemo = false; // true only for a session of the sample company

    friend bool operator==(const SavedSession &, const SavedSession &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "token", &SavedSession::token },
                           Json::Field{ "isDemo", &SavedSession::isDemo } };
    }
};
