#pragma once

#include "model/LedgerSnapshot.h"
#include "period/LedgerFlowDirection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>

// What a figure page hands the records sheet when the user opens an amount: the header texts,
// the scope in which legs count and the records behind the amount. A fresh id per request makes
// every request a new sheet. Pure value code: the list is derived from the snapshot on demand,
// so it always follows the store.
struct OverviewDrilldown
{
    QUuid id;
    QString title; // the amount's name, the sheet's title
    QString dateLabel; // the localized day or range
    QString accountID; // "" for every account the member may view
    QString accountName;
    QString currency; // "" for all currencies
    QSet<QString> transactionIDs;
    LedgerFlowDirection flow = LedgerFlowDirection::all;
    std::optional<QString> focusedTransactionID; // opens on this record's detail
    std::optional<QSet<QString>> accountIDs; // the account subset records are cut down to

    // The record limited to the legs of `accountIDs`, in their order; unchanged without a
    // subset.
    [[nodiscard]] LedgerTransaction projected(const LedgerTransaction &transaction) const;

    // The member-visible records behind the amount that keep a counting leg once projected,
    // newest first: day, then creation time, both as text, descending; records equal in both
    // keep the snapshot's order. `snapshot` is the store's whole snapshot.
    [[nodiscard]] QList<LedgerTransaction> transactions(const LedgerSnapshot &snapshot) const;
};
