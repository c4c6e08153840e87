#pragma once

#include "model/JsonField.h"

#include <QString>

#include <tuple>

// The one credential kept on the device between runs: the bearer token of the signed-in session
// and whether it belongs to a sample company. Both members are always written and required.
struct SavedSession
{
    QString token{};
    bool isDemo = false;

    friend bool operator==(const SavedSession &, const SavedSession &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "token", &SavedSession::token },
                           Json::Field{ "isDemo", &SavedSession::isDemo } };
    }
};
