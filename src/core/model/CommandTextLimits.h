#pragma once

#include <QtGlobal>

// The longest texts the books keep: the forms refuse longer ones before sending, and the local
// service refuses a command that carries one.
namespace CommandTextLimits {

// A note, counted as typed.
inline constexpr qsizetype kNote = 2000;
// A period or a reversal's reason in the capital and dividend books, counted trimmed. (Names have
// the rule of every name other members see, ShownName.)
inline constexpr qsizetype kShortText = 200;
// The reason of a ledger entry's reversal, counted trimmed.
inline constexpr qsizetype kEntryReversalReason = 2000;

} // namespace CommandTextLimits
