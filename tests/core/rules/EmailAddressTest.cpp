// The control and format characters no e-mail address may hold, wherever in it they stand, and
// what is not one of them or no part of the address.
#include "rules/EmailAddress.h"
#include "support/CodePointText.h"

#include <gtest/gtest.h>

namespace {

QString with(char32_t inserted, const char *before = "mai", const char *after = "@example.com")
{
    return QString::fromLatin1(before) + codePointText(inserted) + QString::fromLatin1(after);
}

TEST(EmailAddressTest, AControlOrFormatCharacterAnywhereInTheAddressIsFound)
{
    struct Case
    {
        const char *label;
        char32_t refused;
    };
    const Case cases[] = {
        { "line feed", u'\n' },
        { "carriage return", u'\r' },
        { "tab", u'\t' },
        { "NUL", u'\0' },
        { "U+001F", 0x1f },
        { "DEL", 0x7f },
        { "U+0080", 0x80 },
        { "U+0085", 0x85 },
        { "U+009F", 0x9f },
        { "line separator", 0x2028 },
        { "paragraph separator", 0x2029 },
        { "left-to-right embedding", 0x202a },
        { "right-to-left override", 0x202e },
        { "left-to-right isolate", 0x2066 },
        { "pop directional isolate", 0x2069 },
        { "Arabic letter mark", 0x061c },
        { "left-to-right mark", 0x200e },
        { "right-to-left mark", 0x200f },
        { "zero-width space", 0x200b },
        { "zero-width non-joiner", 0x200c },
        { "zero-width joiner", 0x200d },
        { "word joiner", 0x2060 },
        { "byte-order mark", 0xfeff },
        { "soft hyphen", 0xad },
        { "language tag", 0xe0001 },
        { "tag letter x", 0xe0078 },
        { "cancel tag", 0xe007f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(with(c.refused)));
        EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(with(c.refused, "m", "ai@example.com")))
            << "after the first character";
        EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(with(c.refused, "mai@example.com", "x")))
            << "before the last character";
        // A line of its own after the address, as a header someone slips in.
        EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(
            with(c.refused, "a@b.c", "echo hi") + codePointText(c.refused) + QStringLiteral("#")));
    }
}

TEST(EmailAddressTest, CleanAddressesAndTheWhiteSpaceAroundThemPass)
{
    const QString clean[] = {
        QStringLiteral("mai@example.com"),
        QStringLiteral("anna example"), // no "@": each form's own rule, not this one
        QString(),
        with(0x7e), // "~"
        with(0xa0), // no-break space
        with(0x2027), // hyphenation point, beside the separators
        with(0x202f), // narrow no-break space, beside the bidi controls
        with(0xe0080), // past the tag characters
        QString::fromUtf8("tr\u1ea7n@v\u00ed-d\u1ee5.vn"),
        QString::fromUtf8("\U0001F600@example.com"), // a surrogate pair
        // What a paste brings around an address is taken off before it is read.
        QStringLiteral(" \t mai@example.com\r\n"),
        QChar(0x85) + QStringLiteral("mai@example.com") + QChar(0x2028),
    };
    for (const QString &address : clean)
        EXPECT_FALSE(EmailAddress::holdsRefusedCharacter(address)) << address.toStdString();
    // Not white space, so part of the address even at its ends.
    EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(QStringLiteral("mai@example.com") + QChar(0)));
    EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(QStringLiteral("mai@example.com\x7f")));
    EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(QChar(0xfeff) + QStringLiteral("mai@x.test")));
    EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(QStringLiteral("mai@x.test") + QChar(0x200b)));
}

} // namespace
