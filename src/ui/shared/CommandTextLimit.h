#pragma once

#include "language/WordTable.h"

#include <QString>

#include <optional>

// The texts of one capital or dividend command that the books keep only up to a length; an absent
// text is not checked.
struct CommandTexts
{
    std::optional<QString> note{};
    std::optional<QString> reason{}; // a reversal's reason
    std::optional<QString> name{};
    std::optional<QString> period{};
};

namespace CommandTextLimit {

const WordTable &table();

// The message naming the first text the books would refuse as too long; none when all fit.
[[nodiscard]] std::optional<QString> refusal(const CommandTexts &texts, const QString &locale);

} // namespace CommandTextLimit
