/*
 * Pins the exact text of the import template and of quoted cells, comparing whole strings so that
 * a changed quote, line break or byte order mark shows up.
 */
#include "csv/LedgerImportCSV.h"
#include "support/ImportTemplateBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(LedgerImportCSVTest, TemplateIsTheQuotedHeaderLineWithoutAByteOrderMark)
{
    EXPECT_EQ(LedgerImportCSV::templateText().toUtf8(), kImportTemplateBytes);
    EXPECT_EQ(LedgerImportCSV::headers().size(), 10);
    EXPECT_EQ(LedgerImportCSV::headers().first(), QStringLiteral("日期 Date"));
}

TEST(LedgerImportCSVTest, CellsAreQuotedWithInnerQuotesDoubledAndNoGuard)
{
    // No cells give an empty line while one empty cell gives a pair of quotes, so the two stay
    // distinguishable.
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
