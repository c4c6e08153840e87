/*
 * Checks the short text that describes a change between two periods: the state picks the wording,
 * the currency formats a money difference, and the locale sets both the number style and the
 * language. Comparisons are assembled by hand, so a state can be tested without a book or a
 * calculation behind it. The whole text is compared, signs and separators included.
 */
#include "finance/FundsComparison.h"
#include "reports/FinancialReportFormatting.h"

#include <gtest/gtest.h>

namespace {

// Sets three fields directly and leaves the others at their defaults, so a state can be paired
// with a missing amount or percent.
MetricComparison withState(MetricComparison::State state, std::optional<qint64> delta,
                           std::optional<ExactRatio> percent = std::nullopt)
{
    MetricComparison comparison;
    comparison.state = state;
    comparison.delta = delta;
    comparison.percent = percent;
    return comparison;
}

} // namespace

// Pinned to Debian's ICU 72: the digits, separators and minus signs of its locale data.
TEST(FinancialReportFormattingTest, ChangeTextsByStateAndLocale)
{
    using S = MetricComparison::State;
    // Percentages are expected with a plain hyphen, while the negative money amount below has
    // U+2212.
    const QString minus = QStringLiteral("-");
    struct Case
    {
        MetricComparison comparison;
        const char *currency;
        const char *locale;
        QString expected;
    };
    // Percentages are rounded to one decimal: 12345/1000 is 12.345 and gives 12.3, -726/100 gives
    // -7.3, and 4/100 keeps its plus sign as +0.0. Money comes in hundredths, so 150000 reads
    // 1,500.00 in CNY, while 250000 in IDR reads 2,500 without decimals.
    const Case cases[] = {
        { withState(S::percent, 1, ExactRatio::of(12345, 1000)), "CNY", "en-US", "+12.3%" },
        { withState(S::percent, 1, ExactRatio::of(125, 10)), "CNY", "id-ID", "+12,5%" },
        { withState(S::percent, -1, ExactRatio::of(-726, 100)), "CNY", "en-US", minus + "7.3%" },
        { withState(S::percent, 1, ExactRatio::of(4, 100)), "CNY", "en-US", "+0.0%" },
        { withState(S::percent, 1, ExactRatio::of(1234567, 10)), "CNY", "en-US", "+123,456.7%" },
        { withState(S::percent, 1), "CNY", "en-US", "No comparable data yet" },
        { withState(S::unchanged, 0), "CNY", "zh-CN", "较上期持平" },
        { withState(S::newActivity, 5), "CNY", "id-ID", "Periode sebelumnya nol" },
        { withState(S::noComparableBase, -150000), "CNY", "en-US", "CNY \u22121,500.00" },
        { withState(S::noComparableBase, 0), "CNY", "en-US", "CNY 0.00" },
        { withState(S::noComparableBase, std::nullopt), "CNY", "en-US", "\u2014" },
        { withState(S::unequalProgress, 250000), "IDR", "en-US",
          "+IDR 2,500 \u00B7 Comparison periods have different numbers of days" },
        { withState(S::unavailable, std::nullopt), "CNY", "en-US", "No comparable data yet" },
        { withState(S::overflow, std::nullopt), "CNY", "vi-VN", "Chưa có số liệu so sánh" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FinancialReportFormatting::change(c.comparison, QString::fromLatin1(c.currency),
                                                    QString::fromLatin1(c.locale)),
                  c.expected)
            << c.locale << " " << MetricComparison::rawValue(c.comparison.state).toStdString();
    }
}
