#pragma once

#include "finance/FinancialReportData.h"
#include "language/WordTable.h"
#include "reports/ReportBrowseState.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

// The CSV of one financial report: a long, flat file in which every row carries one figure
// with the whole context of the report (company, period, cutoff, coverage, account scope,
// currency, basis, comparison range), so each row can be read, filtered or pivoted on its own.
// Rendering is a pure function of its inputs: the reports page renders twice (the report on
// screen and the same report computed from the books its export check has just read) and
// abandons the export when the texts differ, so nothing may depend on a clock or on the
// iteration order of a hash.
namespace ReportExport {

// One data row before it becomes text; absent fields take the report's defaults.
struct Row
{
    QString section;
    std::optional<QString> start; // default: the period's first day
    std::optional<QString> end; // default: the cutoff day
    std::optional<QString> coverage; // default: the report's coverage
    QString accountID;
    QString account;
    QString metric;
    QString categoryID;
    QString category;
    std::optional<qint64> amount;
    qint64 count = 0;
    std::optional<QString> state; // overrides the computed status
    std::optional<qint64> share;
    std::optional<MetricComparison> comparison;
    std::optional<qint64> recordCount;
    QString transactionID;
    QString transactionKind;
    QString reversalOf;
    QString reversedBy;
};

// The 20 context values of one export, computed once and repeated on every row.
class Context
{
public:
    Context(const LedgerSnapshot &snapshot, const FinancialReportData &report,
            FinancialReportKind kind, const QString &categoryKind, const QString &locale);

    // The 44 unescaped cells of a row: the context, then the row's 24 values.
    [[nodiscard]] QStringList fields(const Row &row) const;
    [[nodiscard]] const QStringList &prefix() const { return m_prefix; }

private:
    QStringList m_prefix;
    const FinancialReportData &m_report;
    QString m_locale;
};

// The 44 column names.
[[nodiscard]] const QStringList &columns();

// The whole CSV text of one report. `snapshot` is the store's whole snapshot, `categoryKind`
// "income" or "expense" (read by the category report only), `locale` the interface locale.
[[nodiscard]] QString render(const LedgerSnapshot &snapshot, const FinancialReportData &report,
                             FinancialReportKind kind, const QString &categoryKind,
                             const QString &locale);

// The comparison of a summary metric ("income", "historicalRefund", "netReceipts", "expense",
// "net"); none for any other key.
[[nodiscard]] std::optional<MetricComparison> comparison(const QString &metric,
                                                         const FinancialReportData &report);
// The operating records behind a summary metric, from the current side.
[[nodiscard]] QSet<QString> operatingIDs(const QString &metric, const FinancialReportData &report);

} // namespace ReportExport

// Words of the report export. A missing key gives the key itself; there is no fallback table.
namespace ReportExportCopy {

const WordTable &table();
QString text(const QString &key, const QString &locale);
// The message of a failed report export.
QString error(const std::exception &error, const QString &locale);

} // namespace ReportExportCopy
