#pragma once

#include "model/CapitalState.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class LedgerStore;
struct CapitalContributionShapes;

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

    // The row of `record`, the `index`th of the list `shapes` was worked out for.
    [[nodiscard]] static CapitalContributionRow of(const CapitalContribution &record,
                                                   const CapitalContributionShapes &shapes,
                                                   int index, const QString &locale);

    [[nodiscard]] QString symbol() const;
    // The kind of entry whose colour the symbol and the amount take.
    [[nodiscard]] QString amountKind() const;
    // The line under the participant of a compact row: the day and the account.
    [[nodiscard]] QString dayAndAccount() const;
    // What assistive technology reads for the row: participant, day and amount.
    [[nodiscard]] QString accessibleText() const;
};

// What sizes each row of a contributions list, worked out once per list without formatting each
// record: every row points into a few distinct texts. The participant with its marks and the fund
// account are the row's own; a day and an amount stand for every text of their shape
// (`CapitalPersonRecords::Shapes`), to be measured with each digit as the font's widest.
struct CapitalContributionShapes
{
    struct Identity
    {
        QString participant;
        QStringList marks;
    };
    // Indexes into the lists below.
    struct Row
    {
        int identity = 0;
        int day = 0;
        int account = 0;
        int line = 0;
        int amount = 0;
    };
    QList<Identity> identities;
    QStringList days;
    QStringList accounts;
    QStringList amounts;
    // The day and account of the line under a compact row's participant.
    QList<std::pair<int, int>> lines;
    std::vector<Row> rows;

    [[nodiscard]] static CapitalContributionShapes
    of(const LedgerStore &store, const QList<CapitalContribution> &records, const QString &locale);
    // The line under a compact row's participant: the day, " · " and the account.
    [[nodiscard]] QString lineText(int line) const;
};
