// The rule of every name other members see: names in the four languages and the characters real
// text needs are taken; control characters, separators and bidi controls are refused; a name with
// nothing a reader can see counts as empty; and a name's limit bounds what it stores as well as
// the characters a reader counts.
#include "rules/ShownName.h"
#include "rules/TextCharacters.h"
#include "support/ShownNameCases.h"

#include <gtest/gtest.h>

namespace {

using ShownName::Problem;

TEST(ShownNameTest, NamesOfTheFourLanguagesAndTheJoinersTheyNeedAreTaken)
{
    for (const ShownNameCase &c : acceptedShownNames()) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ShownName::problem(c.name, ShownName::kAccountName), std::nullopt);
        EXPECT_FALSE(ShownName::isBlank(c.name));
    }
}

TEST(ShownNameTest, ControlsSeparatorsAndBidiControlsAreRefusedAndInvisibleNamesAreBlank)
{
    for (const RefusedShownName &c : refusedShownNames()) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ShownName::problem(c.name, ShownName::kCompanyName),
                  c.blank ? Problem::blank : Problem::character);
        EXPECT_EQ(ShownName::isBlank(c.name), c.blank);
    }
    EXPECT_EQ(ShownName::problem(QString(), ShownName::kCompanyName), Problem::blank);
    // A name that shows something keeps what shows nothing inside it.
    EXPECT_EQ(ShownName::problem(QStringLiteral("\u200bMai\u200b"), ShownName::kCompanyName),
              std::nullopt);
}

// A name nobody typed (a file's) is sent with what no name may hold replaced, so that the rule
// takes it: the rest of it, joiners and direction marks among them, stays as it was.
TEST(ShownNameTest, ANameWithRefusedCharactersReplacedIsTaken)
{
    const QString r(QChar::ReplacementCharacter);
    struct Case
    {
        const char *label;
        QString name;
        QString sent;
    };
    const Case cases[] = {
        { "a right-to-left override", QStringLiteral("invoice\u202efdp.exe"),
          QStringLiteral("invoice") + r + QStringLiteral("fdp.exe") },
        { "a line feed inside", QStringLiteral("scan\nYour code is 000000.pdf"),
          QStringLiteral("scan") + r + QStringLiteral("Your code is 000000.pdf") },
        { "a terminal escape", QStringLiteral("\x1b[2Jbill.png"),
          r + QStringLiteral("[2Jbill.png") },
        { "NUL", QString::fromUtf8("bill\0.pdf", 9),
          QStringLiteral("bill") + r + QStringLiteral(".pdf") },
        { "an isolate and a separator", QStringLiteral("a\u2066b\u2029c.pdf"),
          QStringLiteral("a") + r + QStringLiteral("b") + r + QStringLiteral("c.pdf") },
        { "white space around", QStringLiteral("\t receipt.pdf\r\n"),
          QStringLiteral("receipt.pdf") },
        { "joiners and marks",
          QString::fromUtf8("\U0001F468\u200D\U0001F469 \u200e\u200f\u061c.jpg"),
          QString::fromUtf8("\U0001F468\u200D\U0001F469 \u200e\u200f\u061c.jpg") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString sent = ShownName::withRefusedCharactersReplaced(c.name);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(ShownName::problem(sent, ShownName::kReceiptName), std::nullopt);
    }
}

TEST(ShownNameTest, ALimitCountsCharactersAsAReaderDoesAndBoundsWhatTheNameStores)
{
    const QString vietnamese = QStringLiteral("Nguye\u0302\u0303n "); // 7 characters, 9 units
    const QString family = QString::fromUtf8("👨‍👩‍👧‍👦"); // 1 character, 11 units
    struct Case
    {
        const char *label;
        QString name;
        qsizetype limit;
        bool fits;
    };
    const Case cases[] = {
        { "100 letters", QString(100, QLatin1Char('a')), 100, true },
        { "101 letters", QString(101, QLatin1Char('a')), 100, false },
        { "100 letters with white space around", QStringLiteral(" \n%1\t").arg(QString(100, 'b')),
          100, true },
        { "200 characters with two combining accents each",
          QStringLiteral("e\u0302\u0301").repeated(200), 200, true },
        { "a long Vietnamese name typed with combining marks", vietnamese.repeated(17), 120, true },
        { "120 families", family.repeated(120), 120, true }, // 1,320 units
        { "100 letters with 15 combining marks each", // 1,600 units
          (QStringLiteral("a") + QString(15, QChar(0x0301))).repeated(100), 100, true },
        { "100 letters with 16 combining marks each", // 1,700 units
          (QStringLiteral("a") + QString(16, QChar(0x0301))).repeated(100), 100, false },
        { "one letter with 20,000 combining marks", heapedLetter(), 200, false },
        { "one letter with 20,000 combining marks, display name", heapedLetter(), 120, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ShownName::fits(c.name, c.limit), c.fits);
        EXPECT_EQ(ShownName::problem(c.name, c.limit),
                  c.fits ? std::nullopt : std::optional<Problem>(Problem::tooLong));
    }
    // The heaped letter is one character to a reader.
    EXPECT_EQ(ShownName::characterCount(heapedLetter()), 1);
    EXPECT_EQ(ShownName::kUnitsPerCharacter, 16);
}

TEST(ShownNameTest, TheCharacterClassesTheRuleStandsOn)
{
    for (const char32_t c :
         { 0x202a, 0x202b, 0x202c, 0x202d, 0x202e, 0x2066, 0x2067, 0x2068, 0x2069 })
        EXPECT_TRUE(TextCharacters::isDirectionControl(c)) << int(c);
    for (const char32_t c : std::initializer_list<char32_t>{ 0x200d, 0x200c, 0x200e, 0x200f, 0x061c,
                                                             u'a', 0x2065, 0x2029 })
        EXPECT_FALSE(TextCharacters::isDirectionControl(c)) << int(c);
    // Unicode's default-ignorable code points, first and last of each range, and neighbours.
    for (const char32_t c :
         { 0x00ad,  0x034f,  0x061c,  0x115f,  0x1160,  0x17b4,  0x17b5,  0x180b,
           0x180f,  0x200b,  0x200f,  0x202a,  0x202e,  0x2060,  0x206f,  0x3164,
           0xfe00,  0xfe0f,  0xfeff,  0xffa0,  0xfff0,  0xfff8,  0x1bca0, 0x1bca3,
           0x1d173, 0x1d17a, 0xe0000, 0xe0001, 0xe0061, 0xe0100, 0xe0fff })
        EXPECT_TRUE(TextCharacters::isDefaultIgnorable(c)) << std::hex << int(c);
    for (const char32_t c :
         { 0x00ac, 0x0350, 0x1161, 0x180a, 0x200a, 0x2010, 0x2029, 0x2030, 0x205f, 0x2070, 0x3165,
           0xfdff, 0xfe10, 0xfffd, 0x1bca4, 0x1d17b, 0xe1000, 0x61, 0x20 })
        EXPECT_FALSE(TextCharacters::isDefaultIgnorable(c)) << std::hex << int(c);
    // What draws nothing: the default-ignorable code points, white space, and the blanks that
    // Unicode gives no such property.
    for (const char32_t c : { 0x2800, 0x16fe4, 0x1d159, 0xfffc, 0x3164, 0xffa0, 0x115f, 0x1160,
                              0x200b, 0x20, 0xa0, 0x3000, 0xe0001 })
        EXPECT_TRUE(TextCharacters::drawsNothing(c)) << std::hex << int(c);
    for (const char32_t c :
         { 0x2801, 0x28ff, 0x16fe3, 0x16fe0, 0x1d158, 0xfffd, 0x0301, 0x61, 0x5b57, 0x1f600 })
        EXPECT_FALSE(TextCharacters::drawsNothing(c)) << std::hex << int(c);
}

} // namespace
