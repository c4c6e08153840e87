#pragma once

#include <QSet>
#include <QString>

#include <optional>

class FinanceSnapshotIndex;
struct FinanceOverviewData;
struct LedgerSnapshot;

// What an employee account received from the company ("funding" transfers) and gave back
// ("return" transfers) in one currency over one period, with the records behind each. A
// reversal counts under the transfer it reverses, with its own legs, so the two offset each
// other. Anything that makes the figures doubtful (an unclassifiable transfer, a reversal
// without its original, a repeated record id, an overflow) leaves both figures absent while the
// record sets still list what was counted.
struct EmployeeFundingData
{
    std::optional<qint64> funding;
    std::optional<qint64> returned; // money leaving the account counts positive
    QSet<QString> fundingIDs;
    QSet<QString> returnedIDs;

    // `snapshot` is the store's whole snapshot (the member-visible cut is made inside); `data`
    // is the figure engine's run for the same account, currency and period.
    EmployeeFundingData(const LedgerSnapshot &snapshot, const FinanceOverviewData &data,
                        const QString &accountID, const QString &currency);
    // The same over an index of the member-visible snapshot, shared with other runs.
    EmployeeFundingData(const FinanceSnapshotIndex &visibleIndex, const FinanceOverviewData &data,
                        const QString &accountID, const QString &currency);

    friend bool operator==(const EmployeeFundingData &, const EmployeeFundingData &) = default;
};
