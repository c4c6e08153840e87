/*
 * Adds up what one account received in funding transfers and gave back in return transfers, by
 * walking the period's records from a finished FinanceOverviewData run. Records that cannot be
 * placed, or a run without its figures, mark the result as inconclusive but do not stop the walk.
 * The id sets therefore still fill, while the two sums are published only at the end and only
 * together.
 */
#include "finance/EmployeeFundingData.h"

#include "finance/FinanceOverviewData.h"
#include "finance/FinanceSnapshotIndex.h"
#include "finance/FinancialReportData.h"

#include <algorithm>

// The shared source is a temporary that lives until the delegated constructor has finished, so the
// index reference stays valid throughout.
EmployeeFundingData::EmployeeFundingData(const LedgerSnapshot &snapshot,
                                         const FinanceOverviewData &data, const QString &accountID,
                                         const QString &currency)
    : EmployeeFundingData(
        FinancialReportSource::shared(snapshot, FinancialReportSource::Cut::memberVisible)->index(),
        data, accountID, currency)
{
}

EmployeeFundingData::EmployeeFundingData(const FinanceSnapshotIndex &visibleIndex,
                                         const FinanceOverviewData &data, const QString &accountID,
                                         const QString &currency)
{
    static const QString view = QStringLiteral("view");
    static const QString reversal = QStringLiteral("reversal");
    static const QString transfer = QStringLiteral("transfer");
    static const QString fundingPurpose = QStringLiteral("funding");
    static const QString returnPurpose = QStringLiteral("return");

    const LedgerSnapshot &snapshot = visibleIndex.snapshot();
    // Without the right to view the account, as without the currency below, both figures stay
    // absent and both sets empty.
    if (!snapshot.currentMember.can(view, accountID))
        return;
    const bool holdsCurrency
        = std::any_of(snapshot.accounts.cbegin(), snapshot.accounts.cend(), [&](const Account &a) {
              return a.id == accountID && a.currencies.contains(currency);
          });
    if (!holdsCurrency)
        return;

    bool inconclusive = !data.income || !data.expense || !data.refund || !data.netReceipts
        || !data.net || !data.closingBalance || data.isFuturePeriod
        || !data.currencyCodes.contains(currency) || visibleIndex.hasDuplicateIDs();

    // A set has no fixed order, and whether a running sum overflows can depend on the order of its
    // parts. Sorting makes the result repeatable.
    QList<QString> ids(data.periodIDs.cbegin(), data.periodIDs.cend());
    std::sort(ids.begin(), ids.end());
    qint64 fundingSum = 0;
    qint64 returnedSum = 0;
    for (const QString &id : std::as_const(ids)) {
        const LedgerTransaction *record = visibleIndex.visibleRecord(id);
        if (!record) {
            inconclusive = true;
            continue;
        }
        // A record may have several legs on this account; each counts.
        QList<qint64> amounts;
        for (const LedgerLeg &leg : record->legs) {
            if (leg.accountID == accountID && leg.currency == currency)
                amounts.append(leg.amountMinor);
        }
        if (amounts.isEmpty())
            continue;
        if (record->date < data.periodStart || record->date > data.cutoffDate) {
            inconclusive = true;
            continue;
        }
        const LedgerTransaction *classifying = record;
        if (record->kind == reversal) {
            // A reversal has no purpose of its own to go by, so the original supplies kind and
            // purpose, while the amounts and the id stay the reversal's.
            classifying
                = record->reversalOf ? visibleIndex.visibleRecord(*record->reversalOf) : nullptr;
            if (!classifying || classifying->kind == reversal) {
                inconclusive = true;
                continue;
            }
        }
        if (classifying->kind != transfer)
            continue;
        const QString purpose = classifying->transferPurpose.value_or(QString());
        if (purpose != fundingPurpose && purpose != returnPurpose) {
            inconclusive = true;
            continue;
        }
        const bool isFunding = purpose == fundingPurpose;
        (isFunding ? fundingIDs : returnedIDs).insert(record->id);
        for (qint64 amount : std::as_const(amounts)) {
            // A funding leg of 500 and its reversal of -500 leave 0. A return leg of -200 is
            // subtracted and so gives 200. On overflow the wrapped sum is stored but not
            // published.
            const bool overflow = isFunding
                ? __builtin_add_overflow(fundingSum, amount, &fundingSum)
                : __builtin_sub_overflow(returnedSum, amount, &returnedSum);
            inconclusive = inconclusive || overflow;
        }
    }
    if (!inconclusive) {
        funding = fundingSum;
        returned = returnedSum;
    }
}
