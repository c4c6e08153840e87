#pragma once

#include "language/WordTable.h"

#include <QString>

#include <optional>

// The texts of one command that the books keep only up to a length; an absent text is not
// checked.
struct CommandTexts
{
    std::optional<QString> note{};
    std::optional<QString> reason{}; // a capital or dividend reversal's reason
    std::optional<QString> name{}; // a capital or dividend participant's name
    std::optional<QString> period{};
    std::optional<QString> entryReversalReason{}; // the reason of a ledger entry's reversal
};

namespace CommandTextLimit {

const WordTable &table();

// The message that a text is longer than `limit` characters, in the words of `key` (the table's
// "nameTooLong", "noteTooLong", ...) and with the limit written as `locale` writes numbers.
[[nodiscard]] QString tooLong(const QString &key, qsizetype limit, const QString &locale);

// The message naming the first text the books would refuse as too long; none when all fit.
[[nodiscard]] std::optional<QString> refusal(const CommandTexts &texts, const QString &locale);

} // namespace CommandTextLimit
