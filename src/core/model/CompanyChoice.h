#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <tuple>

// One company the signed-in user belongs to.
struct CompanyChoice
{
    QString id{};
    QString name{};

    friend bool operator==(const CompanyChoice &, const CompanyChoice &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &CompanyChoice::id },
                           Json::Field{ "name", &CompanyChoice::name } };
    }
};

// The reply of the company list, in the service's order.
struct CompanyChoices
{
    QList<CompanyChoice> companies{};

    friend bool operator==(const CompanyChoices &, const CompanyChoices &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "companies", &CompanyChoices::companies } };
    }
};
