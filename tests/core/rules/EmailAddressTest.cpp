// The control characters no e-mail address may hold, wherever in it they stand, and what is not
// one of them or no part of the address.
#include "rules/EmailAddress.h"

#include <gtest/gtest.h>

namespace {

QString with(char16_t inserted, const char *before = "mai", const char *after = "@example.com")
{
    return QString::fromLatin1(before) + QChar(inserted) + QString::fromLatin1(after);
}

TEST(EmailAddressTest, AControlCharacterAnywhereInTheAddressIsFound)
{
    struct Case
    {
        const char *label;
        char16_t control;
    };
    const Case cases[] = {
        { "line feed", u'\n' }, { "carriage return", u'\r' }, { "tab", u'\t' },
        { "NUL", u'\0' },       { "U+001F", 0x1f },           { "DEL", 0x7f },
        { "U+0080", 0x80 },     { "U+0085", 0x85 },           { "U+009F", 0x9f },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(EmailAddress::holdsControlCharacter(with(c.control)));
        EXPECT_TRUE(EmailAddress::holdsControlCharacter(with(c.control, "m", "ai@example.com")))
            << "after the first character";
        EXPECT_TRUE(EmailAddress::holdsControlCharacter(with(c.control, "mai@example.com", "x")))
            << "before the last character";
        // A line of its own after the address, as a header someone slips in.
        EXPECT_TRUE(EmailAddress::holdsControlCharacter(with(c.control, "a@b.c", "echo hi")
                                                        + QChar(c.control) + QStringLiteral("#")));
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
        with(0xad), // soft hyphen
        QString::fromUtf8("tr\u1ea7n@v\u00ed-d\u1ee5.vn"),
        QString::fromUtf8("\U0001F600@example.com"), // a surrogate pair
        // What a paste brings around an address is taken off before it is read.
        QStringLiteral(" \t mai@example.com\r\n"),
        QChar(0x85) + QStringLiteral("mai@example.com") + QChar(0x85),
    };
    for (const QString &address : clean)
        EXPECT_FALSE(EmailAddress::holdsControlCharacter(address)) << address.toStdString();
    // Not white space, so part of the address even at its end.
    EXPECT_TRUE(EmailAddress::holdsControlCharacter(QStringLiteral("mai@example.com") + QChar(0)));
    EXPECT_TRUE(EmailAddress::holdsControlCharacter(QStringLiteral("mai@example.com\x7f")));
}

} // namespace
