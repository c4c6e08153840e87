// The characters an e-mail address may hold for each use, wherever in it they stand; the one form
// addresses are kept and compared in; and when two different addresses look alike.
#include "rules/EmailAddress.h"
#include "support/CodePointText.h"

#include <gtest/gtest.h>

#include <unicode/uspoof.h>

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

// What two addresses are to each other: one mailbox and so one account, two accounts whose
// addresses look alike (the second is refused as the first is), or two accounts.
enum class Relation { oneAccount, lookAlike, twoAccounts };

struct Pair
{
    const char *label;
    QString existing;
    QString other;
    Relation relation;
};

const QString kTwin = QStringLiteral("twin@x.test");

// Every pair both ways round: the same key for one account, a look-alike that shares its candidate
// key, and no look-alike of an address that is the same account.
void expectRelation(const Pair &c)
{
    SCOPED_TRACE(c.label);
    const bool same
        = EmailAddress::comparisonKey(c.existing) == EmailAddress::comparisonKey(c.other);
    EXPECT_EQ(same, c.relation == Relation::oneAccount);
    const bool alike = c.relation == Relation::lookAlike;
    EXPECT_EQ(EmailAddress::looksAlike(c.existing, c.other), alike);
    EXPECT_EQ(EmailAddress::looksAlike(c.other, c.existing), alike);
    if (alike) {
        EXPECT_EQ(EmailAddress::lookAlikeKey(c.existing), EmailAddress::lookAlikeKey(c.other))
            << "a look-alike is found among the candidates";
    }
}

// One mailbox is one account: the domain as A-labels or U-labels, in any case, with or without its
// trailing dot, and the local part in either case by the lower-case mapping. Case folding is not
// the mailbox's rule: "ß" is a letter of its own, not "ss", and so are the final sigma and the
// long s, which folding would join with "σ" and "s".
TEST(EmailAddressTest, TheSameMailboxIsOneAccountAndNoOtherIs)
{
    const Pair cases[] = {
        { "capitals", kTwin, QStringLiteral(" TWIN@X.TEST\n"), Relation::oneAccount },
        { "A-label and U-label", QStringLiteral("user@xn--bcher-kva.example"),
          QString::fromUtf8("user@b\u00fccher.example"), Relation::oneAccount },
        { "A-label in capitals", QStringLiteral("user@XN--BCHER-KVA.example"),
          QString::fromUtf8("user@b\u00fccher.example"), Relation::oneAccount },
        { "U-label in capitals", QString::fromUtf8("user@B\u00dcCHER.EXAMPLE"),
          QString::fromUtf8("user@b\u00fccher.example"), Relation::oneAccount },
        { "Chinese domain as A-labels", QStringLiteral("user@xn--fsqu00a.xn--4rr70v"),
          QString::fromUtf8("user@\u4f8b\u5b50.\u5e7f\u544a"), Relation::oneAccount },
        { "Cyrillic domain as A-labels", QStringLiteral("bill@xn--e1afmkfd.xn--p1ai"),
          QString::fromUtf8("bill@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444"),
          Relation::oneAccount },
        { "a trailing dot", QStringLiteral("a@x.test"), QStringLiteral("a@x.test."),
          Relation::oneAccount },
        { "a trailing dot in capitals", QStringLiteral("a@x.test"), QStringLiteral("A@X.TEST."),
          Relation::oneAccount },
        { "decomposed", QString::fromUtf8("ren\u00e9@x.test"),
          QString::fromUtf8("rene\u0301@x.test"), Relation::oneAccount },
        { "decomposed capitals", QString::fromUtf8("ren\u00e9@x.test"),
          QString::fromUtf8("RENE\u0301@X.TEST"), Relation::oneAccount },
        { "capital sharp s", QString::fromUtf8("STRA\u1e9eE@x.test"),
          QString::fromUtf8("stra\u00dfe@x.test"), Relation::oneAccount },
        { "sharp s in an A-label", QStringLiteral("mai@xn--strae-oqa.example"),
          QString::fromUtf8("mai@stra\u00dfe.example"), Relation::oneAccount },
        { "Greek capitals with a final sigma",
          QString::fromUtf8("\u039d\u0399\u039a\u039f\u03a3@x.test"),
          QString::fromUtf8("\u03bd\u03b9\u03ba\u03bf\u03c2@x.test"), Relation::oneAccount },
        { "a domain's final sigma in capitals",
          QString::fromUtf8("bob@\u03bd\u03af\u03ba\u03bf\u03c2.example"),
          QString::fromUtf8("bob@\u039d\u038a\u039a\u039f\u03a3.example"), Relation::twoAccounts },
        { "sharp s and ss", QString::fromUtf8("stra\u00dfe@x.test"),
          QStringLiteral("strasse@x.test"), Relation::twoAccounts },
        { "sharp s and ss in capitals", QString::fromUtf8("STRA\u1e9eE@x.test"),
          QStringLiteral("STRASSE@x.test"), Relation::twoAccounts },
        { "sharp s in the domain", QString::fromUtf8("mai@stra\u00dfe.example"),
          QStringLiteral("mai@strasse.example"), Relation::twoAccounts },
        { "local parts that only look like labels", QStringLiteral("xn--bcher-kva@x.test"),
          QString::fromUtf8("b\u00fccher@x.test"), Relation::twoAccounts },
        // Case folding joins these; a mail server does not.
        { "long s", QStringLiteral("sam@x.test"), QString::fromUtf8("\u017fam@x.test"),
          Relation::twoAccounts },
        { "final sigma in the domain",
          QString::fromUtf8("bob@\u03bd\u03af\u03ba\u03bf\u03c2.example"),
          QString::fromUtf8("bob@\u03bd\u03af\u03ba\u03bf\u03c3.example"), Relation::twoAccounts },
        { "the other domain's A-label",
          QString::fromUtf8("bob@\u03bd\u03af\u03ba\u03bf\u03c2.example"),
          QStringLiteral("bob@xn--kxawhku.example"), Relation::twoAccounts },
        { "final sigma in the local part",
          QString::fromUtf8("\u03bd\u03b9\u03ba\u03bf\u03c2@x.test"),
          QString::fromUtf8("\u03bd\u03b9\u03ba\u03bf\u03c3@x.test"), Relation::twoAccounts },
        // No compatibility mapping: another character, another mailbox.
        { "full-width letters", kTwin, QString::fromUtf8("\uff54\uff57\uff49\uff4e@x.test"),
          Relation::lookAlike },
        { "a ligature", QStringLiteral("fine@x.test"), QString::fromUtf8("\ufb01ne@x.test"),
          Relation::lookAlike },
        { "a Kelvin sign lowers to k", QStringLiteral("kim@x.test"),
          QString::fromUtf8("\u212aim@x.test"), Relation::oneAccount },
    };
    for (const Pair &c : cases)
        expectRelation(c);
    EXPECT_EQ(EmailAddress::comparisonKey(QStringLiteral("Mai+Ledger@Example.COM")),
              QStringLiteral("mai+ledger@example.com"));
}

// Two accounts whose addresses read the same look alike, each character read as its own prototype,
// without regard to case; addresses that read differently, or differ only between ASCII
// characters, are two accounts.
TEST(EmailAddressTest, AddressesThatReadTheSameLookAlike)
{
    const Pair cases[] = {
        { "Cyrillic i", kTwin, QString::fromUtf8("tw\u0456n@x.test"), Relation::lookAlike },
        { "dotless i", kTwin, QString::fromUtf8("tw\u0131n@x.test"), Relation::lookAlike },
        { "mathematical bold t", kTwin, QString::fromUtf8("\U0001d42dwin@x.test"),
          Relation::lookAlike },
        { "full-width capitals", kTwin, QString::fromUtf8("\uff34\uff37\uff29\uff2e@x.test"),
          Relation::lookAlike },
        { "capitals beside a Cyrillic i", QStringLiteral("TWIN@x.test"),
          QString::fromUtf8("tw\u0456n@x.test"), Relation::lookAlike },
        { "Greek omicron in the domain", QStringLiteral("mai@example.com"),
          QString::fromUtf8("mai@example.c\u03bfm"), Relation::lookAlike },
        { "Cyrillic o beside rn", QStringLiteral("corn@x.test"),
          QString::fromUtf8("c\u043ern@x.test"), Relation::lookAlike },
        { "roman numeral m", QStringLiteral("mai@x.test"), QString::fromUtf8("\u217fai@x.test"),
          Relation::lookAlike },
        { "Cherokee capitals", kTwin, QString::fromUtf8("\u13a2\u13b3IN@x.test"),
          Relation::lookAlike },
        { "Cyrillic capitals", QStringLiteral("anna.smith@x.test"),
          QString::fromUtf8("\u0410NN\u0410.S\u041c\u0406\u0422\u041d@x.test"),
          Relation::lookAlike },
        { "Cyrillic capitals of another name", QStringLiteral("mary@x.test"),
          QString::fromUtf8("\u041c\u0410RY@x.test"), Relation::lookAlike },
        { "dotted capital I", kTwin, QString::fromUtf8("TW\u0130N@x.test"), Relation::lookAlike },
        { "i with a dot above typed apart", kTwin, QString::fromUtf8("twi\u0307n@x.test"),
          Relation::lookAlike },
        { "Cyrillic capital I beside small l", QStringLiteral("lan@x.test"),
          QString::fromUtf8("\u0406an@x.test"), Relation::lookAlike },
        { "Cyrillic capital I beside capital I", QStringLiteral("Ian@x.test"),
          QString::fromUtf8("\u0406an@x.test"), Relation::lookAlike },
        { "a look-alike in an internationalized domain",
          QString::fromUtf8("mai@b\u00fccher.example"),
          QString::fromUtf8("m\u0430i@xn--bcher-kva.example"), Relation::lookAlike },
        // An account kept with a character now refused looks like the address without it.
        { "soft hyphen of an older account", QString::fromUtf8("tw\u00adin@x.test"), kTwin,
          Relation::lookAlike },
        { "variation selector of an older account", QString::fromUtf8("twin\ufe0f@x.test"), kTwin,
          Relation::lookAlike },
        { "braille blank of an older account", QString::fromUtf8("tw\u2800in@x.test"), kTwin,
          Relation::lookAlike },
        // Capitals read as their own prototypes: a Greek "Ν" as "N", not as the "v" of "ν".
        { "Greek capitals", QStringLiteral("anna@x.test"),
          QString::fromUtf8("\u0391\u039d\u039d\u0391@x.test"), Relation::lookAlike },
        { "Greek capitals with a Latin W", kTwin, QString::fromUtf8("\u03a4W\u0399\u039d@x.test"),
          Relation::lookAlike },
        { "Greek capital nu", QStringLiteral("john@x.test"), QString::fromUtf8("JOH\u039d@x.test"),
          Relation::lookAlike },
        { "Greek capital upsilon", QStringLiteral("mary@x.test"),
          QString::fromUtf8("MAR\u03a5@x.test"), Relation::lookAlike },
        { "Lisu letter", QStringLiteral("kim@x.test"), QString::fromUtf8("KI\ua4df@x.test"),
          Relation::lookAlike },
        { "divides", QStringLiteral("ivan@x.test"), QString::fromUtf8("\u2223VAN@x.test"),
          Relation::lookAlike },
        { "dental click", QStringLiteral("ivan@x.test"), QString::fromUtf8("\u01c0VAN@x.test"),
          Relation::lookAlike },
        { "ideographic zero", QStringLiteral("otto@x.test"),
          QString::fromUtf8("\u3007TT\u3007@x.test"), Relation::lookAlike },
        // Each character read as itself, with no compatibility mapping first.
        { "lunate sigma", QStringLiteral("carol@x.test"), QString::fromUtf8("\u03f2arol@x.test"),
          Relation::lookAlike },
        { "half-width vertical bars", QStringLiteral("bill@x.test"),
          QString::fromUtf8("bi\uffe8\uffe8@x.test"), Relation::lookAlike },
        { "long s", QStringLiteral("fred@x.test"), QString::fromUtf8("\u017fred@x.test"),
          Relation::lookAlike },
        { "a Greek small nu is a v", QStringLiteral("vick@x.test"),
          QString::fromUtf8("\u03bdick@x.test"), Relation::lookAlike },
        { "a Greek capital nu is no v", QStringLiteral("vick@x.test"),
          QString::fromUtf8("\u039dick@x.test"), Relation::twoAccounts },
        { "another letter", kTwin, QStringLiteral("twim@x.test"), Relation::twoAccounts },
        { "a letter more", kTwin, QStringLiteral("twins@x.test"), Relation::twoAccounts },
        { "letters swapped", QStringLiteral("mai@x.test"), QStringLiteral("mia@x.test"),
          Relation::twoAccounts },
        { "an accent", QStringLiteral("rene@x.test"), QString::fromUtf8("ren\u00e9@x.test"),
          Relation::twoAccounts },
        { "another domain", kTwin, QStringLiteral("twin@y.test"), Relation::twoAccounts },
        { "Persian with and without its non-joiner's neighbour",
          QString::fromUtf8("info@\u0646\u06cc\u0645\u200c\u0641\u0627\u0635\u0644\u0647.ir"),
          QString::fromUtf8("info@\u0646\u06cc\u0645\u200c\u0641\u0627\u0635\u0644.ir"),
          Relation::twoAccounts },
        { "sigma and final sigma read apart",
          QString::fromUtf8("bob@\u03bd\u03af\u03ba\u03bf\u03c2.example"),
          QString::fromUtf8("bob@\u03bd\u03af\u03ba\u03bf\u03c3.example"), Relation::twoAccounts },
        { "the long s is an f, not an s", QStringLiteral("sam@x.test"),
          QString::fromUtf8("\u017fam@x.test"), Relation::twoAccounts },
    };
    for (const Pair &c : cases)
        expectRelation(c);
}

// An ASCII character is never replaced by another: two addresses that differ only between ASCII
// characters are different addresses, whatever else they hold, though "rn" reads as "m" and "1",
// "l" and "I" as one another.
TEST(EmailAddressTest, ADifferenceOnlyBetweenAsciiCharactersNeverMakesALookAlike)
{
    const Pair cases[] = {
        { "rn and m in an internationalized domain", QString::fromUtf8("corn@b\u00fccher.example"),
          QString::fromUtf8("com@b\u00fccher.example"), Relation::twoAccounts },
        { "1 and l in a Chinese domain", QString::fromUtf8("a1@\u4f8b\u5b50.\u5e7f\u544a"),
          QString::fromUtf8("al@\u4f8b\u5b50.\u5e7f\u544a"), Relation::twoAccounts },
        { "ll and II in a Cyrillic domain",
          QString::fromUtf8("bill@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444"),
          QString::fromUtf8("biII@\u043f\u0440\u0438\u043c\u0435\u0440.\u0440\u0444"),
          Relation::twoAccounts },
        { "m and rn beside an umlaut", QString::fromUtf8("j\u00f6rg.m@x.test"),
          QString::fromUtf8("j\u00f6rg.rn@x.test"), Relation::twoAccounts },
        { "rn and m in plain ASCII", QStringLiteral("corn@x.test"), QStringLiteral("com@x.test"),
          Relation::twoAccounts },
        { "1 and I in plain ASCII", QStringLiteral("tim1@x.test"), QStringLiteral("timI@x.test"),
          Relation::twoAccounts },
        { "l and I in plain ASCII", QStringLiteral("lan@x.test"), QStringLiteral("Ian@x.test"),
          Relation::twoAccounts },
        { "0 and O", QStringLiteral("j0hn@x.test"), QStringLiteral("JOHN@x.test"),
          Relation::twoAccounts },
        { "rn and m beside a look-alike elsewhere", QString::fromUtf8("tw\u0456n.rn@x.test"),
          QStringLiteral("twin.m@x.test"), Relation::twoAccounts },
        { "rn and m beside a soft hyphen of an older account",
          QString::fromUtf8("co\u00adm@x.test"), QStringLiteral("corn@x.test"),
          Relation::twoAccounts },
        { "the ASCII letters of a look-alike are still look-alikes",
          QString::fromUtf8("corn@b\u00fccher.example"),
          QString::fromUtf8("c\u043ern@xn--bcher-kva.example"), Relation::lookAlike },
        { "a lunate sigma beside rn and m", QStringLiteral("corn@x.test"),
          QString::fromUtf8("\u03f2om@x.test"), Relation::twoAccounts },
    };
    for (const Pair &c : cases)
        expectRelation(c);
}

// The prototype of one character as ICU's spoof checker gives it.
QString prototypeOf(const QString &character)
{
    UErrorCode status = U_ZERO_ERROR;
    USpoofChecker *checker = uspoof_open(&status);
    UChar skeleton[64];
    const int32_t length
        = uspoof_getSkeleton(checker, 0, reinterpret_cast<const UChar *>(character.utf16()),
                             int32_t(character.size()), skeleton, 64, &status);
    uspoof_close(checker);
    return U_SUCCESS(status) ? QString(reinterpret_cast<const QChar *>(skeleton), length)
                             : QString();
}

// Every character whose prototype is an ASCII letter or digit, put in the place of that letter or
// digit (in either case) of an account's address, is refused, reaches that account, or is refused
// as its look-alike: no such character makes a second account.
TEST(EmailAddressTest, NoCharacterReadAsAnAsciiLetterOrDigitMakesASecondAccount)
{
    int pairs = 0;
    QStringList secondAccounts;
    for (char32_t codePoint = 0x80; codePoint < 0x110000; ++codePoint) {
        if (QChar::isSurrogate(codePoint) || QChar::category(codePoint) == QChar::Other_NotAssigned)
            continue;
        const QString character = codePointText(codePoint);
        const QString prototype = prototypeOf(character);
        if (prototype.size() != 1 || prototype.front().unicode() >= 0x80
            || !prototype.front().isLetterOrNumber())
            continue;
        const QString newcomer = QStringLiteral("a") + character + QStringLiteral("b@x.test");
        for (const QString &letter : { prototype.toLower(), prototype.toUpper() }) {
            const QString account = QStringLiteral("a") + letter + QStringLiteral("b@x.test");
            ++pairs;
            if (EmailAddress::holdsRefusedCharacter(newcomer, Use::newAddress)
                || EmailAddress::comparisonKey(newcomer) == EmailAddress::comparisonKey(account))
                continue;
            if (!EmailAddress::looksAlike(account, newcomer)
                || EmailAddress::lookAlikeKey(account) != EmailAddress::lookAlikeKey(newcomer))
                secondAccounts << QStringLiteral("U+%1 beside %2")
                                      .arg(uint(codePoint), 4, 16, QLatin1Char('0'))
                                      .arg(account);
        }
    }
    EXPECT_GT(pairs, 1800);
    EXPECT_EQ(secondAccounts, QStringList());
}

} // namespace
