#include "support/QStringPrinting.h"
#include "support/TestFonts.h"

#include "foundation/LineLimitedText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A text cut after two lines reads as the text itself up to the ellipsis: the words the second
// line takes over keep the spaces between them, and no line is wider than the width.
TEST(LineLimitedTextTest, TheCutLineKeepsItsSpacesAndEveryLineFits)
{
    useTestFonts();
    const QFont font = QApplication::font();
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

// A line break in a name starts a new line, in a line's box of its own: the label is as tall as
// both lines and draws the second below the first, and a text held to one line runs on after
// the break instead of drawing two lines into one.
TEST(LineLimitedTextTest, ALineBreakInTheTextStartsALineOfItsOwn)
{
    useTestFonts();
    const QFont font = QApplication::font();
    const QString text = QStringLiteral("Alpha\nBeta");
    EXPECT_EQ(lineLimitedLines(text, font, 400, 2),
              QStringList({ QStringLiteral("Alpha"), QStringLiteral("Beta") }));
    EXPECT_EQ(lineLimitedLines(text, font, 400, 1), QStringList{ QStringLiteral("Alpha Beta") });
    EXPECT_EQ(lineLimitedLines(QStringLiteral("Alpha\nBeta\nGamma"), font, 400, 2),
              QStringList({ QStringLiteral("Alpha"), QStringLiteral("Beta Gamma") }));

    LineLimitedLabel label(font, 2);
    label.setText(QStringLiteral("Alpha"));
    const int oneLine = label.heightForWidth(400);
    label.setText(text);
    EXPECT_NEAR(label.heightForWidth(400), 2 * oneLine, 1);
    EXPECT_GE(oneLine, QFontMetrics(font).height());
    label.resize(400, label.heightForWidth(400));
    EXPECT_EQ(label.lines(), QStringList({ QStringLiteral("Alpha"), QStringLiteral("Beta") }));
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label.render(&image);
    const auto inkIn = [&image](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
            }
        }
        return false;
    };
    const int half = image.height() / 2;
    EXPECT_TRUE(inkIn(0, half));
    EXPECT_TRUE(inkIn(half, image.height()));
}

} // namespace
