#pragma once

#include "model/JsonField.h"

#include <QString>

#include <optional>
#include <tuple>

// A change of the financial settings. "configure" carries both switches, "initialize" the start
// day and mode; the pages that build it choose the combination.
struct FinancialSettingsCommand
{
    QString action{}; // "configure" or "initialize"
    qint64 expectedRevision = 0;
    QString idempotencyKey{}; // kept unchanged when an uncertain result is retried
    std::optional<bool> contributionsEnabled{};
    std::optional<bool> dividendsEnabled{};
    std::optional<QString> bookkeepingStartDate{}; // LedgerDay text
    std::optional<QString> initializationMode{}; // "fromBeginning" or "fromExisting"

    friend bool operator==(const FinancialSettingsCommand &, const FinancialSettingsCommand &)
        = default;
    static constexpr auto jsonFields()
    {
        using T = FinancialSettingsCommand;
        return std::tuple{ Json::Field{ "action", &T::action },
                           Json::Field{ "expectedRevision", &T::expectedRevision },
                           Json::Field{ "idempotencyKey", &T::idempotencyKey },
                           Json::Field{ "contributionsEnabled", &T::contributionsEnabled },
                           Json::Field{ "dividendsEnabled", &T::dividendsEnabled },
                           Json::Field{ "bookkeepingStartDate", &T::bookkeepingStartDate },
                           Json::Field{ "initializationMode", &T::initializationMode } };
    }
};
