#include "support/QStringPrinting.h"
#include "support/TestFonts.h"

#include "foundation/LineLimitedText.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// A text cut after two lines reads as the text itself up to the ellipsis: the words the second
// line takes over keep the spaces between them, and no line is wider than the width.
TEST(LineLimitedTextTest, TheCutLineKeepsItsSpacesAndEveryLineFits)
{
    useTestFonts();
    const QFont font = QGuiApplication::font();
    const QFontMetrics metrics(font);
    struct Case
    {
        const char *name;
        QString text;
    } cases[] = {
        { "words",
          QStringLiteral("Rekening valuta asing untuk pembayaran pemasok luar negeri dan "
                         "penerimaan ekspor cabang Kota Malang.") },
        { "one word", QString(120, QLatin1Char('K')) },
    };
    for (const Case &c : cases) {
        const int width = metrics.horizontalAdvance(c.text) / 4;
        const QStringList lines = lineLimitedLines(c.text, font, width, 2);
        ASSERT_EQ(lines.size(), 2) << c.name;
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width) << c.name;
        ASSERT_TRUE(lines[1].endsWith(QStringLiteral("…"))) << c.name;
        const QString shown = lines[1].chopped(1);
        const QString separator = c.text.contains(QLatin1Char(' ')) ? QStringLiteral(" ") : "";
        EXPECT_TRUE(c.text.startsWith(lines[0] + separator + shown))
            << c.name << ": " << lines.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(lineLimitedLines(QStringLiteral("short"), font, 400, 2),
              QStringList{ QStringLiteral("short") });
    EXPECT_TRUE(lineLimitedLines(QString(), font, 400, 2).isEmpty());
}

} // namespace
