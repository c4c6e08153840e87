#include "csv/LedgerImportCSV.h"

#include <gtest/gtest.h>

namespace {

TEST(LedgerImportCSVTest, TemplateIsTheQuotedHeaderLineWithoutAByteOrderMark)
{
    const QByteArray expected
        = "\"\xE6\x97\xA5\xE6\x9C\x9F Date\",\"\xE7\xB1\xBB\xE5\x9E\x8B Type\","
          "\"\xE8\xB4\xA6\xE6\x88\xB7 Account\",\"\xE5\xB8\x81\xE7\xA7\x8D Currency\","
          "\"\xE9\x87\x91\xE9\xA2\x9D Amount\",\"\xE5\x88\x86\xE7\xB1\xBB Category\","
          "\"\xE5\xA4\x87\xE6\xB3\xA8 Note\","
          "\"\xE7\x9B\xAE\xE6\xA0\x87\xE8\xB4\xA6\xE6\x88\xB7 Target Account\","
          "\"\xE7\x9B\xAE\xE6\xA0\x87\xE5\xB8\x81\xE7\xA7\x8D Target Currency\","
          "\"\xE7\x9B\xAE\xE6\xA0\x87\xE9\x87\x91\xE9\xA2\x9D Target Amount\"\r\n";
    EXPECT_EQ(LedgerImportCSV::templateText().toUtf8(), expected);
    EXPECT_EQ(LedgerImportCSV::headers().size(), 10);
    EXPECT_EQ(LedgerImportCSV::headers().first(), QStringLiteral("日期 Date"));
}

TEST(LedgerImportCSVTest, CellsAreQuotedWithInnerQuotesDoubledAndNoGuard)
{
    struct Case
    {
        QStringList cells;
        const char *line;
    } cases[] = {
        { {}, "" },
        { { "" }, "\"\"" },
        { { "a", "b" }, "\"a\",\"b\"" },
        { { "say \"hi\"" }, "\"say \"\"hi\"\"\"" },
        { { "=1+2", "a,b", "line\r\nbreak" }, "\"=1+2\",\"a,b\",\"line\r\nbreak\"" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(LedgerImportCSV::csv(c.cells), QString::fromUtf8(c.line)) << c.line;
}

} // namespace
