#pragma once

#include "model/CapitalState.h"

#include <QList>
#include <QString>
#include <QStringList>

class LedgerStore;

// What one row of the contributions list shows, worked out from the record and the store alone:
// day, participant with its reversal marks, fund account and signed amount.
struct CapitalContributionRow
{
    QString id;
    QString day;
    QString participant;
    // "Reversed" for a record reversed since, "Reversal" for a reversal.
    QStringList marks;
    // "—" when the member may not see the account.
    QString account;
    // Signed, "—" when the sign cannot be turned.
    QString amount;
    // Below zero: drawn in the expense colour, else in the income colour.
    bool negative = false;
    bool reversal = false;

    [[nodiscard]] static CapitalContributionRow
    of(const LedgerStore &store, const CapitalContribution &record, const QString &locale);

    [[nodiscard]] QString symbol() const;
    // The kind of entry whose colour the symbol and the amount take.
    [[nodiscard]] QString amountKind() const;
    // The line under the participant of a compact row: the day and the account.
    [[nodiscard]] QString dayAndAccount() const;
    // What assistive technology reads for the row: participant, day and amount.
    [[nodiscard]] QString accessibleText() const;
};

// Texts at least as wide and as tall as every part the rows of a list show, so that every row can
// share one height without each row being formatted: the days and amounts one per shape, each
// participant with each combination of marks it has in the list, every account the records are
// booked to.
struct CapitalContributionStandIns
{
    struct Identity
    {
        QString participant;
        QStringList marks;
    };
    QStringList days;
    QList<Identity> identities;
    QStringList accounts;
    QStringList amounts;

    [[nodiscard]] static CapitalContributionStandIns
    of(const LedgerStore &store, const QList<CapitalContribution> &records, const QString &locale);
    // Every line a compact row can show under its participant.
    [[nodiscard]] QStringList daysAndAccounts() const;
};
