/*
 * Turns ledger overview data into the titles, figures, notices and record requests a one-currency
 * funds sheet displays, without touching a widget. Coverage of the period decides which totals may
 * be shown, and those totals then gate the amounts in the figures, while the record IDs come
 * straight from the overview data. The figures are later converted into drilldown requests that
 * carry the same IDs. No state is kept between calls, so a caller has to pass totals that were
 * computed from the same overview data.
 */
#include "dashboard/CurrencyFundsRules.h"

#include "dashboard/CurrencyFundsCopy.h"
#include "finance/EmployeeFundingData.h"
#include "foundation/L.h"
#include "period/LedgerDatePresentation.h"
#include "shared/AccountsReportCopy.h"
#include "shared/FinanceCopy.h"
#include "shared/ReportCopy.h"

#include <QLocale>

namespace CurrencyFundsRules {

namespace {

const QString kFundsDot = QStringLiteral(" \u00B7 ");

QString fundsFinance(const char *key, const QString &locale)
{
    return FinanceCopy::text(QString::fromLatin1(key), locale);
}

// One absent value among the six makes the whole set count as unknown. Both notice() and
// pendingIDs() rely on this test, so changing the list alters the warning and the pending link
// together.
bool fundsHeadlineKnown(const FinanceOverviewData &data)
{
    return data.income && data.refund && data.netReceipts && data.expense && data.net
        && data.closingBalance;
}

// The pointers are dereferenced unchecked, so each must point to a live set. An ID found in two
// sets is kept once: {a, b} and {b, c} give {a, b, c}.
QSet<QString> fundsJoined(std::initializer_list<const QSet<QString> *> sets)
{
    QSet<QString> joined;
    for (const QSet<QString> *set : sets)
        joined.unite(*set);
    return joined;
}

} // namespace

FinancialHistoryCoverage coverage(const LedgerSnapshot &snapshot, const FinanceOverviewData &data)
{
    return FinancialHistoryCoverages::of(snapshot, data.periodStart, data.cutoffDate);
}

FinancialReportTotals totals(const LedgerSnapshot *snapshot, const FinanceOverviewData &data)
{
    if (!snapshot)
        return FinancialReportTotals::unavailable;
    // One coverage value feeds both the opening-balance test and the totals, so the two cannot
    // judge the same period differently.
    const FinancialHistoryCoverage covered = coverage(*snapshot, data);
    return FinancialReportTotals(
        data, covered, FinancialReportMath::openingKnown(*snapshot, data.periodStart, covered));
}

QString balanceTitleKey(const FinanceOverviewData &data)
{
    // This tests equality, not order: with a period ending on the 31st, a cutoff on the 12th gives
    // "recordedBalance" and only the 31st itself gives "closingBalance".
    return data.cutoffDate == data.periodEnd ? QStringLiteral("closingBalance")
                                             : QStringLiteral("recordedBalance");
}

QString balanceTitle(const FinanceOverviewData &data, const QString &locale)
{
    return FinanceCopy::text(balanceTitleKey(data), locale);
}

// The checks run from the broadest cause to the narrowest, and the first match wins: a period
// still ahead, then a gap in the history, then missing figures. A future period with partial
// history therefore reports only future.
Notice notice(const LedgerSnapshot &snapshot, const FinanceOverviewData &data)
{
    if (data.isFuturePeriod)
        return Notice::future;
    switch (coverage(snapshot, data)) {
    case FinancialHistoryCoverage::partial:
        return Notice::partialHistory;
    case FinancialHistoryCoverage::beforeStart:
        return Notice::beforeStart;
    case FinancialHistoryCoverage::unconfirmed:
        return Notice::unconfirmedHistory;
    // Complete history does not prove that every figure exists, so this case falls out of the
    // switch to the headline test below.
    case FinancialHistoryCoverage::complete:
        break;
    }
    return fundsHeadlineKnown(data) ? Notice::none : Notice::unknown;
}

// The wording comes from two catalogues: history notices use ReportCopy, while future and unknown
// use CurrencyFundsCopy. A new enumerator needs its own case here, or it ends at the final empty
// string.
QString noticeText(Notice notice, const QString &locale)
{
    switch (notice) {
    case Notice::none:
        return {};
    case Notice::future:
        return CurrencyFundsCopy::text(QStringLiteral("future"), locale);
    case Notice::partialHistory:
        return ReportCopy::text(QStringLiteral("partialHistory"), locale);
    case Notice::beforeStart:
        return ReportCopy::text(QStringLiteral("beforeStart"), locale);
    case Notice::unconfirmedHistory:
        return ReportCopy::text(QStringLiteral("unconfirmedHistory"), locale);
    case Notice::unknown:
        return CurrencyFundsCopy::text(QStringLiteral("unknown"), locale);
    }
    return {};
}

QList<DashboardAccountSummary> accountRows(const LedgerSnapshot &snapshot,
                                           const LedgerPeriod &period, const QDateTime &now,
                                           const QString &currency)
{
    QList<DashboardAccountSummary> rows = DashboardAccountsData(snapshot, period, now).rows;
    // Filtering happens in place, so the remaining rows keep their relative order.
    rows.removeIf([&](const DashboardAccountSummary &row) { return !row.entry(currency); });
    return rows;
}

QString employeeOwnerLabel(const Account &account, const LedgerSnapshot &snapshot,
                           const QString &locale)
{
    // The dash survives both when no responsible member is set and when the ID matches nobody in
    // the snapshot.
    QString name = QStringLiteral("\u2014");
    if (const std::optional<QString> responsible = account.responsibleMemberID()) {
        for (const Member &member : snapshot.members) {
            if (member.id == *responsible) {
                name = member.name;
                break;
            }
        }
    }
    return fundsFinance("reserves", locale) + kFundsDot + fundsFinance("currentOwner", locale)
        + QStringLiteral(": ") + name;
}

// The first tile is titled income but shows net receipts, so its IDs join income and refund
// records; otherwise the opened list would not account for the amount. The surplus tile has an
// empty colour kind, which figureTile() maps to ink.
QList<Figure> summaryTiles(const FinanceOverviewData &data, const FinancialReportTotals &totals,
                           const QString &locale)
{
    return {
        { fundsFinance("income", locale), totals.netReceipts,
          fundsJoined({ &data.incomeIDs, &data.refundIDs }), QStringLiteral("income"),
          LedgerFlowDirection::inflow },
        { fundsFinance("expense", locale), totals.expense, data.expenseIDs,
          QStringLiteral("expense"), LedgerFlowDirection::outflow },
        { fundsFinance("net", locale), totals.net,
          fundsJoined({ &data.incomeIDs, &data.refundIDs, &data.expenseIDs }), QString(),
          LedgerFlowDirection::all },
    };
}

QList<Figure> employeeFigures(const LedgerSnapshot &snapshot, const FinanceOverviewData &data,
                              const FinancialReportTotals &totals, const QString &accountID,
                              const QString &currency, const QString &locale)
{
    const EmployeeFundingData funding(snapshot, data, accountID, currency);
    // Only the amount is withheld when the surplus is absent. The figure stays in the list with
    // its title and IDs, so the number of tiles does not change.
    const bool netKnown = totals.net.has_value();
    const L l{ locale };
    return {
        { l(QStringLiteral("funding")), netKnown ? funding.funding : std::nullopt,
          funding.fundingIDs, QStringLiteral("transfer"), LedgerFlowDirection::all },
        { l(QStringLiteral("returnFunds")), netKnown ? funding.returned : std::nullopt,
          funding.returnedIDs, QStringLiteral("transfer"), LedgerFlowDirection::all },
        { AccountsReportCopy::text(QStringLiteral("used"), locale),
          totals.expense ? data.operatingExpense : std::nullopt, data.operatingExpenseIDs,
          QStringLiteral("expense"), LedgerFlowDirection::all },
    };
}

std::optional<Figure> legacyRefund(const FinanceOverviewData &data,
                                   const FinancialReportTotals &totals, const QString &locale)
{
    // The engine keeps the plain refund figure at zero; the refunds an employee account really
    // takes back are the ones its operating expenses count against.
    if (data.operatingRefundIDs.isEmpty() && data.operatingRefund)
        return std::nullopt;
    // With refund records present but no surplus total, the row is still returned, just without an
    // amount.
    return Figure{ fundsFinance("legacyRefund", locale),
                   totals.net ? data.operatingRefund : std::nullopt, data.operatingRefundIDs,
                   QString(), LedgerFlowDirection::all };
}

QSet<QString> pendingIDs(const FinanceOverviewData &data)
{
    if (data.isFuturePeriod || !fundsHeadlineKnown(data))
        return {};
    // Works on a copy, uniting before intersecting so a record lacking both things counts once.
    // Missing {1, 2}, uncategorized {2, 3} and period {2, 3, 4} give {2, 3}.
    QSet<QString> pending = data.missingReceiptIDs;
    pending.unite(data.uncategorizedIDs);
    return pending.intersect(data.periodIDs);
}

QString footerActivityLine(const FinanceOverviewData &footerData,
                           const FinancialReportTotals &footerTotals, int count,
                           const QString &locale)
{
    // The count is ignored here, even if it is not zero.
    if (footerData.isFuturePeriod)
        return fundsFinance("notOccurred", locale);
    const QString title = CurrencyFundsCopy::text(
        footerTotals.net ? QStringLiteral("periodActivity") : QStringLiteral("knownActivity"),
        locale);
    return title + kFundsDot + QLocale(locale).toString(count) + QLatin1Char(' ')
        + CurrencyFundsCopy::text(QStringLiteral("recordUnit"), locale);
}

QString countedRange(const FinanceOverviewData &data, const QString &locale)
{
    return LedgerDatePresentation::range(
        data.periodStart, data.isFuturePeriod ? data.periodEnd : data.cutoffDate, locale);
}

// Each call creates a new UUID, so two requests for the same balance remain distinct. The records
// are the closing balance IDs, not the period's, and the subtitle names a single day rather than a
// range.
OverviewDrilldown balanceDrilldown(const FinanceOverviewData &data, const QString &accountID,
                                   const QString &accountName, const QString &currency,
                                   const QString &locale)
{
    return OverviewDrilldown{
        QUuid::createUuid(),
        balanceTitle(data, locale),
        fundsFinance("asOf", locale) + QLatin1Char(' ')
            + LedgerDatePresentation::day(data.cutoffDate, locale),
        accountID,
        accountName,
        currency,
        data.closingBalanceIDs,
        LedgerFlowDirection::all,
        std::nullopt,
        std::nullopt,
    };
}

OverviewDrilldown figureDrilldown(const Figure &figure, const FinanceOverviewData &data,
                                  const QString &accountID,
                                  const std::optional<QString> &accountName,
                                  const QString &currency, const QString &locale)
{
    // An absent account name falls back to the visible-accounts label, which suits the figures
    // that pass an empty account ID.
    return OverviewDrilldown{
        QUuid::createUuid(),
        figure.title,
        LedgerDatePresentation::range(data.periodStart, data.cutoffDate, locale),
        accountID,
        accountName.value_or(fundsFinance("visibleAccounts", locale)),
        currency,
        figure.ids,
        figure.flow,
        std::nullopt,
        std::nullopt,
    };
}

OverviewDrilldown pendingDrilldown(const FinanceOverviewData &data, const QSet<QString> &pending,
                                   const QString &currency, const QString &locale)
{
    // Wrapping the set in a temporary figure lets the request share figureDrilldown(). The missing
    // amount does no harm, because that function reads only title, IDs and flow.
    const Figure figure{ CurrencyFundsCopy::text(QStringLiteral("pendingMaterials"), locale),
                         std::nullopt, pending, QString(), LedgerFlowDirection::all };
    return figureDrilldown(figure, data, QString(), std::nullopt, currency, locale);
}

// An exact fit stays on one line because the test is strict: widths of 150, 90 and 10 plus 36 need
// 286, so an offer of 286 fits and 285 stacks.
bool accountRowStacks(double namesWidth, double amountWidth, double chevronWidth,
                      double offeredWidth)
{
    // Names, a flexible gap, the balance and the chevron: three spacings of 12 between them.
    return namesWidth + amountWidth + chevronWidth + 3 * 12 > offeredWidth;
}

// Notice::none also yields false, so a false result does not mean there is text to show.
bool noticeIsCaption(Notice notice)
{
    return notice == Notice::partialHistory || notice == Notice::beforeStart
        || notice == Notice::unconfirmedHistory;
}

bool rangesUnequal(ComparisonAlignment alignment)
{
    return alignment == ComparisonAlignment::shortPreviousMonth
        || alignment == ComparisonAlignment::leapDayMismatch;
}

} // namespace CurrencyFundsRules
