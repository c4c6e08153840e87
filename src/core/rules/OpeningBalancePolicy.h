#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>

#include <optional>

// Whether an opening balance may be recorded for one account and currency.
struct OpeningBalanceEligibility
{
    QString accountID;
    QString currency;
    bool hasAuthority = false; // the member may record an opening entry on the account
    QList<QString> activeOpeningIDs; // unreversed opening entries, ascending
    bool historyComplete = false; // every reversal link of the account's entries is consistent

    [[nodiscard]] bool canRecord() const
    {
        return hasAuthority && historyComplete && activeOpeningIDs.isEmpty();
    }

    friend bool operator==(const OpeningBalanceEligibility &, const OpeningBalanceEligibility &)
        = default;
};

// The opening-balance rules: who may record one where, on which day, and the earliest day of
// the member's visible history.
namespace OpeningBalancePolicy {

[[nodiscard]] OpeningBalanceEligibility evaluate(const LedgerSnapshot &snapshot,
                                                 const QString &accountID, const QString &currency);

// The verdict of evaluate() for every currency of every account, in snapshot order, from one
// pass over the ledger: the same answers at the cost of one evaluation, whatever the number of
// accounts. An account listed twice is judged by its first record, as evaluate() does.
[[nodiscard]] QList<OpeningBalanceEligibility> evaluateAll(const LedgerSnapshot &snapshot);

// The bookkeeping start date when one is stored, otherwise `today`; none when that day is not
// a valid day (an invalid stored start date is not replaced by today).
[[nodiscard]] std::optional<QString> recordingDate(const LedgerSnapshot &snapshot,
                                                   const QString &today);

// The earliest valid date of a transaction touching an account the member may view.
[[nodiscard]] std::optional<QString> earliestVisibleTransactionDay(const LedgerSnapshot &snapshot);

// The days, ascending and each once, of the unreversed opening balances that do not lie on
// `start`. An opening balance is the balance on the bookkeeping start date, so a start on any
// other day contradicts it; one recorded before the start was confirmed carries the day it was
// entered on.
[[nodiscard]] QList<QString> openingDaysApartFrom(const QList<LedgerTransaction> &transactions,
                                                  const QString &start);

} // namespace OpeningBalancePolicy
