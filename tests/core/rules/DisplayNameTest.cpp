/*
 * Checks that a display name is measured in grapheme clusters after trimming, with 1 to 120
 * accepted. The count alone does not decide: a name can count as one character and still be
 * invalid. The tests pass raw text to isValid but trimmed text to graphemeCount, so isValid has to
 * trim for itself.
 */
#include "rules/DisplayName.h"
#include "support/ShownNameCases.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayNameTest, CountsUserPerceivedCharactersNotCodeUnits)
{
    struct Case
    {
        const char *label;
        QString name;
        qsizetype graphemes;
        bool valid;
    };
    // "e" with a combining acute, a family joined by zero-width joiners, a flag, a skin tone.
    const QString combining = QStringLiteral("e\u0301");
    // Four emoji of two code units each and three joiners make 11 units, so 120 families are 1320
    // units and still fit.
    const QString family = QString::fromUtf8("👨‍👩‍👧‍👦");
    const QString flag = QString::fromUtf8("🇻🇳");
    const QString thumb = QString::fromUtf8("👍🏽");
    const Case cases[] = {
        { "120 letters", QStringLiteral("a").repeated(120), 120, true },
        { "121 letters", QStringLiteral("a").repeated(121), 121, false },
        { "120 combining pairs", combining.repeated(120), 120, true },
        { "121 combining pairs", combining.repeated(121), 121, false },
        { "120 families", family.repeated(120), 120, true },
        { "121 families", family.repeated(121), 121, false },
        { "flags and tones", (flag + thumb).repeated(60), 120, true },
        { "120 with spaces around",
          QStringLiteral(" \t") + QStringLiteral("b").repeated(120) + QStringLiteral("\n\u3000"),
          120, true },
        { "one character", QStringLiteral("X"), 1, true },
        { "blank", QStringLiteral(" \n\t\u00a0"), 0, false },
        { "empty", QString(), 0, false },
        { "Vietnamese", QStringLiteral("Nguyễn Văn An"), 13, true },
        // One character to a reader, yet 40 KB in every member's snapshot.
        { "one letter and 20,000 combining marks", heapedLetter(), 1, false },
        { "only a zero-width space", QStringLiteral("\u200b"), 1, false },
    };
    // For "120 with spaces around" the untrimmed text would count 124 and fail. The zero-width
    // space survives trimming, hence its count of 1, and is refused on other grounds than length.
    for (const Case &c : cases) {
        EXPECT_EQ(DisplayName::graphemeCount(DisplayName::trimmed(c.name)), c.graphemes) << c.label;
        EXPECT_EQ(DisplayName::isValid(c.name), c.valid) << c.label;
    }
    // A family is eleven code units, yet one character.
    EXPECT_EQ(family.size(), 11);
}

TEST(DisplayNameTest, TrimsOnlyTheEdges)
{
    // The line separator and the CR LF go, while the two spaces inside the name stay two.
    EXPECT_EQ(DisplayName::trimmed(QStringLiteral("\u2028 Lan  Pham \r\n")),
              QStringLiteral("Lan  Pham"));
}

} // namespace
