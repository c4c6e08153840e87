#pragma once

#include <QString>

// The participant detail a dividend page asks for: one participant in one currency. The id is
// the route's identity; the currency may change while the detail stays the same.
struct DividendPersonRoute
{
    QString id{};
    QString currency{};

    friend bool operator==(const DividendPersonRoute &, const DividendPersonRoute &) = default;
};

// The allocation detail a dividend page asks for.
struct DividendBatchRoute
{
    QString id{};

    friend bool operator==(const DividendBatchRoute &, const DividendBatchRoute &) = default;
};
