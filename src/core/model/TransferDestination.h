#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <tuple>

// An account the service offers as a transfer target beyond the member's own accounts.
struct TransferDestination
{
    QString id{};
    QString name{};
    QList<QString> currencies{};
    bool allowsFunding = false; // may receive a transfer of purpose "funding"
    bool allowsReturn = false; // may receive a transfer of purpose "return"

    friend bool operator==(const TransferDestination &, const TransferDestination &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &TransferDestination::id },
                           Json::Field{ "name", &TransferDestination::name },
                           Json::Field{ "currencies", &TransferDestination::currencies },
                           Json::Field{ "allowsFunding", &TransferDestination::allowsFunding },
                           Json::Field{ "allowsReturn", &TransferDestination::allowsReturn } };
    }
};
