#pragma once

#include "model/LedgerSnapshot.h"

#include <QString>

#include <exception>
#include <optional>

// Whether a failed settings or opening-balance request keeps its command for an unchanged re-send.
namespace FinancialRequestRecovery {

// True when the outcome is uncertain (resultIsUncertain). A re-send of a command that was already
// pending is also kept when it was refused with 401, 403, 404 or 429: the first attempt may have
// succeeded, and such a refusal of the second says nothing about the first.
[[nodiscard]] bool shouldRetain(const std::exception_ptr &error, bool hadPendingRequest);

// The company and member a request was sent for. An answer is applied only while the store still
// shows the same pair: after a switch of company or a sign-out it belongs to nobody on screen.
struct Identity
{
    std::optional<QString> companyID;
    std::optional<QString> memberID;

    [[nodiscard]] static Identity of(const std::optional<LedgerSnapshot> &snapshot)
    {
        if (!snapshot)
            return {};
        return { snapshot->company.id, snapshot->currentMember.id };
    }
    friend bool operator==(const Identity &, const Identity &) = default;
};

} // namespace FinancialRequestRecovery
