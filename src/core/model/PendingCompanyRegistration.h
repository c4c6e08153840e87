/*
 * Holds the four texts of an application and pairs each with its JSON key through member pointers,
 * so the table needs no instance.
 */
#pragma once

#include "model/JsonField.h"

#include <QString>

#include <tuple>

// A company application that awaits approval by the service.
struct PendingCompanyRegistration
{
    QString status{};
    QString applicationID{};
    QString companyName{};
    QString email{};

    friend bool operator==(const PendingCompanyRegistration &, const PendingCompanyRegistration &)
        = default;
    static constexpr auto jsonFields()
    {
        using T = PendingCompanyRegistration;
        // A new member needs its own entry here: the defaulted comparison takes it in by itself,
        // this tuple does not.
        return std::tuple{ Json::Field{ "status", &T::status },
                           Json::Field{ "applicationID", &T::applicationID },
                           Json::Field{ "companyName", &T::companyName },
                           Json::Field{ "email", &T::email } };
    }
};
