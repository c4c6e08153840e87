// The width rule of amount columns and the signed amount of capital records.
#include "capital/CapitalContributionAmount.h"
#include "money/Money.h"
#include "shared/CapitalTableSizing.h"

#include <QMap>

#include <limits>

#include <gtest/gtest.h>

// The rows follow one rule: the widest value rounded up plus 24, or the widest heading word
// rounded up plus 12, whichever is larger, and never less than 96. In the second row "short" gives
// 84 and "heading" gives 96.
TEST(CapitalComponentsTest, ValueWidthTakesTheWidestValueOrHeadingWord)
{
    // Widths by text at 13 points, growing with the font size.
    const QMap<QString, double> widths{
        { "short", 60 }, { "80.3", 80.3 }, { "Amount", 50 }, { "Wide", 90.2 }, { "heading", 84 }
    };
    const CapitalTableSizing::Measure measure
        = [&](const QString &text, double fontSize, QFont::Weight) {
              // A text that is not in the table measures 10. An unsplit "Amount Wide" would
              // therefore end at the minimum of 96, and only splitting it into words gives 103.
              return widths.value(text, 10) * fontSize / 13.0;
          };
    struct Case
    {
        QList<QString> values;
        QList<QString> headings;
        double fontSize;
        double expected;
    } cases[] = {
        { {}, {}, 13, 96 },
        { { "short" }, { "heading" }, 13, 96 },
        { { "80.3" }, {}, 13, 105 }, // 81 + 24
        { {}, { "Amount Wide" }, 13, 103 }, // the wider word: 91 + 12
        { {}, { "   \t " }, 13, 96 },
        { { "80.3" }, {}, 26, 185 }, // 161 + 24: the room does not scale
    };
    for (const Case &c : cases)
        EXPECT_EQ(CapitalTableSizing::valueWidth(c.values, c.headings, c.fontSize, measure),
                  c.expected)
            << c.values.join(',').toStdString() << " / " << c.headings.join(',').toStdString();
}

TEST(CapitalComponentsTest, ReversalsShowNegatedAndOutOfRangeAsDash)
{
    CapitalContribution c;
    c.currency = QStringLiteral("USD");
    c.amountMinor = 12345;
    EXPECT_EQ(CapitalContributionAmount::signedMinor(c), 12345);
    // Naming a reversed record is what turns the sign; the stored amount stays positive.
    c.reversalOf = QStringLiteral("k0");
    EXPECT_EQ(CapitalContributionAmount::signedMinor(c), -12345);
    EXPECT_EQ(CapitalContributionAmount::text(c, "en-US"), Money::format(-12345, "USD", "en-US"));
    // The smallest qint64 has no positive counterpart, so negating it would overflow.
    // signedMinor() gives no value and the text becomes a dash.
    c.amountMinor = std::numeric_limits<qint64>::min();
    EXPECT_FALSE(CapitalContributionAmount::signedMinor(c));
    EXPECT_EQ(CapitalContributionAmount::text(c, "en-US"), QStringLiteral("—"));
}
