#pragma once

#include "model/Account.h"
#include "model/LedgerSnapshot.h"
#include "model/LedgerTransaction.h"
#include "model/Member.h"

#include <QList>
#include <QString>

#include <optional>

// Which accounts the signed-in member may use for each kind of entry, where transfers and
// exchanges may go, which incomes a refund may point back to, and who may correct or reverse a
// record. Forms offer only what these rules allow; every list keeps snapshot order.
namespace LedgerEntryAccess {

// The account action an entry kind needs: "transferOut" for "transfer", the kind itself otherwise.
[[nodiscard]] QString action(const QString &kind);

// The accounts the current member may use as the source of an entry of this kind.
[[nodiscard]] QList<Account> accounts(const LedgerSnapshot &snapshot, const QString &kind);

// The accounts an entry of this kind from `sourceID` may go to, in `currency`.
[[nodiscard]] QList<Account> destinations(const LedgerSnapshot &snapshot, const QString &kind,
                                          const QString &sourceID, const QString &currency);

// Unreversed incomes in `currency` whose every leg the member may view.
[[nodiscard]] QList<LedgerTransaction> refundableIncomes(const LedgerSnapshot &snapshot,
                                                         const QString &currency);
// Whether the transaction of that id is among `refundableIncomes(snapshot, currency)`, without
// building the list.
[[nodiscard]] bool isRefundableIncome(const LedgerSnapshot &snapshot, const QString &currency,
                                      const QString &transactionID);

// "return" out of an employee account, "funding" into one, none otherwise.
[[nodiscard]] std::optional<QString> transferPurpose(const Account &source,
                                                     const Account &destination);

// The member may view and correct every account the transaction touches.
[[nodiscard]] bool canCorrect(const LedgerTransaction &transaction, const Member &member);

// The current member may reverse the transaction.
[[nodiscard]] bool canReverse(const LedgerTransaction &transaction, const LedgerSnapshot &snapshot);

} // namespace LedgerEntryAccess
