#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>

#include <optional>

// What the record detail pane derives from the record it shows and the store's snapshot,
// apart from its widgets.
namespace TransactionDetailRules {

// The record as the snapshot stores it (legs the member cannot see included), for the rule
// questions the service will ask of it too; the shown record when the snapshot lacks it.
[[nodiscard]] const LedgerTransaction &stored(const LedgerTransaction &shown,
                                              const LedgerSnapshot &snapshot);
// The record's receipts in the snapshot's order; ids the snapshot does not know are skipped.
[[nodiscard]] QList<Attachment> attachments(const LedgerTransaction &transaction,
                                            const LedgerSnapshot &snapshot);
// The dividend participant behind a dividend record (through the reversed record for a
// reversal), for a member who may view dividends.
[[nodiscard]] std::optional<QString> dividendParticipantID(const LedgerTransaction &transaction,
                                                           const LedgerSnapshot &snapshot,
                                                           bool canViewDividends);
// The capital participant behind a contribution record, likewise.
[[nodiscard]] std::optional<QString> capitalParticipantID(const LedgerTransaction &transaction,
                                                          const LedgerSnapshot &snapshot,
                                                          bool canViewCapital);
// The currency of the record's first leg, which the capital page opens on.
[[nodiscard]] std::optional<QString> firstLegCurrency(const LedgerTransaction &transaction);
// "correctTransferHint" for a transfer, "correctEntryHint" otherwise.
[[nodiscard]] QString correctionHintKey(const LedgerTransaction &transaction);
// The correction waits while anything runs and while uploaded receipts wait to be linked.
[[nodiscard]] bool correctionEnabled(bool storeBusy, bool receiptBusy, bool linking,
                                     const QStringList &pending);
// The rate an exchange's two recorded amounts imply ("1 USD = 25,000 VND", "≈" unless it is a
// whole number): none unless the record itself is an exchange of exactly two legs, one paid and
// one received in different currencies.
[[nodiscard]] std::optional<QString> actualExchangeRate(const LedgerTransaction &transaction,
                                                        const QString &locale);
// "doc" for a PDF (the exact media type), "photo" for anything else.
[[nodiscard]] QString receiptSymbol(const Attachment &attachment);

} // namespace TransactionDetailRules
