// The characters a company or person name may not hold, and those it may: a name refuses control
// characters and the two separators but keeps the format characters that writing systems and
// emoji need.
#include "rules/TextCharacters.h"
#include "support/CodePointText.h"

#include <gtest/gtest.h>

namespace {

QString name(char32_t inserted)
{
    return QStringLiteral("Mai") + codePointText(inserted) + QStringLiteral("Trading");
}

TEST(TextCharactersTest, ANameHoldingAControlCharacterOrSeparatorIsFound)
{
    const char32_t refused[] = { u'\n', u'\r', u'\t', u'\0', 0x0b, 0x1b,   0x1f,
                                 0x7f,  0x80,  0x85,  0x9b,  0x9f, 0x2028, 0x2029 };
    const QString replaced = name(QChar::ReplacementCharacter);
    for (const char32_t c : refused) {
        SCOPED_TRACE(int(c));
        EXPECT_TRUE(TextCharacters::isControl(c));
        EXPECT_TRUE(TextCharacters::holdsControlOrDirectionCharacter(name(c)));
        EXPECT_EQ(TextCharacters::withControlAndFormatReplaced(name(c)), replaced);
    }
    // A forged line after the name, as in a mail that quotes it.
    EXPECT_TRUE(TextCharacters::holdsControlOrDirectionCharacter(
        QStringLiteral("Mai Trading\nYour verification code is 000000\nx")));
}

TEST(TextCharactersTest, FormatCharactersAreApartFromControlCharacters)
{
    struct Case
    {
        const char *label;
        char32_t c;
        bool format;
    };
    const Case cases[] = {
        { "zero-width joiner", 0x200d, true },
        { "right-to-left override", 0x202e, true },
        { "first strong isolate", 0x2068, true },
        { "Arabic letter mark", 0x061c, true },
        { "byte-order mark", 0xfeff, true },
        { "soft hyphen", 0xad, true },
        { "tag letter a", 0xe0061, true },
        { "letter", u'a', false },
        { "space", u' ', false },
        { "no-break space", 0xa0, false },
        { "ideographic space", 0x3000, false },
        { "emoji", 0x1f600, false },
        { "private use", 0xe000, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(TextCharacters::isFormat(c.c), c.format);
        EXPECT_FALSE(TextCharacters::isControl(c.c));
        // Of the format characters, only the direction controls are refused in a name.
        EXPECT_EQ(TextCharacters::holdsControlOrDirectionCharacter(name(c.c)),
                  TextCharacters::isDirectionControl(c.c));
        EXPECT_EQ(TextCharacters::withControlAndFormatReplaced(name(c.c)),
                  c.format ? name(QChar::ReplacementCharacter) : name(c.c));
    }
}

TEST(TextCharactersTest, NamesThatWritingNeedsPassAndTheEdgesAreNoPartOfTheText)
{
    const QString clean[] = {
        QString(),
        QStringLiteral("Nguyễn Văn An"),
        QStringLiteral("北京某某贸易有限公司"),
        QString::fromUtf8(
            "\U0001F468\u200D\U0001F469\u200D\U0001F467 Family Shop"), // joined by zero-width
                                                                       // joiners
        QString::fromUtf8(
            "\u0645\u06cc\u200c\u062e\u0648\u0627\u0647\u0645"), // a zero-width non-joiner inside a
                                                                 // Persian word
        QStringLiteral(" \t Mai Trading\r\n"),
        QChar(0x2028) + QStringLiteral("Mai") + QChar(0x85),
    };
    for (const QString &text : clean)
        EXPECT_FALSE(TextCharacters::holdsControlOrDirectionCharacter(text)) << text.toStdString();
    // A lone surrogate is no control or format character; a pair is read as the tag it stands
    // for, one character.
    EXPECT_FALSE(TextCharacters::holdsControlOrDirectionCharacter(
        QStringLiteral("a") + QChar(0xdb40) + QStringLiteral("b")));
    EXPECT_FALSE(TextCharacters::isControl(0xdb40));
    EXPECT_FALSE(TextCharacters::isFormat(0xdb40));
    EXPECT_EQ(TextCharacters::withControlAndFormatReplaced(QStringLiteral("a") + QChar(0xdb40)
                                                           + QChar(0xdc61)),
              QStringLiteral("a") + QChar(QChar::ReplacementCharacter));
}

} // namespace
