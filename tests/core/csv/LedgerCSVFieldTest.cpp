#include "csv/LedgerCSV.h"

#include <gtest/gtest.h>

namespace {

// QString::fromUtf16() would swallow a leading U+FEFF as a byte order mark.
QString text(const char16_t *utf16)
{
    return QStringView(utf16).toString();
}

TEST(LedgerCSVFieldTest, QuotesEveryFieldAndGuardsFormulaStarts)
{
    struct Case
    {
        const char16_t *value;
        const char16_t *escaped;
    } const cases[] = {
        { u"", u"\"\"" },
        { u"plain", u"\"plain\"" },
        { u"a,b", u"\"a,b\"" },
        { u"say \"hi\"", u"\"say \"\"hi\"\"\"" },
        { u"\"", u"\"\"\"\"" },
        { u"line\r\nbreak", u"\"line\r\nbreak\"" },
        { u"-12.50", u"\"'-12.50\"" },
        { u"-1250", u"\"'-1250\"" },
        { u"+62 811", u"\"'+62 811\"" },
        { u"=SUM(A1)", u"\"'=SUM(A1)\"" },
        { u"@cmd", u"\"'@cmd\"" },
        // The test looks past white space, control and format characters; the value keeps them.
        { u" =1+1", u"\"' =1+1\"" },
        { u"\t@x", u"\"'\t@x\"" },
        { u"\uFEFF@x", u"\"'\uFEFF@x\"" },
        { u"\n\u00A0-x ", u"\"'\n\u00A0-x \"" },
        { u"\u200B=x", u"\"'\u200B=x\"" }, // zero width space is a format character
        { u"=\"a\"", u"\"'=\"\"a\"\"\"" },
        { u"   ", u"\"   \"" },
        { u"\t\r\n", u"\"\t\r\n\"" },
        { u"a=b", u"\"a=b\"" },
        { u"'quoted", u"\"'quoted\"" },
        { u"中文-1", u"\"中文-1\"" },
        { u"—1", u"\"—1\"" }, // a dash that no spreadsheet reads as minus
    };
    for (const Case &c : cases) {
        const QString value = text(c.value);
        EXPECT_EQ(LedgerCSV::escaped(value), text(c.escaped)) << value.toStdString();
    }
}

TEST(LedgerCSVFieldTest, DocumentStartsWithByteOrderMarkAndEndsEveryRowWithCRLF)
{
    EXPECT_EQ(LedgerCSV::document({ { "a", "b" }, { "1", "" } }),
              text(u"\uFEFF\"a\",\"b\"\r\n\"1\",\"\"\r\n"));
    EXPECT_EQ(LedgerCSV::document({ { "only" } }), text(u"\uFEFF\"only\"\r\n"));
    EXPECT_EQ(LedgerCSV::document({ { "x" } }).toUtf8().left(3), QByteArray("\xEF\xBB\xBF"));
}

} // namespace
