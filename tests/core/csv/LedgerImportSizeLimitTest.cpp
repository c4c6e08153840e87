#include "LedgerImportSamples.h"
#include "RefusedImportFile.h"
#include "csv/LedgerImportCSV.h"
#include "csv/LedgerImportFile.h"
#include "csv/LedgerImportPlan.h"

#include <gtest/gtest.h>

using namespace LedgerImportSamples;

namespace {

using Issues = QList<LedgerImportIssue>;
using K = LedgerImportIssue::Key;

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
        { "line feeds", atTheLimit(header, "\n"), { 2, K::empty } },
        { "CR LFs", atTheLimit(header, "\r\n"), { 2, K::empty } },
        { "blank cells", atTheLimit(header, " \t, ,\"\",\r\n"), { 2, K::empty } },
        // One record of five million empty cells: a blank row, as a line of ten commas is.
        { "commas", atTheLimit(header, ","), { 2, K::empty } },
        { "commas after text", atTheLimit(header + "a", ","), { 2, K::columns } },
        { "one field", atTheLimit(header, "a"), { 2, K::columns } },
        { "one quoted field of quotes", atTheLimit(header, "\"\""), { 2, K::columns } },
        { "a quote open to the end", atTheLimit(header + "\"", "a,\r\n"), { 1, K::csv } },
        { "no UTF-8 at the end", atTheLimit(header, "\n", "\xff"), { 1, K::encoding } },
        { "line feeds without a header", atTheLimit({}, "\n"), { 1, K::header } },
        { "commas without a header", atTheLimit({}, ","), { 1, K::header } },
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

// A file of the largest size holding only refused rows: the plan holds every issue, in file
// order, after valid rows too, and the page counts them all.
TEST(LedgerImportSizeLimitTest, AFileOfBadRowsHoldsEveryIssueInOrder)
{
    const QByteArray header = importFile({});
    const QByteArray data = atTheLimit(header, "x\n");
    const qsizetype rows = (data.size() - header.size()) / 2;
    const LedgerImportPlan p = LedgerImportCSV::plan(data, importCompany());
    ASSERT_EQ(p.issues.size(), rows);
    qsizetype misplaced = 0;
    for (qsizetype i = 0; i < p.issues.size(); ++i) {
        if (p.issues[i] != LedgerImportIssue{ int(i) + 2, K::columns })
            ++misplaced;
    }
    EXPECT_EQ(misplaced, 0);
    EXPECT_EQ(p.issues.constLast().message(), QStringLiteral("columns"));
    EXPECT_FALSE(p.isValid());

    // Valid rows of a file with issues are still planned, and issues after them are held too.
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines.append(QStringLiteral("x"));
    lines.append(QString::fromLatin1(kTaxiRow));
    lines.append(QStringLiteral("2024-03-01,expense,Nowhere,CNY,1,,,,,"));
    const LedgerImportPlan mixed = LedgerImportCSV::plan(importFile(lines), importCompany());
    ASSERT_EQ(mixed.issues.size(), 151);
    EXPECT_EQ(mixed.issues.constFirst(), (LedgerImportIssue{ 2, K::columns }));
    EXPECT_EQ(mixed.issues.at(149), (LedgerImportIssue{ 151, K::columns }));
    EXPECT_EQ(mixed.issues.constLast(), (LedgerImportIssue{ 153, K::account }));
    EXPECT_EQ(mixed.inputLines, QList<int>{ 152 });
    EXPECT_FALSE(mixed.isValid());
}

} // namespace
