/*
 * Turns one computed report into a CSV text in which summary figures, breakdowns and single
 * records share the same columns. render builds a Context with the cells that are equal in all
 * data rows, lets the writers for the report kind add theirs, and ends with the underlying
 * records. The writers fill a Row and Context::fields turns it into cells, so the column list, the
 * shared cells and fields must keep the same order. The second namespace holds the export's
 * wording and turns an exception into a message.
 */
#include "reports/ReportExport.h"

#include "csv/LedgerCSV.h"
#include "finance/FinancialReportSnapshot.h"
#include "language/CodePointOrder.h"
#include "model/JsonCodec.h"
#include "money/Money.h"
#include "reports/ReportCashSource.h"
#include "service/APIError.h"
#include "shared/CashCategoryName.h"
#include "shared/FinanceCopyTexts.h"
#include "shared/ReportCopy.h"

#include <algorithm>

namespace {

// An empty cell means that there is no number, which keeps it apart from a real zero, written as
// 0.
QString exportInteger(std::optional<qint64> value)
{
    return value ? QString::number(*value) : QString();
}

// A compact JSON array of strings; "/" is escaped too, as the file's readers expect.
QString exportJsonArray(const QStringList &values)
{
    Json::Writer writer(true);
    writer.beginArray();
    for (const QString &value : values)
        writer.string(value);
    writer.endArray();
    return QString::fromUtf8(writer.take());
}

} // namespace

namespace ReportExport {

// The first 20 names, up to comparison_coverage, match the prefix built by Context, and the other
// 24 match what Context::fields appends. A column added here needs its cell at the same place
// there, or later values slip under the wrong names.
const QStringList &columns()
{
    static const QStringList names{
        "report_kind",
        "selected_category_kind",
        "report_title",
        "company_id",
        "company",
        "period_kind",
        "period_start",
        "period_end",
        "cutoff_date",
        "bookkeeping_start_date",
        "report_coverage",
        "account_scope",
        "scope_account_ids",
        "scope_account_names",
        "currency",
        "accounting_basis",
        "comparison_basis",
        "comparison_start",
        "comparison_cutoff",
        "comparison_coverage",
        "section",
        "row_start",
        "row_end",
        "row_coverage",
        "account_id",
        "account",
        "metric",
        "metric_label",
        "category_id",
        "category",
        "amount",
        "amount_minor",
        "amount_status",
        "share_percent",
        "scope_record_count",
        "previous_amount_minor",
        "change_minor",
        "change_percent",
        "comparison_status",
        "record_count",
        "transaction_id",
        "transaction_kind",
        "reversal_of",
        "reversed_by",
    };
    return names;
}

// Computes the repeated cells once instead of for every row. Accounts are filtered by the ids the
// report covers and sorted by id, so the id and name lists do not depend on the snapshot's order
// and match each other by position.
Context::Context(const LedgerSnapshot &snapshot, const FinancialReportData &report,
                 FinancialReportKind kind, const QString &categoryKind, const QString &locale)
    : m_report(report), m_locale(locale)
{
    const FinancialReportScope &scope = report.scope;
    const QString kindValue = FinancialReportKinds::rawValue(kind);
    QList<const Account *> accounts;
    for (const Account &account : snapshot.accounts) {
        if (report.accountIDs.contains(account.id))
            accounts.append(&account);
    }
    std::stable_sort(accounts.begin(), accounts.end(), [](const Account *a, const Account *b) {
        return codePointLess(a->id, b->id);
    });
    QStringList ids;
    QStringList names;
    for (const Account *account : std::as_const(accounts)) {
        ids.append(account->id);
        names.append(account->name);
    }
    const bool allAccounts = !scope.selectedAccountIDs && scope.accountID.isEmpty();
    const auto &settings = snapshot.financialSettings;

    // Context::fields reads this list by position: 6 is the period start, 8 the cutoff and 10 the
    // coverage. Inserting a cell before them means changing those indexes too.
    m_prefix = QStringList{
        kindValue,
        kind == FinancialReportKind::category ? categoryKind : QString(),
        ReportCopy::text(kindValue, locale),
        snapshot.company.id,
        snapshot.company.name,
        LedgerPeriodKinds::rawValue(scope.period.kind()),
        scope.period.startID(),
        scope.period.dayID(scope.period.end()),
        scope.cutoffDate(),
        settings ? settings->bookkeepingStartDate.value_or(QString()) : QString(),
        FinancialHistoryCoverages::rawValue(report.coverage),
        ReportExportCopy::text(allAccounts ? QStringLiteral("allAccounts")
                                           : QStringLiteral("selectedAccount"),
                               locale),
        exportJsonArray(ids),
        exportJsonArray(names),
        scope.currency,
        kind == FinancialReportKind::fundMovements
            ? ReportExportCopy::text(QStringLiteral("cashBasis"), locale)
            : ReportCopy::text(QStringLiteral("businessScope"), locale),
        FinancialComparisonBases::rawValue(report.comparison.basis),
        report.comparison.previous.periodStart,
        report.comparison.previous.cutoffDate,
        FinancialHistoryCoverages::rawValue(report.comparison.previousCoverage),
    };
}

// Builds a row from 20 shared cells, 15 for the row itself, 4 for the comparison and 5 for the
// record, 44 in all. Start, end and coverage that the row leaves unset are taken from the report's
// period start, cutoff and coverage.
QStringList Context::fields(const Row &row) const
{
    const QString &periodStart = m_prefix[6];
    const QString &cutoff = m_prefix[8];
    // An explicit state wins. Next, a cutoff before the period start marks the row as not yet
    // occurred, even if it has an amount; the dates are compared as text, which needs a form whose
    // text order is the date order. Otherwise the presence of an amount decides, so an amount of 0
    // is known.
    QString status;
    if (row.state)
        status = *row.state;
    else if (cutoff < periodStart)
        status = QStringLiteral("notYetOccurred");
    else
        status = row.amount ? QStringLiteral("known") : QStringLiteral("unknown");

    // These two labels come from the export's own word table; the other metrics are looked up in
    // ReportCopy.
    const bool isNetMetric = row.metric == u"netReceipts" || row.metric == u"netInflow";
    QStringList cells = m_prefix;
    cells.reserve(44);
    cells << row.section << row.start.value_or(periodStart) << row.end.value_or(cutoff)
          << row.coverage.value_or(m_prefix[10]) << row.accountID << row.account << row.metric
          << (isNetMetric ? ReportExportCopy::text(row.metric, m_locale)
                          : ReportCopy::text(row.metric, m_locale))
          << row.categoryID << row.category
          << (row.amount ? Money::decimalString(*row.amount, m_report.scope.currency) : QString())
          << exportInteger(row.amount) << status << exportInteger(row.share)
          << QString::number(row.count);
    if (row.comparison) {
        const MetricComparison &c = *row.comparison;
        cells << exportInteger(c.previous) << exportInteger(c.delta)
              << (c.percent ? c.percent->plainSignificant(38) : QString())
              << MetricComparison::rawValue(c.state);
    } else {
        // A row without a comparison still writes four empty cells, or the columns after them
        // would move to the left.
        cells << QString() << QString() << QString() << QString();
    }
    cells << exportInteger(row.recordCount) << row.transactionID << row.transactionKind
          << row.reversalOf << row.reversedBy;
    return cells;
}

// Picks a comparison stored in the report by metric name; a name outside these five gives nullopt,
// which leaves the comparison cells empty.
std::optional<MetricComparison> comparison(const QString &metric, const FinancialReportData &report)
{
    const FundsComparison &c = report.comparison;
    if (metric == u"income")
        return c.income;
    if (metric == u"historicalRefund")
        return c.refund;
    if (metric == u"netReceipts")
        return c.netReceipts;
    if (metric == u"expense")
        return c.expense;
    if (metric == u"net")
        return c.net;
    return std::nullopt;
}

// The records behind an operating metric, united as sets so that a shared record counts once:
// incomes {a, b} and refunds {b} give two for netReceipts. An unlisted metric gives an empty set.
QSet<QString> operatingIDs(const QString &metric, const FinancialReportData &report)
{
    const FinanceOverviewData &current = report.comparison.current;
    if (metric == u"income")
        return current.incomeIDs;
    if (metric == u"historicalRefund")
        return current.refundIDs;
    if (metric == u"netReceipts")
        return current.incomeIDs + current.refundIDs;
    if (metric == u"expense")
        return current.expenseIDs;
    if (metric == u"net")
        return current.incomeIDs + current.refundIDs + current.expenseIDs;
    return {};
}

namespace {

// Refers to the context, which must outlive it. add makes the cells at once, so later changes to
// the Row do not reach them.
struct ExportWriter
{
    const Context &context;
    QList<QStringList> rows;

    void add(const Row &row) { rows.append(context.fields(row)); }
};

Row exportRow(const char *section, const QString &metric, std::optional<qint64> amount,
              qint64 count)
{
    Row row;
    row.section = QString::fromLatin1(section);
    row.metric = metric;
    row.amount = amount;
    row.count = count;
    return row;
}

void writeFundMovements(ExportWriter &out, const FinancialReportData &report)
{
    const qint64 n = report.transactionIDs.size();
    // 0 selects the inflow, 1 the outflow and anything else the net. Without a flow the result is
    // nullopt, so the row is still written, with an empty amount.
    const auto flowPart = [](const std::optional<LedgerCurrencyFlow> &flow, int which) {
        if (!flow)
            return std::optional<qint64>();
        return which == 0 ? flow->inflow : which == 1 ? flow->outflow : flow->net;
    };
    // Serves the report and its accounts, so both give the same five metrics in the same order;
    // decorate fills in the account's cells before the row is added.
    const auto summary
        = [&](const char *section, const FinancialReportTotals &totals,
              const std::optional<LedgerCurrencyFlow> &flow, qint64 count, const auto &decorate) {
              const std::pair<const char *, std::optional<qint64>> metrics[] = {
                  { "opening", totals.openingBalance }, { "inflow", flowPart(flow, 0) },
                  { "outflow", flowPart(flow, 1) },     { "netInflow", flowPart(flow, 2) },
                  { "closing", totals.closingBalance },
              };
              for (const auto &[metric, amount] : metrics) {
                  Row row = exportRow(section, QString::fromLatin1(metric), amount, count);
                  decorate(row);
                  out.add(row);
              }
          };
    summary("summary", report.totals, report.flow, n, [](Row &) {});

    out.add(exportRow("bridge", QStringLiteral("net"), report.totals.net, n));
    // The item "opening" is renamed, because that metric name already stands for the opening
    // balance in the summary rows.
    for (const FinanceBridgeItem &item : report.bridge) {
        out.add(exportRow("bridge",
                          item.id == u"opening" ? QStringLiteral("openingEntry") : item.id,
                          item.amount, item.transactionIDs.size()));
    }

    for (const FinancialAccountRow &account : report.accounts) {
        const auto decorate = [&](Row &row) {
            row.accountID = account.account.id;
            row.account = account.account.name;
            row.coverage = FinancialHistoryCoverages::rawValue(account.coverage);
        };
        summary("account", account.totals, account.flow, account.finance.periodIDs.size(),
                decorate);
        const auto opening
            = std::find_if(account.bridge.cbegin(), account.bridge.cend(),
                           [](const FinanceBridgeItem &item) { return item.id == u"opening"; });
        // An item with no records behind it gets no row, so such an account ends after its five
        // rows.
        if (opening != account.bridge.cend() && !opening->transactionIDs.isEmpty()) {
            Row row = exportRow("account", QStringLiteral("openingEntry"), opening->amount,
                                opening->transactionIDs.size());
            decorate(row);
            out.add(row);
        }
    }
}

// Writes the cash sources, then the summary, then the period rows. summary, operating and amounts
// are read with the same index, in the order income, expense, net, so they must be changed
// together.
void writeIncomeExpense(ExportWriter &out, const FinancialReportSource &source,
                        const FinancialReportData &report, const QString &locale)
{
    for (const ReportCashSource &cash : ReportCashSource::rows(source, report)) {
        // Net unites both id sets, so a transfer with both legs in the scope counts one record for
        // inflow, one for outflow and one for net, not two.
        const std::tuple<const char *, std::optional<qint64>, QSet<QString>> metrics[] = {
            { "inflow", cash.inflow, cash.inflowIDs },
            { "outflow", cash.outflow, cash.outflowIDs },
            { "net", FinancialReportMath::difference(cash.inflow, cash.outflow),
              cash.inflowIDs + cash.outflowIDs },
        };
        for (const auto &[metric, amount, ids] : metrics) {
            Row row = exportRow("cash_source", QString::fromLatin1(metric), amount, ids.size());
            row.categoryID = cash.id;
            row.category = ReportAnalysisCopy::text(cash.id, locale);
            row.recordCount = ids.size();
            out.add(row);
        }
    }

    const qint64 n = report.transactionIDs.size();
    const std::pair<const char *, std::optional<qint64>> summary[] = {
        { "income", report.totals.income },
        { "expense", report.totals.expense },
        { "net", report.totals.net },
    };
    QSet<QString> operating[3];
    for (int i = 0; i < 3; ++i) {
        const QString metric = QString::fromLatin1(summary[i].first);
        operating[i] = operatingIDs(metric, report);
        Row row = exportRow("summary", metric, summary[i].second, n);
        row.comparison = comparison(metric, report);
        row.recordCount = operating[i].size();
        out.add(row);
    }

    for (const FinancialPeriodRow &period : report.periodRows) {
        const std::optional<qint64> amounts[]
            = { period.totals.income, period.totals.expense, period.totals.net };
        for (int i = 0; i < 3; ++i) {
            Row row = exportRow("period", QString::fromLatin1(summary[i].first), amounts[i],
                                period.count);
            row.start = period.startDate;
            row.end = period.endDate;
            row.coverage = FinancialHistoryCoverages::rawValue(period.coverage);
            // Without this state a future row would be judged by the report's cutoff alone and
            // could read as known or unknown.
            if (period.isFuture)
                row.state = QStringLiteral("notYetOccurred");
            // record_count takes the records that are both in this period and in the metric's set,
            // while period.count goes to scope_record_count. A period with {a, b, c} and an income
            // set {a, c, x} gives 2.
            qint64 common = 0;
            for (const QString &id : period.transactionIDs)
                common += operating[i].contains(id) ? 1 : 0;
            row.recordCount = common;
            out.add(row);
        }
    }
}

// The summary row takes its amount from the report's totals, while its count adds up those of the
// categories. A kind other than "income" is handled as expense.
void writeCategories(ExportWriter &out, const LedgerSnapshot &snapshot,
                     const FinancialReportData &report, const QList<FinancialCategoryRow> &list,
                     const QString &categoryKind, const QString &locale)
{
    qint64 total = 0;
    for (const FinancialCategoryRow &row : list)
        total += row.count;
    out.add(exportRow("summary", categoryKind,
                      categoryKind == u"income" ? report.totals.income : report.totals.expense,
                      total));
    for (const FinancialCategoryRow &category : list) {
        Row row = exportRow("category", categoryKind, category.amount, category.count);
        row.categoryID = category.categoryID.value_or(QString());
        row.category = cashCategoryName(category.categoryID, snapshot.categories, locale);
        if (category.sharePercent)
            row.share = *category.sharePercent;
        row.comparison = category.comparison;
        out.add(row);
    }
}

// Writes one row per leg, not per record: a record with two matching legs gives two rows with the
// same transaction id. Legs in other currencies or of accounts outside the report are left out, so
// a record may also give none.
void writeRecords(ExportWriter &out, const LedgerSnapshot &snapshot,
                  const FinancialReportSource &source, const FinancialReportData &report,
                  FinancialReportKind kind, const QSet<QString> &recordSet,
                  const QString &categoryKind)
{
    QList<const LedgerTransaction *> records = source.records(recordSet);
    // Sorting by date and then id keeps the rows from depending on the iteration order of the set.
    std::stable_sort(records.begin(), records.end(),
                     [](const LedgerTransaction *a, const LedgerTransaction *b) {
                         if (a->date != b->date)
                             return a->date < b->date;
                         return a->id < b->id;
                     });
    QHash<QString, QString> names;
    for (auto it = snapshot.accounts.crbegin(); it != snapshot.accounts.crend(); ++it)
        names.insert(it->id, it->name); // the first account of an id wins
    const bool category = kind == FinancialReportKind::category;
    const bool income = categoryKind == u"income";
    for (const LedgerTransaction *record : std::as_const(records)) {
        for (const LedgerLeg &leg : record->legs) {
            if (!report.accountIDs.contains(leg.accountID) || leg.currency != report.scope.currency)
                continue;
            // For income the legs of 1 and more stay, for expense those below 0, so a leg of 0
            // appears in neither. Of +500 and -500 in one record, an expense export writes the
            // -500. The other report kinds skip this test and write zero legs too.
            if (category && (income ? leg.amountMinor < 1 : leg.amountMinor >= 0))
                continue;
            // The amount keeps its sign, so an outflow of 500 is -500 here, while the cash source
            // rows show it as positive.
            Row row = exportRow("record", QStringLiteral("signed_account_movement"),
                                leg.amountMinor, 1);
            row.start = record->date;
            row.end = record->date;
            row.accountID = leg.accountID;
            row.account = names.value(leg.accountID);
            row.transactionID = record->id;
            row.transactionKind = record->kind;
            row.reversalOf = record->reversalOf.value_or(QString());
            row.reversedBy = record->reversedBy.value_or(QString());
            out.add(row);
        }
    }
}

} // namespace

QString render(const LedgerSnapshot &snapshot, const FinancialReportData &report,
               FinancialReportKind kind, const QString &categoryKind, const QString &locale)
{
    const Context context(snapshot, report, kind, categoryKind, locale);
    // Held in a variable so that the source stays alive while the writers use the reference below.
    const std::shared_ptr<const FinancialReportSource> shared
        = FinancialReportSource::shared(snapshot);
    const FinancialReportSource &source = *shared;
    ExportWriter out{ context, { columns() } };
    QSet<QString> recordSet = report.transactionIDs;
    switch (kind) {
    case FinancialReportKind::fundMovements:
        writeFundMovements(out, report);
        break;
    case FinancialReportKind::incomeExpense:
        writeIncomeExpense(out, source, report, locale);
        break;
    case FinancialReportKind::category: {
        const QList<FinancialCategoryRow> &list
            = categoryKind == u"income" ? report.incomeCategories : report.expenseCategories;
        writeCategories(out, snapshot, report, list, categoryKind, locale);
        // A category export lists just the records of the chosen categories, so the report's full
        // set is dropped and rebuilt from them; uniting the sets keeps a record of two categories
        // from being listed twice.
        recordSet.clear();
        for (const FinancialCategoryRow &row : list)
            recordSet.unite(row.transactionIDs);
        break;
    }
    }
    writeRecords(out, snapshot, source, report, kind, recordSet, categoryKind);
    return LedgerCSV::document(out.rows);
}

} // namespace ReportExport

namespace ReportExportCopy {

// The words of an entry stand in the order Chinese, Indonesian, Vietnamese, English. The last
// three entries take theirs from FinanceCopyTexts, so a change there reaches the export as well.
const WordTable &table()
{
    static const WordTable words{
        { "export",
          { "导出当前报表", "Ekspor laporan ini", "Xuất báo cáo hiện tại",
            "Export current report" } },
        { "changed",
          { "报表数据或账户范围已变化。请核对最新报表后重新导出。",
            "Data atau cakupan akun berubah. Tinjau laporan terbaru sebelum mengekspor lagi.",
            "Dữ liệu hoặc phạm vi tài khoản đã thay đổi. Kiểm tra báo cáo mới nhất rồi xuất lại.",
            "Report data or account scope changed. Review the updated report, then export "
            "again." } },
        { "scopeChanged",
          { "当前公司、身份或报表范围已变化，请重新打开要导出的报表。",
            "Perusahaan, identitas, atau cakupan laporan berubah. Buka kembali laporan yang "
            "ingin diekspor.",
            "Công ty, danh tính hoặc phạm vi báo cáo đã thay đổi. Mở lại báo cáo cần xuất.",
            "The company, identity or report scope changed. Reopen the report you want to "
            "export." } },
        { "failed",
          { "报表导出失败，请重试。", "Ekspor laporan gagal. Coba lagi.",
            "Không thể xuất báo cáo. Vui lòng thử lại.",
            "The report could not be exported. Try again." } },
        { "allAccounts",
          { "全部可见账户（已固定范围）", "Semua akun yang dapat dilihat (cakupan tetap)",
            "Tất cả tài khoản được xem (phạm vi cố định)",
            "All visible accounts (captured scope)" } },
        { "selectedAccount",
          { "所选账户", "Akun yang dipilih", "Tài khoản đã chọn", "Selected account" } },
        { "uncategorized", { "未分类", "Tanpa kategori", "Chưa phân loại", "Uncategorized" } },
        { "netReceipts", FinanceCopyTexts::kIncome },
        { "netInflow", FinanceCopyTexts::kSurplus },
        { "cashBasis", FinanceCopyTexts::kCashRules },
    };
    return words;
}

QString text(const QString &key, const QString &locale)
{
    return table().textOrKey(key, locale);
}

// Two codes of APIError have their own text here, another APIError gives its friendly message, and
// an exception of a different type gives the general failure text without its what().
QString error(const std::exception &error, const QString &locale)
{
    if (const auto *api = dynamic_cast<const APIError *>(&error)) {
        if (api->code() == u"REPORT_EXPORT_CHANGED")
            return text(QStringLiteral("changed"), locale);
        if (api->code() == u"REPORT_EXPORT_SCOPE_CHANGED")
            return text(QStringLiteral("scopeChanged"), locale);
        return api->friendlyMessage(locale);
    }
    return text(QStringLiteral("failed"), locale);
}

} // namespace ReportExportCopy
