#pragma once

#include "model/LedgerSnapshot.h"
#include "model/LedgerTransaction.h"

#include <QString>

// What the signed-in member may still do with a recorded transaction: correct it by reversal,
// or link further receipts to it. The record detail offers exactly what these allow and the
// local service refuses the rest, so both read the same rules. Pass the record as the snapshot
// stores it, not a member's cut of it, so that legs the member cannot see still count.
namespace LedgerRecordAccess {

// The kind the record counts as: the kind of the record a reversal reverses when the snapshot
// has it, else its own.
[[nodiscard]] QString financialKind(const LedgerTransaction &transaction,
                                    const LedgerSnapshot &snapshot);

// A record that is neither a reversal nor reversed, not made by the capital or dividend book
// (those books reverse their own records), a transfer or exchange with its two legs, and one
// the member may reverse by the entry rules.
[[nodiscard]] bool canReverse(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot);

// Receipts may be linked to a record that is neither a reversal nor reversed, whose every
// account the member may view, and which the member recorded or may correct; a book's record
// needs that book's posting right and, unless the member recorded it, its correcting right.
[[nodiscard]] bool canAttach(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot);

// The most receipts one record carries, those linked and those waiting to be linked together.
inline constexpr int kMaxReceipts = 10;

} // namespace LedgerRecordAccess
