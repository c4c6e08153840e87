#pragma once

#include "model/JsonField.h"

#include <QString>

#include <optional>
#include <tuple>

// The company's feature switches and bookkeeping start, as the snapshot carries them.
struct FinancialSettings
{
    qint64 revision = 0; // named by every settings command as its expected revision
    bool contributionsEnabled = false;
    bool dividendsEnabled = false;
    std::optional<QString> bookkeepingStartDate{}; // LedgerDay text
    std::optional<QString> initializationMode{}; // "fromBeginning" or "fromExisting"
    std::optional<QString> initializedAt{}; // set by the service, only carried
    std::optional<bool> featuresConfigured{}; // absent counts as true

    friend bool operator==(const FinancialSettings &, const FinancialSettings &) = default;
    static constexpr auto jsonFields()
    {
        using T = FinancialSettings;
        return std::tuple{ Json::Field{ "revision", &T::revision },
                           Json::Field{ "contributionsEnabled", &T::contributionsEnabled },
                           Json::Field{ "dividendsEnabled", &T::dividendsEnabled },
                           Json::Field{ "bookkeepingStartDate", &T::bookkeepingStartDate },
                           Json::Field{ "initializationMode", &T::initializationMode },
                           Json::Field{ "initializedAt", &T::initializedAt },
                           Json::Field{ "featuresConfigured", &T::featuresConfigured } };
    }
};
