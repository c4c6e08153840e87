#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>

// The follow-up sheets of the bookkeeping setup: one account's opening balance in one currency,
// the fund accounts, or the historical capital details.
struct SetupDestination
{
    enum class Kind { opening, accounts, capital };

    Kind kind = Kind::accounts;
    QString accountID; // opening only
    QString currency; // opening only

    [[nodiscard]] static SetupDestination opening(QString accountID, QString currency)
    {
        return { Kind::opening, std::move(accountID), std::move(currency) };
    }
    [[nodiscard]] static SetupDestination accounts() { return { Kind::accounts, {}, {} }; }
    [[nodiscard]] static SetupDestination capital() { return { Kind::capital, {}, {} }; }

    // "opening/<account>/<currency>", "accounts" or "capital".
    [[nodiscard]] QString id() const;

    friend bool operator==(const SetupDestination &, const SetupDestination &) = default;
};

// What one account and currency of the setup's opening-balance list shows at its trailing end.
enum class SetupOpeningStatus {
    enter, // the "Enter opening balance" button
    recorded,
    notRecorded,
    unknown, // the opening evidence is incomplete
};

struct SetupOpeningRow
{
    QString currency;
    SetupOpeningStatus status = SetupOpeningStatus::notRecorded;

    friend bool operator==(const SetupOpeningRow &, const SetupOpeningRow &) = default;
};

struct SetupOpeningBlock
{
    QString accountID;
    QString name;
    QList<SetupOpeningRow> rows; // one per currency, in stored order

    friend bool operator==(const SetupOpeningBlock &, const SetupOpeningBlock &) = default;
};

namespace BookkeepingSetupRows {

// The opening-balance list: every unarchived account the member may view, in snapshot order,
// with one row per currency. The button is offered only where the opening rules allow a record
// and the start date is confirmed. The transactions are indexed once, so the list costs one
// pass over the ledger however many accounts it has.
[[nodiscard]] QList<SetupOpeningBlock> blocks(const LedgerSnapshot &snapshot);

// The text key of a status shown as text; empty for the button.
[[nodiscard]] QString statusKey(SetupOpeningStatus status);

} // namespace BookkeepingSetupRows
