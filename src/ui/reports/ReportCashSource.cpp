/*
 * Computes two sets of figures from a report source: cash flows grouped by source key, and one
 * report per currency for the accounts of a scope. The flows are gathered in a hash while walking
 * the period's records, then put out in the order of keys(). The matrix fixes its accounts, takes
 * the currencies from them and then computes the reports, so these steps must stay in that order.
 * The versions taking a snapshot fetch the shared source and pass it on.
 */
#include "reports/ReportCashSource.h"

#include "language/CodePointOrder.h"
#include "model/LedgerSnapshot.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <limits>

namespace {

const QString kCashSourceOther = QStringLiteral("otherCash");

// The source key of a record's kind; empty for an opening, which counts nowhere.
QString cashSourceKey(const QString &kind)
{
    if (kind == u"opening")
        return {};
    if (kind == u"income" || kind == u"expense")
        return QStringLiteral("dailyCash");
    // A kind that is itself a key keeps its name; an unlisted one, "reversal" among them, falls to
    // the last line.
    if (kind != kCashSourceOther && ReportCashSource::keys().contains(kind))
        return kind;
    return kCashSourceOther;
}

// Collects one source while the records are walked. An amount that cannot be negated is kept as
// nullopt, and the id sets hold a record once however many legs it has.
struct CashSourceLists
{
    QList<std::optional<qint64>> inflow;
    QList<std::optional<qint64>> outflow;
    QSet<QString> inflowIDs;
    QSet<QString> outflowIDs;
};

} // namespace

const QList<QString> &ReportCashSource::keys()
{
    static const QList<QString> all{ QStringLiteral("dailyCash"),
                                     QStringLiteral("transfer"),
                                     QStringLiteral("exchange"),
                                     QStringLiteral("capitalContribution"),
                                     QStringLiteral("distribution"),
                                     QStringLiteral("refund"),
                                     kCashSourceOther };
    return all;
}

QList<ReportCashSource> ReportCashSource::rows(const LedgerSnapshot &snapshot,
                                               const FinancialReportData &report)
{
    return rows(*FinancialReportSource::shared(snapshot), report);
}

QList<ReportCashSource> ReportCashSource::rows(const FinancialReportSource &source,
                                               const FinancialReportData &report)
{
    QHash<QString, CashSourceLists> lists;
    const QString &currency = report.scope.currency;
    // The period's records only, in snapshot order, rather than a lookup for every record.
    for (const LedgerTransaction *counted : source.periodRecords(report.comparison.current)) {
        const LedgerTransaction &record = *counted;
        QString key;
        if (record.kind == u"reversal") {
            // A reversal of an opening gets the empty key and is skipped like the opening itself;
            // a reversal whose original is also a reversal lands under "otherCash".
            const LedgerTransaction *original
                = record.reversalOf ? source.originals().find(*record.reversalOf) : nullptr;
            key = original ? cashSourceKey(original->kind) : kCashSourceOther;
        } else {
            key = cashSourceKey(record.kind);
        }
        if (key.isEmpty())
            continue;
        for (const LedgerLeg &leg : record.legs) {
            if (leg.currency != currency || !report.accountIDs.contains(leg.accountID)
                || leg.amountMinor == 0)
                continue;
            // The entry is made after a leg has passed the filter, so a source without counted
            // legs gets no row. A transfer of 500 between two accounts of the scope adds 500 to
            // both inflow and outflow, with its id in both sets.
            CashSourceLists &sourceLists = lists[key];
            if (leg.amountMinor > 0) {
                sourceLists.inflow.append(leg.amountMinor);
                sourceLists.inflowIDs.insert(record.id);
            } else {
                // The lowest qint64 has no positive counterpart, and negating it would overflow.
                sourceLists.outflow.append(leg.amountMinor == std::numeric_limits<qint64>::min()
                                               ? std::nullopt
                                               : std::optional<qint64>(-leg.amountMinor));
                sourceLists.outflowIDs.insert(record.id);
            }
        }
    }

    QList<ReportCashSource> result;
    for (const QString &key : keys()) {
        const auto it = lists.constFind(key);
        if (it == lists.cend())
            continue;
        ReportCashSource row;
        row.id = key;
        // An unknown income or expense total in the report leaves that direction's amount unset,
        // while the ids are still handed over.
        if (report.totals.income)
            row.inflow = FinancialReportMath::sum(it->inflow);
        if (report.totals.expense)
            row.outflow = FinancialReportMath::sum(it->outflow);
        row.inflowIDs = it->inflowIDs;
        row.outflowIDs = it->outflowIDs;
        result.append(std::move(row));
    }
    return result;
}

ReportAccountMatrix::ReportAccountMatrix(const LedgerSnapshot &snapshot,
                                         const FinancialReportScope &scope)
    : ReportAccountMatrix(*FinancialReportSource::shared(snapshot), scope)
{
}

ReportAccountMatrix::ReportAccountMatrix(const FinancialReportSource &source,
                                         const FinancialReportScope &scope)
{
    for (const Account &account : source.snapshot().accounts) {
        if (scope.containsAccount(account.id))
            accounts.append(account);
    }
    std::stable_sort(accounts.begin(), accounts.end(), [](const Account &a, const Account &b) {
        if (a.isEmployeeAccount() != b.isEmployeeAccount())
            return !a.isEmployeeAccount();
        return codePointLess(a.id, b.id);
    });
    QSet<QString> codes;
    for (const Account &account : std::as_const(accounts))
        codes.unite(QSet<QString>(account.currencies.cbegin(), account.currencies.cend()));
    currencies = QList<QString>(codes.cbegin(), codes.cend());
    // A QSet has no fixed order, so the columns get theirs here.
    std::sort(currencies.begin(), currencies.end(), codePointLess);
    // Each currency's report reads only the shared source, so they are computed side by side;
    // the calling thread takes part and returns once every column is done.
    const QList<FinancialReportData> columns = QtConcurrent::blockingMapped<
        QList<FinancialReportData>>(currencies, [&source, &scope](const QString &code) {
        FinancialReportScope column = scope;
        column.currency = code;
        return FinancialReportData(source, column, FinancialComparisonBasis::previousPeriod);
    });
    // blockingMapped returns its results in the order of its input, so the same index pairs a code
    // with its own report.
    for (qsizetype at = 0; at < currencies.size(); ++at)
        reports.emplace(currencies[at], columns[at]);
}

const FinancialReportData *ReportAccountMatrix::report(const QString &currency) const
{
    const auto it = reports.find(currency);
    return it == reports.end() ? nullptr : &it->second;
}

// Null for a currency without a report as well as for an account without a row. The pointer leads
// into reports, so it must not outlive this matrix.
const FinancialAccountRow *ReportAccountMatrix::cell(const QString &accountID,
                                                     const QString &currency) const
{
    const FinancialReportData *column = report(currency);
    if (!column)
        return nullptr;
    for (const FinancialAccountRow &row : column->accounts) {
        if (row.account.id == accountID)
            return &row;
    }
    return nullptr;
}
