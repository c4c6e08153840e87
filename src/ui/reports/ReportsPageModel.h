#pragma once

#include "finance/FinancialReportData.h"
#include "model/Account.h"
#include "model/LedgerSnapshot.h"
#include "reports/ReportBrowseState.h"
#include "shared/TrendChartGeometry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the sections of the reports page share, without a widget: the accounts the member may
// analyse, the account scope's name and key, whether the scope can be reported on, the scope
// caption, the account sheet's actions, the export button's state and file names, and the
// small layout figures of the matrix, the trend chart and the period table. Everything is
// computed from the store's snapshot (absent when signed out) and the browse state on each use.
namespace ReportsPage {

// The accounts of the member-visible snapshot in stored order, archived ones included; none
// without a snapshot or when the member may not view the company.
[[nodiscard]] QList<Account> visibleAccounts(const std::optional<LedgerSnapshot> &snapshot);

// The currency codes of the visible accounts in the browse scope, each once, ascending.
[[nodiscard]] QStringList currencies(const std::optional<LedgerSnapshot> &snapshot,
                                     const ReportBrowseState &browsing);

// The text naming the account scope ("All visible accounts", one account's name, "Selected
// accounts · 3", "No accounts selected", "Account no longer accessible").
[[nodiscard]] QString accountName(const std::optional<LedgerSnapshot> &snapshot,
                                  const ReportBrowseState &browsing, const QString &locale);

// Changes exactly when the period kind or first day, the currency, the account or the
// selection changes: "month:2025-03-01:IDR::acc-1|acc-7".
[[nodiscard]] QString scopeKey(const ReportBrowseState &browsing);

// Whether the browse scope names visible accounts only and a currency they hold.
[[nodiscard]] bool validScope(const std::optional<LedgerSnapshot> &snapshot,
                              const ReportBrowseState &browsing);

// The report scope the browse state describes.
[[nodiscard]] FinancialReportScope scope(const ReportBrowseState &browsing);

// Keeps the currency among those of the accounts in scope: the first of them, or empty.
void reconcileCurrency(const std::optional<LedgerSnapshot> &snapshot, ReportBrowseState &browsing);

// The account sheet. Each action writes the account scope and reconciles the currency.
enum class AccountGroup { allVisible, operating, employee };
void chooseGroup(const std::optional<LedgerSnapshot> &snapshot, ReportBrowseState &browsing,
                 AccountGroup group);
// Whether an account's switch is on: the account lies in the browse scope.
[[nodiscard]] bool accountInScope(const ReportBrowseState &browsing, const QString &accountID);
// Turns one account on or off: the visible accounts now in scope, with that change, become an
// explicit selection, so an id the member no longer sees drops out. An account that is not
// visible now (its switch outlived it) changes nothing: false, the browse state as it was.
bool setAccount(const std::optional<LedgerSnapshot> &snapshot, ReportBrowseState &browsing,
                const QString &accountID, bool on);

// The earlier of the period's last day and the day of the scope's moment.
[[nodiscard]] QString cutoffDay(const FinancialReportScope &scope);
// Whether the period has begun by the scope's moment.
[[nodiscard]] bool periodBegun(const FinancialReportScope &scope);
// The first day to the cutoff ("1 Mar 2025 – 17 Mar 2025").
[[nodiscard]] QString rangeLabel(const FinancialReportScope &scope, const QString &locale);

// The caption lines under the scope bar for the report on screen.
[[nodiscard]] QStringList scopeCaption(const FinancialReportData &report,
                                       const ReportBrowseState &browsing,
                                       const QString &accountName, const QString &locale);

// The export button: shown only to a member who may view the company and export; enabled
// for a valid scope of a begun period while no operation or export runs.
struct ExportButtonState
{
    bool shown = false;
    bool enabled = false;
    QString labelKey; // "exportCurrencies" for the fund distribution, else "exportCurrency"
};
[[nodiscard]] ExportButtonState exportButton(bool canViewCompany, bool canExport, bool validScope,
                                             bool busy, bool exporting,
                                             const FinancialReportScope &scope,
                                             FinancialReportKind kind);
// The same for the report's own scope.
[[nodiscard]] ExportButtonState exportButton(bool canViewCompany, bool canExport, bool validScope,
                                             bool busy, bool exporting,
                                             const FinancialReportData &report,
                                             FinancialReportKind kind);

// "Brinvale-incomeExpense-IDR-2025-03-01.csv". The currency is service data: only its ASCII
// letters and digits go into the name, so it can name no other folder or file.
[[nodiscard]] QString exportFileName(FinancialReportKind kind, const FinancialReportScope &scope);
// The name of a fund distribution combining several currencies.
[[nodiscard]] QString combinedExportFileName(const FinancialReportScope &scope);
// The file text of several rendered reports: the first whole, each later one without its
// header (everything up to its first CR LF).
[[nodiscard]] QString combinedExportText(const QStringList &contents);

// Whether opening balance + surplus + the bridge items, every term known, equals the closing
// balance.
[[nodiscard]] bool bridgeReconciles(const FinancialReportData &report);

// The amount column width of the account matrix for a card `width` wide and `columns`
// currencies: the space left after the label column, gaps and padding, shared, never under 160.
[[nodiscard]] double matrixColumnWidth(double width, qsizetype columns);

// The layout figures of the report's trend chart: 60 points of axes, bars 0.28 of a slot held
// between 2 and 10 points, about five labels below 500 points of width and ten from there.
[[nodiscard]] TrendChartMetrics trendMetrics();
// The indexes of the trend chart's rows that carry an axis label for `count` rows at `width`.
[[nodiscard]] QList<qsizetype> trendTickIndexes(qsizetype count, double width);
// The width of one bar of the trend chart.
[[nodiscard]] double trendBarWidth(double width, qsizetype count);

// Whether the period table shows its columns: only outside accessibility sizes, and only when
// three amount columns, the date column and the gaps fit strictly inside `width`.
[[nodiscard]] bool periodTableWide(double amountWidth, double dateWidth, double width,
                                   bool accessibilitySize);

// "Records 3 · Share 42%", "Records 2 · Share —".
[[nodiscard]] QString categorySubtitle(const FinancialCategoryRow &row, const QString &locale);

} // namespace ReportsPage
