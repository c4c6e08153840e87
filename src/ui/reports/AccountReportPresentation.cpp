/*
 * Picks the figures of an account report from a computed row and attaches to each the records it
 * can open. Amounts are copied from the row, while the inflow and outflow records are worked out
 * here from the legs of the period's transactions. One flag, canOpenPeriod, is settled first and
 * governs every record set: when it is false the sets are empty but the amounts remain.
 */
#include "reports/AccountReportPresentation.h"

#include "period/LedgerFlowDirection.h"
#include "shared/LedgerFlowData.h"

#include <QHash>

namespace {

// The records of the period moving the row's account and currency in one direction. Opening
// entries and reversals of them never count as a movement; a reversal counts only when what
// it reverses is in the snapshot.
QSet<QString> accountReportFlowIDs(const QList<const LedgerTransaction *> &records,
                                   const LedgerSnapshot &snapshot, const FinancialAccountRow &row,
                                   LedgerFlowDirection direction)
{
    // Kinds are gathered from the whole snapshot, because a reversal within the period may undo a
    // record from before it.
    QHash<QString, QString> kinds;
    for (const LedgerTransaction &transaction : snapshot.transactions)
        kinds.insert(transaction.id, transaction.kind);
    // Used as a map from account id to currencies; a leg counts only when both its account and its
    // currency are found there.
    const QHash<QString, QSet<QString>> scope
        = LedgerFlowData::scopeAccounts(snapshot, row.account.id, row.currency);
    const QString opening = QStringLiteral("opening");
    const QString reversal = QStringLiteral("reversal");
    QSet<QString> ids;
    for (const LedgerTransaction *record : records) {
        // The filter by kind applies to a single direction; with `all`, opening entries and every
        // reversal stay in.
        if (direction != LedgerFlowDirection::all) {
            if (record->kind == opening)
                continue;
            if (record->kind == reversal) {
                if (!record->reversalOf)
                    continue;
                const auto original = kinds.constFind(*record->reversalOf);
                // A reversal of another reversal is left out too.
                if (original == kinds.cend() || *original == reversal || *original == opening)
                    continue;
            }
        }
        for (const LedgerLeg &leg : record->legs) {
            const auto currencies = scope.constFind(leg.accountID);
            if (currencies == scope.cend() || !currencies->contains(leg.currency))
                continue;
            // The sign of the leg decides: -500 is an outflow, and a zero amount matches neither
            // single direction.
            const bool matches = direction == LedgerFlowDirection::all
                || (direction == LedgerFlowDirection::inflow && leg.amountMinor > 0)
                || (direction == LedgerFlowDirection::outflow && leg.amountMinor < 0);
            if (matches) {
                ids.insert(record->id);
                // One matching leg is enough for this direction. A record with legs of +100 and
                // -100 in scope is still listed under both, since each direction has its own call.
                break;
            }
        }
    }
    return ids;
}

} // namespace

AccountReportPresentation::AccountReportPresentation(const FinancialAccountRow &row,
                                                     const LedgerSnapshot &snapshot,
                                                     const FinancialReportScope &scope)
{
    const QString cutoff = scope.cutoffDate();
    // A cutoff equal to the first day counts as begun; only an earlier one closes the period.
    canOpenPeriod = !(cutoff < scope.period.startID())
        && row.coverage != FinancialHistoryCoverage::beforeStart
        && snapshot.currentMember.can(QStringLiteral("view"), row.account.id)
        && row.account.currencies.contains(row.currency);
    auto opened = [&](const QSet<QString> &ids) {
        return canOpenPeriod ? ids : QSet<QString>();
    };

    // The pointers refer into the caller's snapshot and are used only during construction. The
    // list stays empty when the period cannot be opened, which is why the two flow sets below do
    // not pass through opened().
    QList<const LedgerTransaction *> records;
    if (canOpenPeriod) {
        for (const LedgerTransaction &transaction : snapshot.transactions) {
            if (row.finance.periodIDs.contains(transaction.id))
                records.append(&transaction);
        }
    }
    periodIDs = opened(row.finance.periodIDs);

    // A row without flow leaves both amounts absent, which is different from a known zero.
    const std::optional<qint64> inflow = row.flow ? row.flow->inflow : std::nullopt;
    const std::optional<qint64> outflow = row.flow ? row.flow->outflow : std::nullopt;
    balances.append({ QStringLiteral("opening"), row.totals.openingBalance,
                      opened(row.finance.openingBalanceIDs) });
    balances.append({ QStringLiteral("inflow"), inflow,
                      accountReportFlowIDs(records, snapshot, row, LedgerFlowDirection::inflow) });
    balances.append({ QStringLiteral("outflow"), outflow,
                      accountReportFlowIDs(records, snapshot, row, LedgerFlowDirection::outflow) });
    // Only the first bridge item called "opening" is considered, and it is shown only if it has
    // records. It gets the key "openingAdjustment" because "opening" already names the balance
    // before the period.
    for (const FinanceBridgeItem &item : row.bridge) {
        if (item.id != QLatin1String("opening"))
            continue;
        if (!item.transactionIDs.isEmpty()) {
            balances.append(
                { QStringLiteral("openingAdjustment"), item.amount, opened(item.transactionIDs) });
        }
        break;
    }
    balances.append({ QStringLiteral("closing"), row.totals.closingBalance,
                      opened(row.finance.closingBalanceIDs) });

    // For other accounts employeeActivity stays empty.
    if (!row.account.isEmployeeAccount())
        return;
    // The expense total decides only whether the figure is known; the amount itself is the
    // operating expense.
    const std::optional<qint64> used
        = row.totals.expense ? row.finance.operatingExpense : std::nullopt;
    // Without funding data the entry is still added, with no amount and no records, so an employee
    // account has the same three entries in the same order.
    employeeActivity.append({ QStringLiteral("funding"),
                              row.funding ? row.funding->funding : std::nullopt,
                              row.funding ? opened(row.funding->fundingIDs) : QSet<QString>() });
    employeeActivity.append(
        { QStringLiteral("used"), used, opened(row.finance.operatingExpenseIDs) });
    employeeActivity.append({ QStringLiteral("returned"),
                              row.funding ? row.funding->returned : std::nullopt,
                              row.funding ? opened(row.funding->returnedIDs) : QSet<QString>() });
}
