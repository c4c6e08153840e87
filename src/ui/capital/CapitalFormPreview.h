#pragma once

#include "model/CapitalCommand.h"
#include "model/CapitalState.h"

#include <QString>

#include <exception>
#include <optional>

// The ownership version the form captured is no longer the one in force: reload before copying.
class CapitalPreviewError : public std::exception
{
public:
    enum class Kind { staleOwnership };

    explicit CapitalPreviewError(Kind kind = Kind::staleOwnership) : m_kind(kind) { }
    [[nodiscard]] Kind kind() const { return m_kind; }
    const char *what() const noexcept override { return "staleOwnership"; }

    friend bool operator==(const CapitalPreviewError &, const CapitalPreviewError &) = default;

private:
    Kind m_kind;
};

// A reverse command with the contribution it undoes, kept so a held reversal still shows what
// it reverses after the book has marked that contribution reversed.
struct CapitalCorrectionPreview
{
    CapitalCommand command;
    CapitalContribution contribution;

    // Throws CapitalError::invalidState unless the command reverses exactly this contribution
    // and the contribution is not itself a reversal.
    CapitalCorrectionPreview(CapitalCommand command, CapitalContribution contribution);

    friend bool operator==(const CapitalCorrectionPreview &, const CapitalCorrectionPreview &)
        = default;
};

namespace CapitalPreviewSelection {

// The version in force on `day`: the last one in book position dated on or before it. Dates are
// taken as they stand (the walk follows book order, not dates).
[[nodiscard]] std::optional<CapitalOwnershipVersion> ownership(const CapitalState &book,
                                                               const QString &day);

// Whether a captured version is still, by value, the one in force on `day`; nothing captured or
// nothing in force never matches.
[[nodiscard]] bool stillMatches(const std::optional<CapitalOwnershipVersion> &captured,
                                const CapitalState &book, const QString &day);

} // namespace CapitalPreviewSelection
