/*
 * Compares the words of the report, analysis, account and export tables with the expected text in
 * Chinese, Indonesian, Vietnamese and English. Most checks go through the public text lookups,
 * which may fall through to FinanceCopy for a key their own table lacks. The last test reads the
 * report's WordTable directly, because only that tells an own row from a borrowed one. Changing a
 * word in one table can therefore fail a test about another.
 */
#include "shared/ReportCopy.h"
#include "reports/ReportExport.h"
#include "shared/AccountsReportCopy.h"
#include "shared/FinanceCopy.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Lookup = std::function<QString(const QString &, const QString &)>;

// One key with its expected words. The four language fields are matched with "zh-CN", "id-ID",
// "vi-VN" and "en-US", so "id" here is the Indonesian text and not an identifier.
struct Case
{
    // Used only in failure messages, to tell apart equal keys from different tables.
    const char *table;
    // May be left empty, as in the rows that are checked against a WordTable directly; calling an
    // empty std::function throws.
    Lookup text;
    const char *key;
    const char *zh;
    const char *id;
    const char *vi;
    const char *en;
};

} // namespace

// The report tables give the money pages' words under keys of their own, or through FinanceCopy
// for a key they lack; every language reads as the money pages do.
TEST(ReportCopyTest, SharedMoneyWordsReadTheSameInEveryLanguage)
{
    // Each lookup is wrapped in the same std::function type so that one loop can run them all. A
    // second overload of a text function would make its name ambiguous here.
    const Lookup report = ReportCopy::text;
    const Lookup analysis = ReportAnalysisCopy::text;
    const Lookup account = AccountsReportCopy::text;
    const Lookup exported = ReportExportCopy::text;
    // Different keys may share one word: "net" in the report table and "netInflow" in the export
    // table both read "Surplus", and "income" and "recordedIncome" both read "Income".
    const Case cases[] = {
        { "report", report, "net", "结余", "Selisih", "Chênh lệch", "Surplus" },
        { "report", report, "income", "收入", "Pemasukan", "Thu", "Income" },
        { "report", report, "recordedIncome", "收入", "Pemasukan", "Thu", "Income" },
        { "report", report, "outflow", "支出", "Pengeluaran", "Chi", "Expenses" },
        { "report", report, "amount", "金额", "Jumlah", "Số tiền", "Amount" },
        { "report", report, "future", "尚未发生", "Belum terjadi", "Chưa phát sinh",
          "Not yet occurred" },
        { "report", report, "priorRange", "对比期间", "Periode pembanding", "Kỳ so sánh",
          "Comparison period" },
        { "report", report, "opening", "期前余额", "Saldo sebelum periode", "Số dư trước kỳ",
          "Balance before period" },
        { "analysis", analysis, "exchange", "换汇", "Penukaran valuta", "Đổi tiền",
          "Currency exchange" },
        // A key the analysis table and the report table lack reaches the money pages' table.
        { "analysis", analysis, "expense", "支出", "Pengeluaran", "Chi", "Expenses" },
        { "account", account, "before", "早于", "Sebelum", "Trước ngày", "Before" },
        { "export", exported, "netInflow", "结余", "Selisih", "Chênh lệch", "Surplus" },
    };
    for (const Case &c : cases) {
        // Keys are plain ASCII, so Latin-1 is enough; the expected words hold accents and Chinese
        // characters and must be read as UTF-8.
        const QString key = QString::fromLatin1(c.key);
        // The checks do not stop the loop, so one run reports each mismatch, named by table and
        // key.
        EXPECT_EQ(c.text(key, "zh-CN"), QString::fromUtf8(c.zh)) << c.table << " " << c.key;
        EXPECT_EQ(c.text(key, "id-ID"), QString::fromUtf8(c.id)) << c.table << " " << c.key;
        EXPECT_EQ(c.text(key, "vi-VN"), QString::fromUtf8(c.vi)) << c.table << " " << c.key;
        EXPECT_EQ(c.text(key, "en-US"), QString::fromUtf8(c.en)) << c.table << " " << c.key;
    }
}

// The reserved cash-flow categories carry names of their own in the report table.
TEST(ReportCopyTest, ReservedCashFlowCategoriesHaveTheirNamesInEveryLanguage)
{
    const Lookup report = ReportCopy::text;
    // "exchange" reads "换汇变动" here but "换汇" in the analysis table, although the English is the
    // same. The two rows cannot be merged on the strength of the English alone.
    const Case cases[] = {
        { "report", report, "distribution", "分红预支、付款与退回",
          "Uang muka, pembayaran & pengembalian dividen", "Tạm ứng, chi và hoàn cổ tức",
          "Dividend advances, payments & returns" },
        { "report", report, "capitalContribution", "股东出资", "Setoran modal", "Góp vốn",
          "Capital contributions" },
        { "report", report, "transfer", "内部资金划拨", "Transfer dana internal",
          "Điều chuyển nội bộ", "Internal transfers" },
        { "report", report, "exchange", "换汇变动", "Perubahan valuta", "Biến động đổi tiền",
          "Currency exchange" },
        { "report", report, "historicalRefund", "历史退款调整", "Penyesuaian pengembalian historis",
          "Điều chỉnh hoàn tiền lịch sử", "Historical refund adjustment" },
        { "report", report, "other", "其他资金变动", "Pergerakan dana lainnya",
          "Biến động tiền khác", "Other fund movements" },
    };
    for (const Case &c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(c.text(key, "zh-CN"), QString::fromUtf8(c.zh)) << c.key;
        EXPECT_EQ(c.text(key, "id-ID"), QString::fromUtf8(c.id)) << c.key;
        EXPECT_EQ(c.text(key, "vi-VN"), QString::fromUtf8(c.vi)) << c.key;
        EXPECT_EQ(c.text(key, "en-US"), QString::fromUtf8(c.en)) << c.key;
    }
}

TEST(ReportCopyTest, TheRuleTextsMatchTheMoneyPagesRules)
{
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" }) {
        const QString rules = FinanceCopy::text(QStringLiteral("rules"), locale);
        // Without this, the comparisons below would also pass if each lookup gave an empty string.
        EXPECT_FALSE(rules.isEmpty());
        // The same rule text is reached under three keys: "rules", "businessScope" and
        // "cashBasis". Editing the wording of one means editing the others in that language.
        EXPECT_EQ(ReportCopy::text(QStringLiteral("businessScope"), locale), rules) << locale;
        EXPECT_EQ(ReportExportCopy::text(QStringLiteral("cashBasis"), locale), rules) << locale;
        EXPECT_EQ(ReportCopy::text(QStringLiteral("bridgeRule"), locale),
                  FinanceCopy::text(QStringLiteral("bridgeHint"), locale))
            << locale;
    }
}

// The report table holds its own rows for the words it shares with the money pages, so a change
// there never changes a report; the lookup alone would read the same through the fall-through.
TEST(ReportCopyTest, HoldsItsFiftyTwoRowsAndHidesTheMoneyPagesWords)
{
    // The pieces are joined before the split, so each but the last must end in a space. Dropping
    // the one after "companyMenu" would fuse it with "scopeUnavailable" and leave 51 keys.
    const QStringList keys
        = QStringLiteral(
              "reports incomeExpense category fundMovements openReports openLedger companyMenu "
              "scopeUnavailable reportUnavailable chooseScope compare previousPeriod previousYear "
              "priorRange weekYearHint partialHistory beforeStart unconfirmedHistory "
              "comparisonUnavailable recordedIncome recordedExpense net periodTable date income "
              "expense count share change amount categoryRanking categoryShareHint opening closing "
              "inflow outflow fundBridge bridgeRule reconciled unreconciled capitalContribution "
              "distribution transfer exchange openingEntry other businessScope noRows future "
              "showAllRows hideRows historicalRefund")
              .split(u' ');
    const WordTable &table = ReportCopy::table();
    EXPECT_EQ(keys.size(), 52);
    // Equal sizes together with the loop below show that the table holds these keys and no others.
    // A new row in the table needs its key added here and the count of 52 raised.
    EXPECT_EQ(table.rows().size(), keys.size());
    for (const QString &key : keys)
        EXPECT_TRUE(table.contains(key)) << key.toStdString();

    const Case own[] = {
        { "report", {}, "income", "收入", "Pemasukan", "Thu", "Income" },
        { "report", {}, "expense", "支出", "Pengeluaran", "Chi", "Expenses" },
        { "report", {}, "net", "结余", "Selisih", "Chênh lệch", "Surplus" },
        { "report", {}, "amount", "金额", "Jumlah", "Số tiền", "Amount" },
    };
    for (const Case &c : own) {
        const QString key = QString::fromLatin1(c.key);
        // The table's own find is used in place of the text lookup, so a missing report row cannot
        // be covered by the money pages' row.
        EXPECT_EQ(table.find(key, "zh-CN"), QString::fromUtf8(c.zh)) << c.key;
        EXPECT_EQ(table.find(key, "id-ID"), QString::fromUtf8(c.id)) << c.key;
        EXPECT_EQ(table.find(key, "vi-VN"), QString::fromUtf8(c.vi)) << c.key;
        EXPECT_EQ(table.find(key, "en-US"), QString::fromUtf8(c.en)) << c.key;
    }
    // Each of these keys must stand in both tables, the report's row hiding the other. Removing
    // the report's row would silently hand the wording over to FinanceCopy.
    for (const char *hidden : { "amount", "capitalContribution", "distribution", "exchange",
                                "expense", "income", "net", "opening", "other", "transfer" }) {
        const QString key = QString::fromLatin1(hidden);
        EXPECT_TRUE(FinanceCopy::table().contains(key)) << hidden;
        EXPECT_TRUE(table.contains(key)) << hidden;
    }
}
