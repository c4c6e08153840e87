#include "LedgerImportSamples.h"
#include "RefusedImportFile.h"
#include "csv/LedgerImportCSV.h"
#include "csv/LedgerImportFile.h"
#include "csv/LedgerImportPlan.h"

#include <gtest/gtest.h>

using namespace LedgerImportSamples;

namespace {

using Issues = QList<LedgerImportIssue>;

// `head`, then `unit` as often as it fits, line feeds, and `tail`: a file of exactly the largest
// size an import accepts.
QByteArray atTheLimit(const QByteArray &head, const QByteArray &unit, const QByteArray &tail = {})
{
    QByteArray bytes = head;
    bytes.reserve(LedgerImportFile::maximumBytes);
    const qsizetype units
        = (LedgerImportFile::maximumBytes - head.size() - tail.size()) / unit.size();
    for (qsizetype n = 0; n < units; ++n)
        bytes += unit;
    bytes += QByteArray(LedgerImportFile::maximumBytes - bytes.size() - tail.size(), '\n');
    return bytes + tail;
}

TEST(LedgerImportSizeLimitTest, HostileFilesAtTheLimitGetTheOutcomeOfAnySmallerFile)
{
    const QByteArray header = importFile({});
    const RefusedFile cases[] = {
        { "line feeds", atTheLimit(header, "\n"), { 2, "empty" } },
        { "CR LFs", atTheLimit(header, "\r\n"), { 2, "empty" } },
        { "blank cells", atTheLimit(header, " \t, ,\"\",\r\n"), { 2, "empty" } },
        // One record of five million empty cells: a blank row, as a line of ten commas is.
        { "commas", atTheLimit(header, ","), { 2, "empty" } },
        { "commas after text", atTheLimit(header + "a", ","), { 2, "columns" } },
        { "one field", atTheLimit(header, "a"), { 2, "columns" } },
        { "one quoted field of quotes", atTheLimit(header, "\"\""), { 2, "columns" } },
        { "a quote open to the end", atTheLimit(header + "\"", "a,\r\n"), { 1, "csv" } },
        { "no UTF-8 at the end", atTheLimit(header, "\n", "\xff"), { 1, "encoding" } },
        { "line feeds without a header", atTheLimit({}, "\n"), { 1, "header" } },
        { "commas without a header", atTheLimit({}, ","), { 1, "header" } },
    };
    for (const RefusedFile &c : cases) {
        ASSERT_EQ(c.data.size(), LedgerImportFile::maximumBytes) << c.name;
        expectRefused(c);
    }
}

TEST(LedgerImportSizeLimitTest, ARowAfterMillionsOfBlankLinesKeepsItsRecordNumber)
{
    const QByteArray header = importFile({});
    const QByteArray data = atTheLimit(header, "\r\n", kTaxiRow);
    const int blankLines = int(data.count('\n')) - 1; // the header's line end is no blank line
    const LedgerImportPlan p = LedgerImportCSV::plan(data, importCompany());
    ASSERT_EQ(p.issues, Issues{});
    EXPECT_TRUE(p.isValid());
    EXPECT_EQ(p.inputLines, QList<int>{ blankLines + 2 });
}

TEST(LedgerImportSizeLimitTest, AFileOfBadRowsKeepsTheFirstIssuesAndCountsThemAll)
{
    const QByteArray header = importFile({});
    const QByteArray data = atTheLimit(header, "x\n");
    const qsizetype rows = (data.size() - header.size()) / 2;
    const LedgerImportPlan p = LedgerImportCSV::plan(data, importCompany());
    EXPECT_EQ(p.issueCount, rows);
    ASSERT_EQ(p.issues.size(), LedgerImportPlan::keptIssues);
    for (qsizetype i = 0; i < p.issues.size(); ++i)
        EXPECT_EQ(p.issues[i], (LedgerImportIssue{ int(i) + 2, "columns" }));
    EXPECT_FALSE(p.isValid());

    // Valid rows of a file with issues are still planned, the issues after the kept ones too.
    QStringList lines;
    for (qsizetype i = 0; i < LedgerImportPlan::keptIssues + 5; ++i)
        lines.append(QStringLiteral("x"));
    lines.append(QString::fromLatin1(kTaxiRow));
    lines.append(QStringLiteral("2024-03-01,expense,Nowhere,CNY,1,,,,,"));
    const LedgerImportPlan mixed = LedgerImportCSV::plan(importFile(lines), importCompany());
    EXPECT_EQ(mixed.issueCount, LedgerImportPlan::keptIssues + 6);
    EXPECT_EQ(mixed.issues.size(), LedgerImportPlan::keptIssues);
    EXPECT_EQ(mixed.inputLines, QList<int>{ int(LedgerImportPlan::keptIssues) + 7 });
    EXPECT_FALSE(mixed.isValid());
}

} // namespace
