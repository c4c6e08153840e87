/*
 * Checks a reversal against the record it undoes before the two are kept together, and finds the
 * ownership version that applies on a day. `stillMatches` repeats the lookup of `ownership`, so
 * both go by the same rule.
 */
#include "capital/CapitalFormPreview.h"

#include "capital/CapitalFormRoute.h"
#include "model/CapitalError.h"

namespace {

CapitalCommand checkedReverseCommand(CapitalCommand command,
                                     const CapitalContribution &contribution)
{
    if (command.action != CapitalAction::kReverse || !command.contributionID
        || *command.contributionID != contribution.id || contribution.reversalOf)
        throw CapitalError(CapitalError::Kind::invalidState);
    return command;
}

} // namespace

// `command` is declared before `contribution`, so the check reads the parameter before it is moved
// from.
CapitalCorrectionPreview::CapitalCorrectionPreview(CapitalCommand command,
                                                   CapitalContribution contribution)
    : command(checkedReverseCommand(std::move(command), contribution)),
      contribution(std::move(contribution))
{
}

namespace CapitalPreviewSelection {

std::optional<CapitalOwnershipVersion> ownership(const CapitalState &book, const QString &day)
{
    for (auto it = book.ownershipVersions.crbegin(); it != book.ownershipVersions.crend(); ++it) {
        // Texts are compared, which follows the calendar for ISO dates: with versions of
        // 2026-01-01 and then 2026-03-01, the day 2026-02-10 passes over the second and takes the
        // first.
        if (it->date <= day)
            return *it;
    }
    return std::nullopt;
}

bool stillMatches(const std::optional<CapitalOwnershipVersion> &captured, const CapitalState &book,
                  const QString &day)
{
    if (!captured)
        return false;
    const std::optional<CapitalOwnershipVersion> inForce = ownership(book, day);
    return inForce && *inForce == *captured;
}

} // namespace CapitalPreviewSelection
