#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>

#include <optional>

// The advance offsets tied to the dividend movement behind a ledger record: for a payment the
// offsets of the same allocation, for an advance or its return the offsets that applied that
// advance. A reversal shows what the record it reverses shows.
struct DistributionSettlementContext
{
    struct Entry
    {
        DividendMovement movement; // an "application" without a ledger transaction
        std::optional<QString> batchPeriod;
        std::optional<QString> advanceDate;

        [[nodiscard]] const QString &id() const { return movement.id; }
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    bool sameBatch = false; // a payment: the entries belong to its allocation
    QList<Entry> entries; // oldest first

    // None when the record gets no settlement section: no dividend right or book, a record the
    // member cannot see (or whose reversed record they cannot see), no dividend movement that
    // names the record, no leg in the movement's currency, a movement kind other than advance,
    // payment and return, or a movement without its allocation or advance.
    [[nodiscard]] static std::optional<DistributionSettlementContext>
    make(const QString &transactionID, const LedgerSnapshot &snapshot);

    friend bool operator==(const DistributionSettlementContext &,
                           const DistributionSettlementContext &)
        = default;
};
