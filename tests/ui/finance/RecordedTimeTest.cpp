// The recorded-time label: which timestamps read, and the medium date and time texts of the four
// interface locales in a given zone (Debian's ICU 72).
#include "shared/RecordedTime.h"

#include <gtest/gtest.h>

namespace {

// Seven hours east of UTC as a fixed offset in seconds (25200), so the expected texts depend
// neither on the machine's own zone nor on daylight saving: 05:06:07Z always reads 12:06:07 here.
const QTimeZone kPlusSeven(7 * 3600);

TEST(RecordedTimeTest, InternetDateTimesReadWithOrWithoutFraction)
{
    // Only whether a label comes back is checked here. A row that must not read breaks the format
    // in one way, such as a missing zone or an offset without its colon, or names a day or hour
    // out of range, like 30 February.
    const struct
    {
        const char *timestamp;
        bool reads;
    } rows[] = {
        { "2025-03-04T05:06:07.123Z", true },
        { "2025-03-04T05:06:07Z", true },
        { "2025-03-04T12:06:07+07:00", true },
        { "2025-03-03T22:06:07.5-07:00", true },
        { "2025-03-04", false },
        { "2025-03-04 05:06:07Z", false },
        { "2025-03-04T05:06:07", false },
        { "2025-03-04T05:06:07+0700", false },
        { "2025-02-30T05:06:07Z", false },
        { "2025-03-04T24:06:07Z", false },
        { "", false },
    };
    for (const auto &row : rows) {
        const auto label = RecordedTime::label(QString::fromLatin1(row.timestamp),
                                               QStringLiteral("en-US"), kPlusSeven);
        EXPECT_EQ(label.has_value(), row.reads) << row.timestamp;
    }
}

TEST(RecordedTimeTest, OneInstantInEachLocaleAndZone)
{
    // U+202F, the narrow no-break space expected before AM and PM in en-US. In a literal it would
    // look like an ordinary space, so it is built from its code point.
    const QString narrowSpace = QString(QChar(0x202F));
    // The rows name the same second. The first adds .123 and expects the same text as the second,
    // so the fraction never shows.
    const struct
    {
        const char *timestamp;
        const char *locale;
        QTimeZone zone;
        QString expected;
    } rows[] = {
        { "2025-03-04T05:06:07.123Z", "en-US", kPlusSeven,
          QStringLiteral("Mar 4, 2025, 12:06:07") + narrowSpace + QStringLiteral("PM") },
        { "2025-03-04T05:06:07Z", "en-US", kPlusSeven,
          QStringLiteral("Mar 4, 2025, 12:06:07") + narrowSpace + QStringLiteral("PM") },
        { "2025-03-04T05:06:07Z", "zh-CN", kPlusSeven, QStringLiteral("2025年3月4日 12:06:07") },
        { "2025-03-04T05:06:07Z", "vi-VN", kPlusSeven, QStringLiteral("12:06:07 4 thg 3, 2025") },
        { "2025-03-04T05:06:07Z", "id-ID", kPlusSeven, QStringLiteral("4 Mar 2025, 12.06.07") },
        { "2025-03-04T05:06:07Z", "en-US", QTimeZone::utc(),
          QStringLiteral("Mar 4, 2025, 5:06:07") + narrowSpace + QStringLiteral("AM") },
        // A locale whose own calendar is not the Gregorian one still gets the Gregorian year.
        { "2025-03-04T05:06:07Z", "th-TH", kPlusSeven, QStringLiteral("4 มี.ค. 2025 12:06:07") },
    };
    for (const auto &row : rows) {
        const auto label = RecordedTime::label(QString::fromLatin1(row.timestamp),
                                               QString::fromLatin1(row.locale), row.zone);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(label) << row.locale;
        EXPECT_EQ(*label, row.expected) << row.locale << " " << row.timestamp;
    }
}

} // namespace
