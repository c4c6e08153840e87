#pragma once

#include "model/JsonField.h"

#include <QString>

#include <tuple>

// Which sample data a demo company was made from.
struct DemoDescriptor
{
    // The sample-data version this client expects; an older or missing descriptor marks a legacy
    // demo session.
    static constexpr qint64 currentVersion = 8;

    qint64 version = 0;
    QString locale{};

    friend bool operator==(const DemoDescriptor &, const DemoDescriptor &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "version", &DemoDescriptor::version },
                           Json::Field{ "locale", &DemoDescriptor::locale } };
    }
};
