// The characters an e-mail address may hold for each use, wherever in it they stand; the one form
// addresses are kept and compared in; and when two different addresses look alike.
#include "rules/EmailAddress.h"
#include "support/CodePointText.h"

#include <gtest/gtest.h>

namespace {

using EmailAddress::Use;

QString with(char32_t inserted, const char *before = "mai", const char *after = "@example.com")
{
    return QString::fromUtf8(before) + codePointText(inserted) + QString::fromUtf8(after);
}

struct Refused
{
    const char *label;
    char32_t character;
};

// What no request may carry, whatever the address is for.
const Refused kControls[] = {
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
};

// What shows as nothing or as a blank, refused in a new address (an address of an account that
// was made with one is still taken).
const Refused kInvisible[] = {
    { "left-to-right embedding", 0x202a },
    { "right-to-left override", 0x202e },
    { "left-to-right isolate", 0x2066 },
    { "pop directional isolate", 0x2069 },
    { "Arabic letter mark", 0x061c },
    { "left-to-right mark", 0x200e },
    { "right-to-left mark", 0x200f },
    { "zero-width space", 0x200b },
    { "zero-width non-joiner between Latin letters", 0x200c },
    { "zero-width joiner between Latin letters", 0x200d },
    { "word joiner", 0x2060 },
    { "byte-order mark", 0xfeff },
    { "soft hyphen", 0xad },
    { "language tag", 0xe0001 },
    { "tag letter x", 0xe0078 },
    { "cancel tag", 0xe007f },
    { "unassigned default-ignorable U+E0080", 0xe0080 },
    { "combining grapheme joiner", 0x034f },
    { "variation selector 16", 0xfe0f },
    { "variation selector 17", 0xe0100 },
    { "Hangul filler", 0x3164 },
    { "Hangul choseong filler", 0x115f },
    { "Hangul jungseong filler", 0x1160 },
    { "half-width Hangul filler", 0xffa0 },
    { "braille blank", 0x2800 },
    { "Khitan small script filler", 0x16fe4 },
    { "musical symbol null notehead", 0x1d159 },
    { "object replacement character", 0xfffc },
    { "Khmer vowel inherent aq", 0x17b4 },
    { "Mongolian vowel separator", 0x180e },
    { "Arabic number sign (format, not ignorable)", 0x0600 },
    { "space", 0x20 },
    { "no-break space", 0xa0 },
    { "thin space", 0x2009 },
    { "narrow no-break space", 0x202f },
    { "ideographic space", 0x3000 },
    { "Ogham space mark", 0x1680 },
};

// Inside the address: after its first character, before its last, and on a line of its own after
// it, as a header someone slips in.
QList<QString> placed(char32_t character)
{
    return { with(character), with(character, "m", "ai@example.com"),
             with(character, "mai@example.com", "x"),
             with(character, "a@b.c", "echo hi") + codePointText(character) + QStringLiteral("#") };
}

TEST(EmailAddressTest, AControlCharacterAnywhereInTheAddressIsRefusedForEveryUse)
{
    for (const Refused &c : kControls) {
        SCOPED_TRACE(c.label);
        for (const QString &address : placed(c.character)) {
            EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(address, Use::newAddress));
            EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(address, Use::existingAccount));
        }
    }
}

// A new address refuses every invisible character and white space inside; an address that names
// an account takes them, since an account may have been made with one before they were refused.
TEST(EmailAddressTest, AnInvisibleCharacterOrSpaceIsRefusedOnlyInANewAddress)
{
    for (const Refused &c : kInvisible) {
        SCOPED_TRACE(c.label);
        for (const QString &address : placed(c.character)) {
            EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(address, Use::newAddress));
            EXPECT_FALSE(EmailAddress::holdsRefusedCharacter(address, Use::existingAccount));
        }
    }
    const QString lone[] = { QStringLiteral("mai") + QChar(0xd800) + QStringLiteral("@x.test"),
                             QStringLiteral("mai") + QChar(0xdc00) + QStringLiteral("@x.test") };
    for (const QString &address : lone) {
        EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(address, Use::newAddress));
        EXPECT_FALSE(EmailAddress::holdsRefusedCharacter(address, Use::existingAccount));
    }
}

// Real addresses are never refused: plus signs, capitals, internationalized domains in Unicode and
// in punycode, local parts in other scripts, and the joiners IDNA2008 lets a word need.
TEST(EmailAddressTest, RealAddressesAndTheWhiteSpaceAroundThemAreTaken)
{
    struct Case
    {
        const char *label;
        QString address;
    };
    const Case cases[] = {
        { "plain", QStringLiteral("mai@example.com") },
        { "plus sign and capitals", QStringLiteral("Mai.Tran+Ledger@Example.COM") },
        { "Vietnamese domain", QString::fromUtf8("tr\u1ea7n@v\u00ed-d\u1ee5.vn") },
        { "Chinese local part and domain", QString::fromUtf8("用户@例子.广告") },
        { "Cyrillic", QString::fromUtf8("пользователь@пример.рф") },
        { "Arabic", QString::fromUtf8("حسن@مثال.مصر") },
        { "punycode domain", QStringLiteral("user@xn--bcher-kva.example") },
        { "Unicode domain", QString::fromUtf8("user@bücher.example") },
        { "non-joiner between Persian letters",
          QString::fromUtf8("info@\u0646\u06cc\u0645\u200c\u0641\u0627\u0635\u0644\u0647.ir") },
        { "non-joiner between joining letters with a mark between",
          QString::fromUtf8("info@\u0645\u064e\u200c\u0641.ir") },
        { "joiner after a virama",
          QString::fromUtf8("user@\u0915\u094d\u200d\u0937.\u092d\u093e\u0930\u0924") },
        { "non-joiner after a virama",
          QString::fromUtf8("user@\u0915\u094d\u200c\u0937.\u092d\u093e\u0930\u0924") },
        { "joiner after a virama in the local part",
          QString::fromUtf8("\u0915\u094d\u200d\u0937@example.in") },
        { "an accent typed as a combining mark", QString::fromUtf8("rene\u0301@x.test") },
        { "emoji, a surrogate pair", QString::fromUtf8("\U0001F600@example.com") },
        { "tilde", with(0x7e) },
        { "hyphenation point", with(0x2027) },
        // What a paste brings around an address is taken off before it is read.
        { "white space around", QStringLiteral(" \t mai@example.com\r\n") },
        { "next line and line separator around",
          QChar(0x85) + QStringLiteral("mai@example.com") + QChar(0x2028) },
        { "ideographic space around", QChar(0x3000) + QStringLiteral("mai@example.com") },
        // Each form's own rule, not this one.
        { "no @", QStringLiteral("anna.example.com") },
        { "empty", QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(EmailAddress::holdsRefusedCharacter(c.address, Use::newAddress));
        EXPECT_FALSE(EmailAddress::holdsRefusedCharacter(c.address, Use::existingAccount));
    }
}

// The joiners are refused where no word needs them: after a letter that is no virama, with no
// joining letter on the side it needs one, at either end of the address.
TEST(EmailAddressTest, AJoinerIsRefusedOutsideTheContextIdnaGivesIt)
{
    const QString refused[] = {
        QString::fromUtf8("user@\u0915\u200d\u0937.in"), // joiner after a consonant
        QString::fromUtf8("user@\u0915\u094d\u093e\u200d.in"), // after a vowel sign
        QString::fromUtf8("info@\u0646\u06cc\u0645\u200c.ir"), // non-joiner with nothing after
        QString::fromUtf8("info@\u200c\u0641\u0627.ir"), // nothing joining before
        QString::fromUtf8("info@\u0627\u200c\u0641.ir"), // alef joins on its right only
        QString::fromUtf8("\u200dmai@example.com"),
        QString::fromUtf8("mai@example.com\u200c"),
    };
    for (const QString &address : refused) {
        EXPECT_TRUE(EmailAddress::holdsRefusedCharacter(address, Use::newAddress))
            << address.toStdString();
        EXPECT_FALSE(EmailAddress::holdsRefusedCharacter(address, Use::existingAccount))
            << address.toStdString();
    }
}

TEST(EmailAddressTest, AnAddressIsKeptAndComparedInNormalFormC)
{
    const QString precomposed = QString::fromUtf8("ren\u00e9@x.test");
    const QString decomposed = QString::fromUtf8("rene\u0301@x.test");
    EXPECT_EQ(EmailAddress::normalized(QStringLiteral(" ") + decomposed + QStringLiteral("\n")),
              precomposed);
    EXPECT_EQ(EmailAddress::normalized(precomposed), precomposed);
    EXPECT_EQ(EmailAddress::comparisonKey(decomposed), EmailAddress::comparisonKey(precomposed));
    EXPECT_EQ(EmailAddress::comparisonKey(QString::fromUtf8("REN\u00c9@X.Test")),
              EmailAddress::comparisonKey(decomposed));
    EXPECT_EQ(EmailAddress::comparisonKey(QStringLiteral("Mai+Ledger@Example.COM")),
              QStringLiteral("mai+ledger@example.com"));
    // A look-alike is another address: only looksAlike tells that it looks like one.
    EXPECT_NE(EmailAddress::comparisonKey(QString::fromUtf8("tw\u0456n@x.test")),
              EmailAddress::comparisonKey(QStringLiteral("twin@x.test")));
}

// One mailbox is one address: the domain as A-labels or as U-labels, in any case; but "ß" is a
// letter of its own, not "ss".
TEST(EmailAddressTest, TheSameAddressIsOneWhateverItsDomainsLabelsOrCase)
{
    struct Case
    {
        const char *label;
        QString first;
        QString second;
        bool same;
    };
    const Case cases[] = {
        { "A-label and U-label", QStringLiteral("user@xn--bcher-kva.example"),
          QString::fromUtf8("user@b\u00fccher.example"), true },
        { "A-label in capitals", QStringLiteral("user@XN--BCHER-KVA.example"),
          QString::fromUtf8("user@b\u00fccher.example"), true },
        { "U-label in capitals", QString::fromUtf8("user@B\u00dcCHER.EXAMPLE"),
          QString::fromUtf8("user@b\u00fccher.example"), true },
        { "Chinese domain as A-labels", QStringLiteral("user@xn--fsqu00a.xn--4rr70v"),
          QString::fromUtf8("user@\u4f8b\u5b50.\u5e7f\u544a"), true },
        { "Cyrillic domain as A-labels", QStringLiteral("bill@xn--e1afmkfd.xn--p1ai"),
          QString::fromUtf8("bill@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444"), true },
        { "capital sharp s", QString::fromUtf8("STRA\u1e9eE@x.test"),
          QString::fromUtf8("stra\u00dfe@x.test"), true },
        { "sharp s and ss", QString::fromUtf8("stra\u00dfe@x.test"),
          QStringLiteral("strasse@x.test"), false },
        { "sharp s and ss in capitals", QString::fromUtf8("STRA\u1e9eE@x.test"),
          QStringLiteral("STRASSE@x.test"), false },
        { "sharp s in an A-label", QStringLiteral("mai@xn--strae-oqa.example"),
          QString::fromUtf8("mai@stra\u00dfe.example"), true },
        { "sharp s in the domain", QString::fromUtf8("mai@stra\u00dfe.example"),
          QStringLiteral("mai@strasse.example"), false },
        { "local parts that only look like labels", QStringLiteral("xn--bcher-kva@x.test"),
          QString::fromUtf8("b\u00fccher@x.test"), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(EmailAddress::comparisonKey(c.first) == EmailAddress::comparisonKey(c.second),
                  c.same);
        EXPECT_FALSE(EmailAddress::looksAlike(c.first, c.second)) << "the same, or different";
    }
}

bool shareAForm(const QString &a, const QString &b)
{
    const QStringList of = EmailAddress::lookAlikeForms(a);
    for (const QString &form : EmailAddress::lookAlikeForms(b)) {
        if (of.contains(form))
            return true;
    }
    return false;
}

struct Pair
{
    const char *label;
    QString existing;
    QString other;
    bool alike;
};

void expectAlike(const Pair &c)
{
    SCOPED_TRACE(c.label);
    EXPECT_EQ(EmailAddress::looksAlike(c.existing, c.other), c.alike);
    EXPECT_EQ(EmailAddress::looksAlike(c.other, c.existing), c.alike);
    // The forms find every look-alike.
    if (c.alike) {
        EXPECT_TRUE(shareAForm(c.existing, c.other));
    }
}

TEST(EmailAddressTest, AddressesThatReadTheSameLookAlike)
{
    const QString twin = QStringLiteral("twin@x.test");
    const Pair cases[] = {
        { "Cyrillic i", twin, QString::fromUtf8("tw\u0456n@x.test"), true },
        { "dotless i", twin, QString::fromUtf8("tw\u0131n@x.test"), true },
        { "mathematical bold t", twin, QString::fromUtf8("\U0001d42dwin@x.test"), true },
        { "full-width letters", twin, QString::fromUtf8("\uff54\uff57\uff49\uff4e@x.test"), true },
        { "full-width capitals", twin, QString::fromUtf8("\uff34\uff37\uff29\uff2e@x.test"), true },
        { "capitals beside a Cyrillic i", QStringLiteral("TWIN@x.test"),
          QString::fromUtf8("tw\u0456n@x.test"), true },
        { "Greek omicron in the domain", QStringLiteral("mai@example.com"),
          QString::fromUtf8("mai@example.c\u03bfm"), true },
        { "Cyrillic o beside rn", QStringLiteral("corn@x.test"),
          QString::fromUtf8("c\u043ern@x.test"), true },
        { "roman numeral m", QStringLiteral("mai@x.test"), QString::fromUtf8("\u217fai@x.test"),
          true },
        // Capitals read without regard to case.
        { "Cherokee capitals", twin, QString::fromUtf8("\u13a2\u13b3IN@x.test"), true },
        { "Cyrillic capitals", QStringLiteral("anna.smith@x.test"),
          QString::fromUtf8("\u0410NN\u0410.S\u041c\u0406\u0422\u041d@x.test"), true },
        { "Cyrillic capitals of another name", QStringLiteral("mary@x.test"),
          QString::fromUtf8("\u041c\u0410RY@x.test"), true },
        { "dotted capital I", twin, QString::fromUtf8("TW\u0130N@x.test"), true },
        { "i with a dot above typed apart", twin, QString::fromUtf8("twi\u0307n@x.test"), true },
        { "Cyrillic capital I beside small l", QStringLiteral("lan@x.test"),
          QString::fromUtf8("\u0406an@x.test"), true },
        { "Cyrillic capital I beside capital I", QStringLiteral("Ian@x.test"),
          QString::fromUtf8("\u0406an@x.test"), true },
        { "a look-alike in an internationalized domain",
          QString::fromUtf8("mai@b\u00fccher.example"),
          QString::fromUtf8("m\u0430i@xn--bcher-kva.example"), true },
        // An account kept with a character now refused looks like the address without it.
        { "soft hyphen of an older account", QString::fromUtf8("tw\u00adin@x.test"), twin, true },
        { "variation selector of an older account", QString::fromUtf8("twin\ufe0f@x.test"), twin,
          true },
        { "braille blank of an older account", QString::fromUtf8("tw\u2800in@x.test"), twin, true },
        { "another letter", twin, QStringLiteral("twim@x.test"), false },
        { "a letter more", twin, QStringLiteral("twins@x.test"), false },
        { "letters swapped", QStringLiteral("mai@x.test"), QStringLiteral("mia@x.test"), false },
        { "an accent", QStringLiteral("rene@x.test"), QString::fromUtf8("ren\u00e9@x.test"),
          false },
        { "another domain", twin, QStringLiteral("twin@y.test"), false },
        { "Persian with and without its non-joiner's neighbour",
          QString::fromUtf8("info@\u0646\u06cc\u0645\u200c\u0641\u0627\u0635\u0644\u0647.ir"),
          QString::fromUtf8("info@\u0646\u06cc\u0645\u200c\u0641\u0627\u0635\u0644.ir"), false },
        { "sharp s and ss", QStringLiteral("strasse@x.test"),
          QString::fromUtf8("stra\u00dfe@x.test"), false },
        // The same address is no look-alike of itself.
        { "the same address", twin, QStringLiteral(" TWIN@x.test\n"), false },
        { "the same address typed apart", QString::fromUtf8("ren\u00e9@x.test"),
          QString::fromUtf8("RENE\u0301@x.test"), false },
    };
    for (const Pair &c : cases)
        expectAlike(c);
}

// An ASCII character is never replaced by another: two addresses that differ only between ASCII
// characters are different addresses, whatever else they hold, though "rn" reads as "m" and "1",
// "l" and "I" as one another.
TEST(EmailAddressTest, ADifferenceOnlyBetweenAsciiCharactersNeverMakesALookAlike)
{
    const Pair cases[] = {
        { "rn and m in an internationalized domain", QString::fromUtf8("corn@b\u00fccher.example"),
          QString::fromUtf8("com@b\u00fccher.example"), false },
        { "1 and l in a Chinese domain", QString::fromUtf8("a1@\u4f8b\u5b50.\u5e7f\u544a"),
          QString::fromUtf8("al@\u4f8b\u5b50.\u5e7f\u544a"), false },
        { "ll and II in a Cyrillic domain",
          QString::fromUtf8("bill@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444"),
          QString::fromUtf8("biII@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444"), false },
        { "m and rn beside an umlaut", QString::fromUtf8("j\u00f6rg.m@x.test"),
          QString::fromUtf8("j\u00f6rg.rn@x.test"), false },
        { "rn and m in plain ASCII", QStringLiteral("corn@x.test"), QStringLiteral("com@x.test"),
          false },
        { "1 and I in plain ASCII", QStringLiteral("tim1@x.test"), QStringLiteral("timI@x.test"),
          false },
        { "l and I in plain ASCII", QStringLiteral("lan@x.test"), QStringLiteral("Ian@x.test"),
          false },
        { "0 and O", QStringLiteral("j0hn@x.test"), QStringLiteral("JOHN@x.test"), false },
        { "rn and m beside a look-alike elsewhere", QString::fromUtf8("tw\u0456n.rn@x.test"),
          QStringLiteral("twin.m@x.test"), false },
        { "rn and m beside a soft hyphen of an older account",
          QString::fromUtf8("co\u00adm@x.test"), QStringLiteral("corn@x.test"), false },
        { "the ASCII letters of a look-alike are still look-alikes",
          QString::fromUtf8("corn@b\u00fccher.example"),
          QString::fromUtf8("c\u043ern@xn--bcher-kva.example"), true },
    };
    for (const Pair &c : cases)
        expectAlike(c);
}

} // namespace
