#pragma once

#include "model/AuthResponse.h"
#include "model/JsonField.h"
#include "model/PendingCompanyRegistration.h"

#include <variant>

// The reply of sign-up: either an application awaiting approval or a signed-in session. The
// reply is one flat object; the keys "status", "token" and "snapshot" decide the case. Read only.
struct CompanyRegistrationResponse
{
    std::variant<PendingCompanyRegistration, AuthResponse> result{};

    [[nodiscard]] const PendingCompanyRegistration *pending() const
    {
        return std::get_if<PendingCompanyRegistration>(&result);
    }
    [[nodiscard]] const AuthResponse *authenticated() const
    {
        return std::get_if<AuthResponse>(&result);
    }

    static CompanyRegistrationResponse readJson(Json::Element element);
};
