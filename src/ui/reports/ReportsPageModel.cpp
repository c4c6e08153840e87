/*
 * Plain functions between the report browsing state and what a reports page shows: accounts and
 * currencies on offer, captions, export buttons and files, and chart and table measurements. They
 * keep no state of their own; the functions that change something edit the ReportBrowseState they
 * are given. Questions about accounts go through visibleAccounts, so no snapshot, or a member who
 * may not view the company, simply looks like having no accounts. Whoever changes the chosen
 * accounts must run reconcileCurrency afterwards, as chooseGroup and setAccount do, or validScope
 * may reject a currency the new accounts lack.
 */
#include "reports/ReportsPageModel.h"

#include "period/LedgerDatePresentation.h"
#include "shared/ReportCopy.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace ReportsPage {

namespace {

const QString reportsPageDot = QStringLiteral(" \u00B7 ");

QString reportsPageWord(const char *key, const QString &locale)
{
    return ReportAnalysisCopy::text(QString::fromLatin1(key), locale);
}

} // namespace

QList<Account> visibleAccounts(const std::optional<LedgerSnapshot> &snapshot)
{
    if (!snapshot || !snapshot->currentMember.canViewCompany())
        return {};
    return overviewVisibleAccounts(*snapshot);
}

// Collects the currencies of accounts that are both visible and in scope, each code once. The set
// has no dependable order, so the list is sorted; reconcileCurrency relies on that when it takes
// the first. Accounts with IDR and with CNY and IDR give CNY, IDR.
QStringList currencies(const std::optional<LedgerSnapshot> &snapshot,
                       const ReportBrowseState &browsing)
{
    const FinancialReportScope browse = scope(browsing);
    QSet<QString> codes;
    for (const Account &account : visibleAccounts(snapshot)) {
        if (!browse.containsAccount(account.id))
            continue;
        for (const QString &code : account.currencies)
            codes.insert(code);
    }
    QStringList sorted(codes.begin(), codes.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// A selection set outranks the single accountID, which counts only while no set exists. One chosen
// account is shown by name, or as unavailable once it is no longer visible; two chosen give the
// word for selected accounts, a dot and 2.
QString accountName(const std::optional<LedgerSnapshot> &snapshot,
                    const ReportBrowseState &browsing, const QString &locale)
{
    const QList<Account> accounts = visibleAccounts(snapshot);
    auto nameOf = [&](auto matches) {
        for (const Account &account : accounts) {
            if (matches(account.id))
                return account.name;
        }
        return reportsPageWord("scopeUnavailable", locale);
    };
    if (!browsing.selectedAccountIDs) {
        if (browsing.accountID.isEmpty())
            return reportsPageWord("visibleAccounts", locale);
        return nameOf([&](const QString &id) { return id == browsing.accountID; });
    }
    const QSet<QString> &chosen = *browsing.selectedAccountIDs;
    if (chosen.isEmpty())
        return reportsPageWord("noSelection", locale);
    if (chosen.size() == 1)
        return nameOf([&](const QString &id) { return chosen.contains(id); });
    return reportsPageWord("selectedAccounts", locale) + reportsPageDot
        + QString::number(chosen.size());
}

// Builds a text that is equal for equal scopes. The ids are sorted because two equal sets may
// iterate differently: petty and bank always give bank|petty. No set gives "all" while an empty
// set gives an empty part, so the two stay apart. The report kind, the comparison basis and the
// current moment are not in the key.
QString scopeKey(const ReportBrowseState &browsing)
{
    QString selection = QStringLiteral("all");
    if (browsing.selectedAccountIDs) {
        QStringList ids(browsing.selectedAccountIDs->begin(), browsing.selectedAccountIDs->end());
        std::sort(ids.begin(), ids.end());
        selection = ids.join(QLatin1Char('|'));
    }
    return QStringList{ LedgerPeriodKinds::rawValue(browsing.period.kind()),
                        browsing.period.startID(), browsing.currency, browsing.accountID,
                        selection }
        .join(QLatin1Char(':'));
}

// One chosen account that is no longer visible invalidates the whole scope, even when the others
// still are.
bool validScope(const std::optional<LedgerSnapshot> &snapshot, const ReportBrowseState &browsing)
{
    if (!currencies(snapshot, browsing).contains(browsing.currency))
        return false;
    QSet<QString> visible;
    for (const Account &account : visibleAccounts(snapshot))
        visible.insert(account.id);
    if (!browsing.selectedAccountIDs)
        return browsing.accountID.isEmpty() || visible.contains(browsing.accountID);
    // Needed before the check below, because all_of answers true for an empty set.
    if (browsing.selectedAccountIDs->isEmpty())
        return false;
    return std::all_of(browsing.selectedAccountIDs->begin(), browsing.selectedAccountIDs->end(),
                       [&](const QString &id) { return visible.contains(id); });
}

FinancialReportScope scope(const ReportBrowseState &browsing)
{
    return { browsing.period, browsing.accountID, browsing.selectedAccountIDs, browsing.currency,
             browsing.now };
}

// Keeps the chosen currency while it is still offered, otherwise falls back to the first in sorted
// order. With nothing offered the currency becomes empty and validScope fails.
void reconcileCurrency(const std::optional<LedgerSnapshot> &snapshot, ReportBrowseState &browsing)
{
    const QStringList offered = currencies(snapshot, browsing);
    if (offered.contains(browsing.currency))
        return;
    browsing.currency = offered.isEmpty() ? QString() : offered.first();
}

void chooseGroup(const std::optional<LedgerSnapshot> &snapshot, ReportBrowseState &browsing,
                 AccountGroup group)
{
    browsing.accountID.clear();
    if (group == AccountGroup::allVisible) {
        // No set, rather than a list of today's ids, so accounts that become visible later are not
        // left out by an old list. The other groups fix their ids at this moment, and a group
        // without accounts leaves an empty set, which means nothing is chosen, not everything.
        browsing.selectedAccountIDs.reset();
    } else {
        QSet<QString> ids;
        const bool employee = group == AccountGroup::employee;
        for (const Account &account : visibleAccounts(snapshot)) {
            if (account.isEmployeeAccount() == employee)
                ids.insert(account.id);
        }
        browsing.selectedAccountIDs = ids;
    }
    reconcileCurrency(snapshot, browsing);
}

bool accountInScope(const ReportBrowseState &browsing, const QString &accountID)
{
    return scope(browsing).containsAccount(accountID);
}

// Turns the scope in effect into an explicit set, then adds or removes the one account. With bank,
// yuan and petty all in scope, switching petty off leaves bank and yuan. Ids that are no longer
// visible drop out on the way. For an account that is not visible it returns false and leaves the
// browsing state untouched.
bool setAccount(const std::optional<LedgerSnapshot> &snapshot, ReportBrowseState &browsing,
                const QString &accountID, bool on)
{
    QSet<QString> ids;
    bool visible = false;
    for (const Account &account : visibleAccounts(snapshot)) {
        visible = visible || account.id == accountID;
        if (accountInScope(browsing, account.id))
            ids.insert(account.id);
    }
    if (!visible)
        return false;
    if (on)
        ids.insert(accountID);
    else
        ids.remove(accountID);
    // Cleared only now, because the loop above still needed the old accountID to tell what was in
    // scope.
    browsing.accountID.clear();
    browsing.selectedAccountIDs = ids;
    reconcileCurrency(snapshot, browsing);
    return true;
}

QString cutoffDay(const FinancialReportScope &scope)
{
    return scope.cutoffDate();
}

// A cutoff on the period's first day already counts as begun.
bool periodBegun(const FinancialReportScope &scope)
{
    return !(cutoffDay(scope) < scope.period.startID());
}

QString rangeLabel(const FinancialReportScope &scope, const QString &locale)
{
    return LedgerDatePresentation::range(scope.period.startID(), cutoffDay(scope), locale);
}

QStringList scopeCaption(const FinancialReportData &report, const ReportBrowseState &browsing,
                         const QString &accountName, const QString &locale)
{
    const FinancialReportScope &shown = report.scope;
    const QString start = shown.period.startID();
    const QString last = shown.period.dayID(shown.period.end());
    const QString cutoff = cutoffDay(shown);
    // A period that has not begun has its cutoff before its start, so the caption runs to the
    // period's last day instead of showing a backwards range.
    const bool future = cutoff < start;
    const bool distribution = browsing.kind == FinancialReportKind::fundMovements;

    QStringList lines;
    lines << reportsPageWord("analysisScope", locale) + reportsPageDot
            + LedgerDatePresentation::range(start, future ? last : cutoff, locale) + reportsPageDot
            + accountName + reportsPageDot
            + (distribution ? reportsPageWord("matrixAllCurrencies", locale) : browsing.currency);
    if (future)
        lines << reportsPageWord("future", locale);
    // Fund movements cover all currencies in one matrix and get no comparison lines.
    if (distribution)
        return lines;

    const FinanceOverviewData &previous = report.comparison.previous;
    QString prior = reportsPageWord("priorRange", locale) + QLatin1Char(' ')
        + LedgerDatePresentation::range(
                        previous.periodStart,
                        previous.isFuturePeriod ? previous.periodEnd : previous.cutoffDate, locale);
    if (!report.comparison.canCompare)
        prior += reportsPageDot + reportsPageWord("comparisonUnavailable", locale);
    lines << prior;
    if (browsing.comparisonBasis == FinancialComparisonBasis::previousYear
        && browsing.period.kind() == LedgerPeriodKind::week)
        lines << reportsPageWord("weekYearHint", locale);
    return lines;
}

ExportButtonState exportButton(bool canViewCompany, bool canExport, bool validScope, bool busy,
                               bool exporting, const FinancialReportData &report,
                               FinancialReportKind kind)
{
    return exportButton(canViewCompany, canExport, validScope, busy, exporting, report.scope, kind);
}

// Lacking either permission returns the state as constructed, with no label. Otherwise the button
// is shown, and a bad scope, running work or a period not yet begun only disables it.
ExportButtonState exportButton(bool canViewCompany, bool canExport, bool validScope, bool busy,
                               bool exporting, const FinancialReportScope &scope,
                               FinancialReportKind kind)
{
    ExportButtonState state;
    if (!canViewCompany || !canExport)
        return state;
    state.shown = true;
    state.labelKey = kind == FinancialReportKind::fundMovements ? QStringLiteral("exportCurrencies")
                                                                : QStringLiteral("exportCurrency");
    state.enabled = validScope && !busy && !exporting && periodBegun(scope);
    return state;
}

namespace {

// Drops everything but ASCII letters and digits, so a currency cannot bring a separator into the
// file name: "I/D-R" becomes "IDR".
QString reportsPageFilePart(const QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            kept += c;
    }
    return kept;
}

} // namespace

QString exportFileName(FinancialReportKind kind, const FinancialReportScope &scope)
{
    return QStringLiteral("Brinvale-") + FinancialReportKinds::rawValue(kind) + QLatin1Char('-')
        + reportsPageFilePart(scope.currency) + QLatin1Char('-') + scope.period.startID()
        + QStringLiteral(".csv");
}

QString combinedExportFileName(const FinancialReportScope &scope)
{
    return QStringLiteral("Brinvale-fundMovements-") + scope.period.startID()
        + QStringLiteral(".csv");
}

// Joins CSV texts under the header line of the first; later ones lose everything through their
// first CRLF. Nothing is put between texts, so each must end with its own line break. A later text
// without a CRLF is kept whole.
QString combinedExportText(const QStringList &contents)
{
    QString text;
    for (qsizetype i = 0; i < contents.size(); ++i) {
        if (i == 0) {
            text += contents[i];
            continue;
        }
        const qsizetype end = contents[i].indexOf(QStringLiteral("\r\n"));
        text += end < 0 ? contents[i] : contents[i].mid(end + 2);
    }
    return text;
}

// Checks that opening balance, net and all bridge items add up to the closing balance: 100, 20 and
// -5 must close at 115. A missing total or closing balance counts as not reconciled.
bool bridgeReconciles(const FinancialReportData &report)
{
    QList<std::optional<qint64>> terms{ report.totals.openingBalance, report.totals.net };
    for (const FinanceBridgeItem &item : report.bridge)
        terms.append(item.amount);
    const std::optional<qint64> total = FinancialReportMath::sum(terms);
    return total && report.totals.closingBalance && *total == *report.totals.closingBalance;
}

// Shares what is left after the fixed 32 and 200 and 24 per column, but never below 160. At width
// 1000, three columns get (1000 - 32 - 200 - 72) / 3 = 232; five would get 129.6 and so take 160.
// The divisor is at least one, so no columns does not divide by zero.
double matrixColumnWidth(double width, qsizetype columns)
{
    const double n = static_cast<double>(columns);
    const double shared = (width - 32 - 200 - 24 * n) / std::max(n, 1.0);
    if (std::isnan(shared))
        return 160;
    return std::max(160.0, shared);
}

// Ticks and bars both read these metrics, so a change here moves them together.
TrendChartMetrics trendMetrics()
{
    TrendChartMetrics metrics;
    metrics.horizontalInset = 60;
    metrics.barFraction = 0.28;
    metrics.minimumBar = 2;
    metrics.maximumBar = 10;
    metrics.wideFrom = 500;
    metrics.narrowDivisor = 5;
    metrics.wideDivisor = 10;
    metrics.valueMarks = 4;
    return metrics;
}

QList<qsizetype> trendTickIndexes(qsizetype count, double width)
{
    return TrendChartGeometry::tickIndices(count, width, trendMetrics());
}

double trendBarWidth(double width, qsizetype count)
{
    return TrendChartGeometry::barWidth(width, count, trendMetrics());
}

// Wide needs room for three amounts, the date and 85 more, with some to spare: amounts of 100 and
// a date of 80 need more than 465. An accessibility text size always gives the narrow form.
bool periodTableWide(double amountWidth, double dateWidth, double width, bool accessibilitySize)
{
    return !accessibilitySize && amountWidth * 3 + dateWidth + 85 < width;
}

QString categorySubtitle(const FinancialCategoryRow &row, const QString &locale)
{
    // A missing share shows a dash, so it is not mistaken for zero percent.
    const QString share = row.sharePercent ? QString::number(*row.sharePercent) + QLatin1Char('%')
                                           : QStringLiteral("\u2014");
    return reportsPageWord("count", locale) + QLatin1Char(' ') + QString::number(row.count)
        + reportsPageDot + reportsPageWord("share", locale) + QLatin1Char(' ') + share;
}

} // namespace ReportsPage
