#pragma once

#include "model/JsonField.h"

#include <QString>

#include <tuple>

// What an invitation code leads to, shown before the user accepts it.
struct InvitationPreview
{
    QString companyName{};
    QString email{};

    friend bool operator==(const InvitationPreview &, const InvitationPreview &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "companyName", &InvitationPreview::companyName },
                           Json::Field{ "email", &InvitationPreview::email } };
    }
};
