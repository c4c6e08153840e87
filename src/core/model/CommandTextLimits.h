#pragma once

#include <QtGlobal>

// The longest texts the books keep: the forms refuse longer ones before sending, and the local
// service refuses a command that carries one.
namespace CommandTextLimits {

// A note, counted as typed.
inline constexpr qsizetype kNote = 2000;
// A name, a period or a reversal's reason in the capital and dividend books, counted trimmed.
inline constexpr qsizetype kShortText = 200;
// The reason of a ledger entry's reversal, counted trimmed.
inline constexpr qsizetype kEntryReversalReason = 2000;
// An account's name, counted trimmed.
inline constexpr qsizetype kAccountName = 100;

} // namespace CommandTextLimits
