/*
 * Renders reports to CSV and checks them in two ways: whole files byte for byte against stored
 * golden files, and single cells read back by a small parser. One book serves the rendering tests,
 * its names and amounts chosen to exercise quoting, JSON escaping, formula guarding, reversals and
 * dates still ahead. The helpers find cells by column name, so a check does not depend on where a
 * column stands. A change to the book or the renderer usually shows up in the golden files first.
 */
#include "reports/ReportExport.h"
#include "service/APIError.h"
#include "support/FinanceTesting.h"
#include "support/Fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace FinanceTesting;
using SnapshotBuilders::categorised;
using SnapshotBuilders::leg;
using SnapshotBuilders::record;

namespace {

Category exportCategory(const char *id, const char *kind, const char *en, const char *zh)
{
    Category category;
    category.id = QString::fromLatin1(id);
    category.kind = QString::fromLatin1(kind);
    // Names exist for English and Chinese only, the two languages the golden files are rendered
    // in.
    category.names = { { "en-US", QString::fromUtf8(en) }, { "zh-CN", QString::fromUtf8(zh) } };
    return category;
}

// One company of June 2025, seen on the 15th: an operating account named with a "/", an
// employee account funded from it, income and expense with and without categories, an expense
// and its reversal, an exchange, and May's records to compare with.
LedgerSnapshot exportBook()
{
    Account cash = cashAccount("cash", { "CNY", "USD" });
    cash.name = QStringLiteral("Cash/Bank");
    Account employee = employeeAccount("emp");
    employee.name = QStringLiteral("Field \"A\"");
    // Built apart from the list because its purpose has to be set before it is placed in the book.
    LedgerTransaction funding = record("t05-fund", "transfer", "2025-06-05",
                                       { leg("cash", "CNY", -20000), leg("emp", "CNY", 20000) });
    funding.transferPurpose = QStringLiteral("funding");
    // The employee account is listed before "cash", so an export with "cash" first shows that the
    // ids were sorted.
    LedgerSnapshot book = ownerBook(
        { employee, cash },
        { entry("t00-open", "opening", "2025-01-01", "cash", 100000),
          categorised(entry("m01-sale", "income", "2025-05-10", "cash", 30000), "sales"),
          categorised(entry("m02-rent", "expense", "2025-05-12", "cash", -12000), "rent"),
          categorised(entry("t02-sale", "income", "2025-06-02", "cash", 45000), "sales"),
          entry("t03-tip", "income", "2025-06-03", "cash", 500),
          categorised(entry("t04-rent", "expense", "2025-06-04", "cash", -12000), "rent"), funding,
          categorised(entry("t06-taxi", "expense", "2025-06-06", "emp", -125), "travel"),
          categorised(entry("t07-lunch", "expense", "2025-06-06", "emp", -3000), "travel"),
          SnapshotBuilders::reversalOf("t08-undo", "2025-06-07", "t07-lunch",
                                       { leg("emp", "CNY", 3000) }),
          record("t09-swap", "exchange", "2025-06-08",
                 { leg("cash", "USD", -1000), leg("cash", "CNY", 7200) }),
          entry("t10-late", "income", "2025-06-20", "cash", 999) });
    // Index 8 is "t07-lunch", counting from "t00-open" at 0. A record inserted before it shifts
    // the index, and the link to its reversal would land on another record.
    book.transactions[8].reversedBy = QStringLiteral("t08-undo");
    // The leading "=" would start a formula in a spreadsheet, and the inner quotes have to be
    // doubled in the CSV.
    book.company.name = QStringLiteral("=Brinvale \"Test\" Co");
    book.categories = { exportCategory("sales", "income", "Sales", "销售"),
                        exportCategory("rent", "expense", "Rent", "房租"),
                        exportCategory("travel", "expense", "Travel", "差旅") };
    book.financialSettings = FinancialSettings{};
    // The books begin on the day of the opening entry, ahead of May, so the comparison period lies
    // wholly within them.
    book.financialSettings->bookkeepingStartDate = QStringLiteral("2025-01-01");
    book.financialSettings->initializationMode = QStringLiteral("fromExisting");
    return book;
}

FinancialReportScope exportScope(std::optional<QSet<QString>> selected = std::nullopt)
{
    return { periodOf(LedgerPeriodKind::month, "2025-06-15"),
             {},
             std::move(selected),
             "CNY",
             noonOf("2025-06-15") };
}

// The cells of the data rows; the file's own quoting is simple enough to split by hand here
// (the read-back with a real CSV reader is a separate check on the golden files).
QList<QStringList> exportCells(const QString &text)
{
    // Reads one character at a time, keeping the cell and row under construction. For example, "a
    // ""b""",c followed by CR LF gives one row with the cells a "b" and c.
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    // While this is set, commas and line breaks are part of the cell and do not end it.
    bool quoted = false;
    for (qsizetype i = 1; i < text.size(); ++i) { // after U+FEFF
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote stands for one quote. This has to be tested before the closing
            // quote, or the first of the pair would end the cell.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(cell);
            cell.clear();
        } else if (c == u'\r') {
            // No comma follows a row's last cell, so the line break has to store it before storing
            // the row.
            row.append(cell);
            cell.clear();
            rows.append(row);
            row.clear();
            // Steps over the LF, which would otherwise become the first character of the next row.
            ++i; // LF
        } else {
            cell += c;
        }
    }
    return rows;
}

// Returns the first row with this section and metric. When extra is given, some cell of the row
// must equal it in full, such as a record id or a date; part of a cell does not match.
QStringList exportRowWith(const QList<QStringList> &rows, const QString &section,
                          const QString &metric, const QString &extra = {})
{
    const int sectionColumn = ReportExport::columns().indexOf("section");
    const int metricColumn = ReportExport::columns().indexOf("metric");
    for (const QStringList &row : rows) {
        if (row[sectionColumn] == section && row[metricColumn] == metric
            && (extra.isEmpty() || row.contains(extra)))
            return row;
    }
    ADD_FAILURE() << "no row " << section.toStdString() << " " << metric.toStdString();
    // A row of 44 empty cells lets the caller's checks go on and fail one by one instead of
    // reading outside the list.
    return QStringList(44);
}

QString exportCell(const QStringList &row, const char *column)
{
    // The name must be spelled as in the header: an unknown one gives index -1, for which value
    // returns an empty string.
    return row.value(ReportExport::columns().indexOf(QString::fromLatin1(column)));
}

} // namespace

TEST(ReportExportTest, GoldenFilesPerKindAndLocale)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = exportBook();
    const FinancialReportData report(book, exportScope(), FinancialComparisonBasis::previousPeriod);
    struct Case
    {
        FinancialReportKind kind;
        const char *categoryKind;
        const char *file;
    };
    // The side matters to the two category files. The first two kinds take "expense" merely to
    // fill the argument.
    const Case cases[] = {
        { FinancialReportKind::fundMovements, "expense", "fund-movements" },
        { FinancialReportKind::incomeExpense, "expense", "cash-analysis" },
        { FinancialReportKind::category, "expense", "categories-expense" },
        { FinancialReportKind::category, "income", "categories-income" },
    };
    for (const Case &c : cases) {
        for (const char *locale : { "en-US", "zh-CN" }) {
            // Gives, for example, "reports/fund-movements-en-US.csv".
            const QString name = QStringLiteral("reports/%1-%2.csv")
                                     .arg(QLatin1String(c.file), QLatin1String(locale));
            const QString text
                = ReportExport::render(book, report, c.kind, QString::fromLatin1(c.categoryKind),
                                       QString::fromLatin1(locale));
            // A freshly computed report renders to the same characters.
            EXPECT_EQ(
                text,
                ReportExport::render(book,
                                     FinancialReportData(book, exportScope(),
                                                         FinancialComparisonBasis::previousPeriod),
                                     c.kind, QString::fromLatin1(c.categoryKind),
                                     QString::fromLatin1(locale)));
            // Setting this variable rewrites the golden files from the current output and skips
            // the comparison, so such a run says nothing about whether the output is right.
            if (qEnvironmentVariableIsSet("BRINVALE_WRITE_GOLDEN")) {
                QFile out(QStringLiteral(BRINVALE_FIXTURES_DIR "/") + name);
                // Opened without text mode, so the CR LF line ends are written as they are. An
                // existing file is replaced, but its directory has to exist already.
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(text.toUtf8());
                continue;
            }
            // Bytes, so the byte order mark is compared too.
            EXPECT_TRUE(text.toUtf8() == readFixture(name)) << name.toStdString();
        }
    }
}

TEST(ReportExportTest, ContextColumnsAndTheFieldRule)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = exportBook();
    const FinancialReportData report(book, exportScope(), FinancialComparisonBasis::previousPeriod);
    const QList<QStringList> rows = exportCells(
        ReportExport::render(book, report, FinancialReportKind::fundMovements, "expense", "en-US"));
    ASSERT_GT(rows.size(), 1);
    EXPECT_EQ(rows[0], ReportExport::columns());
    // The header is included. Stopping at a wrong width keeps the column checks below from reading
    // shifted cells.
    for (const QStringList &row : rows)
        ASSERT_EQ(row.size(), 44);
    const QStringList &first = rows[1];
    // Empty although "expense" was passed in: the fund distribution has no category side.
    EXPECT_EQ(exportCell(first, "selected_category_kind"), "");
    EXPECT_EQ(exportCell(first, "report_title"), "Fund distribution");
    // The apostrophe is the guard put before the "=". The doubled quotes are already single again
    // after parsing.
    EXPECT_EQ(exportCell(first, "company"), "'=Brinvale \"Test\" Co");
    EXPECT_EQ(exportCell(first, "cutoff_date"), "2025-06-15");
    EXPECT_EQ(exportCell(first, "account_scope"), "All visible accounts (captured scope)");
    // Sorted by id; "/" escaped inside the JSON strings.
    EXPECT_EQ(exportCell(first, "scope_account_ids"), "[\"cash\",\"emp\"]");
    // Two layers are at work: the CSV quoting has been undone by the parser, and what remains is
    // JSON with its own backslashes.
    EXPECT_EQ(exportCell(first, "scope_account_names"), "[\"Cash\\/Bank\",\"Field \\\"A\\\"\"]");
    EXPECT_EQ(exportCell(first, "comparison_start"), "2025-05-01");
    // June 1 to 15 is compared with May 1 to 15, not with the whole of May.
    EXPECT_EQ(exportCell(first, "comparison_cutoff"), "2025-05-15");

    // A negative figure in a two-decimal currency, guarded against formula evaluation.
    const QStringList taxi = exportRowWith(rows, "record", "signed_account_movement", "t06-taxi");
    EXPECT_EQ(exportCell(taxi, "amount"), "'-1.25");
    // The guard goes by the leading minus sign, so the whole number of minor units gets it as well
    // as the decimal amount.
    EXPECT_EQ(exportCell(taxi, "amount_minor"), "'-125");
    EXPECT_EQ(exportCell(taxi, "amount_status"), "known");
    EXPECT_EQ(exportCell(taxi, "metric_label"), "Signed account movement");
    EXPECT_EQ(exportCell(taxi, "row_start"), "2025-06-06");
    // A record dated later than today is not the month's so far.
    for (const QStringList &row : rows)
        EXPECT_NE(exportCell(row, "transaction_id"), "t10-late");

    // With no accounts in scope: empty arrays, no account and no record rows.
    const FinancialReportData none(book, exportScope(QSet<QString>{}),
                                   FinancialComparisonBasis::previousPeriod);
    // The export still has rows that carry the context columns; only the account and record
    // sections drop out.
    const QList<QStringList> empty = exportCells(
        ReportExport::render(book, none, FinancialReportKind::fundMovements, "expense", "en-US"));
    EXPECT_EQ(exportCell(empty[1], "scope_account_ids"), "[]");
    // An empty set is still a selection, so the label differs from the one for a scope without
    // any.
    EXPECT_EQ(exportCell(empty[1], "account_scope"), "Selected account");
    for (const QStringList &row : empty) {
        EXPECT_NE(exportCell(row, "section"), "account");
        EXPECT_NE(exportCell(row, "section"), "record");
    }
}

TEST(ReportExportTest, StatusesComparisonsAndSections)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = exportBook();
    const FinancialReportData report(book, exportScope(), FinancialComparisonBasis::previousPeriod);
    const QList<QStringList> cash = exportCells(
        ReportExport::render(book, report, FinancialReportKind::incomeExpense, "expense", "en-US"));

    // The reversal of the lunch is a daily-cash inflow; its net sums both sides.
    const QStringList dailyNet = exportRowWith(cash, "cash_source", "net", "dailyCash");
    // The six are t02, t03, t04, t06, t07 and its reversal t08. The transfer t05 and the exchange
    // t09 belong to other sources, and t10 is dated after the 15th.
    EXPECT_EQ(exportCell(dailyNet, "record_count"), "6");
    const QStringList income = exportRowWith(cash, "summary", "income");
    // This is the sale of May 10, which falls inside the compared days.
    EXPECT_EQ(exportCell(income, "previous_amount_minor"), "30000");
    EXPECT_FALSE(exportCell(income, "comparison_status").isEmpty());
    // A future day: its own status whatever its amounts.
    const QStringList future = exportRowWith(cash, "period", "income", "2025-06-20");
    EXPECT_EQ(exportCell(future, "amount_status"), "notYetOccurred");
    // The book has 999 of income on that day, but the cell stays blank and does not show that
    // figure or a zero.
    EXPECT_EQ(exportCell(future, "amount"), "");

    // A month that has not begun: every row without its own status has not yet occurred.
    FinancialReportScope july = exportScope();
    // Only the period moves; the scope's moment stays at June 15, which puts the whole of July
    // ahead.
    july.period = periodOf(LedgerPeriodKind::month, "2025-07-10");
    const QList<QStringList> ahead = exportCells(ReportExport::render(
        book, FinancialReportData(book, july, FinancialComparisonBasis::previousPeriod),
        FinancialReportKind::fundMovements, "expense", "en-US"));
    // Starts at 1 because row 0 is the header.
    for (qsizetype i = 1; i < ahead.size(); ++i)
        EXPECT_EQ(exportCell(ahead[i], "amount_status"), "notYetOccurred");

    // Category reports: the side's categories and only the legs of its sign.
    const QList<QStringList> spent = exportCells(
        ReportExport::render(book, report, FinancialReportKind::category, "expense", "en-US"));
    // The row is found by the category's id, while its label comes from the category's English
    // name.
    const QStringList travel = exportRowWith(spent, "category", "expense", "travel");
    EXPECT_EQ(exportCell(travel, "category"), "Travel");
    for (const QStringList &row : spent) {
        if (exportCell(row, "section") == u"record") {
            // The guard precedes the minus sign. The lunch's reversal is a positive leg of 3000
            // and so must not appear among the expense records.
            EXPECT_TRUE(exportCell(row, "amount_minor").startsWith("'-"));
        }
    }
    const QList<QStringList> earned = exportCells(
        ReportExport::render(book, report, FinancialReportKind::category, "income", "en-US"));
    // "t03-tip" has no category, so it is listed under a translated label and its id is left empty
    // for readers to tell it from a real category.
    const QStringList tip = exportRowWith(earned, "category", "income", "Uncategorized");
    EXPECT_EQ(exportCell(tip, "category_id"), "");
}

TEST(ReportExportTest, ExportWordsAndErrors)
{
    EXPECT_EQ(ReportExportCopy::text("failed", "vi-VN"),
              "Không thể xuất báo cáo. Vui lòng thử lại.");
    // A language without a translation falls back to the Chinese text.
    EXPECT_EQ(ReportExportCopy::text("failed", "fr-FR"), "报表导出失败，请重试。");
    // An unknown key comes back as itself.
    EXPECT_EQ(ReportExportCopy::text("nothing", "en-US"), "nothing");
    // An exception that is not an APIError gets the general failure text, and its own message "x"
    // is not shown.
    EXPECT_EQ(ReportExportCopy::error(std::runtime_error("x"), "en-US"),
              "The report could not be exported. Try again.");
    // The export's own errors are recognised by their code, each with its own wording in the
    // requested language.
    EXPECT_EQ(ReportExportCopy::error(APIError(0, "REPORT_EXPORT_SCOPE_CHANGED"), "id-ID"),
              "Perusahaan, identitas, atau cakupan laporan berubah. Buka kembali laporan yang "
              "ingin diekspor.");
    EXPECT_EQ(ReportExportCopy::error(APIError(0, "REPORT_EXPORT_CHANGED"), "en-US"),
              "Report data or account scope changed. Review the updated report, then export "
              "again.");
    const APIError other(403, "forbidden");
    // An APIError with a code foreign to the export keeps its usual message and is not turned into
    // the general failure text.
    EXPECT_EQ(ReportExportCopy::error(other, "en-US"), other.friendlyMessage("en-US"));
}
