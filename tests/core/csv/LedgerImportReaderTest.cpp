/*
 * Checks the import reader from raw text up to the values a ledger row needs. Text is split into
 * records, either whole by parse() or in pieces by a Reader whose read() calls are closed by one
 * finish(), and the two must agree on quotes and line ends. Later tests take single cells: header
 * forms, dates and kind words by themselves, then account and category names and transfer purposes
 * against the sample company of importCompany(). A lookup that finds nothing usable gives
 * std::nullopt, while an unclosed quote throws ParseError.
 */
#include "LedgerImportSamples.h"
#include "csv/LedgerImportCSV.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace LedgerImportSamples;

namespace {

// A quote opens a quoted field only at the field's start: in ab"c it is plain text, while in "ab"c
// the text after the closing quote joins the field. CR, LF and CR LF each end a record, so
// "a\n\nb\r" gives a, one empty record and b, and the last line end adds no record of its own.
TEST(LedgerImportReaderTest, ReadsQuotesLineEndsAndBlankLinesAsWritten)
{
    using Records = QList<QStringList>;
    struct Case
    {
        const char *text;
        Records records;
    } cases[] = {
        { "\"a\"\"b\",c\r\n", Records{ { "a\"b", "c" } } },
        { "ab\"c", Records{ { "ab\"c" } } },
        { "\"ab\"c", Records{ { "abc" } } },
        { "a,b", Records{ { "a", "b" } } },
        { "a,b\r\n", Records{ { "a", "b" } } },
        { "a\n\nb\r", Records{ { "a" }, { "" }, { "b" } } },
        { "\"line\r\nbreak\",x\ny", Records{ { "line\r\nbreak", "x" }, { "y" } } },
        { "a,,\r\n", Records{ { "a", "", "" } } },
        { " a , b ", Records{ { " a ", " b " } } }, // never trimmed
        { "", Records{} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(LedgerImportCSV::parse(QString::fromUtf8(c.text)), c.records) << c.text;
}

TEST(LedgerImportReaderTest, AnOpenQuoteFailsTheWholeReading)
{
    // In the second text the line feed falls inside the open quote and so ends nothing. In the
    // third a complete record comes first, yet parse() must throw rather than return that record
    // alone.
    for (const char *text : { "\"", "a,\"b\nc", "ok\r\n\"never closed" })
        EXPECT_THROW((void)LedgerImportCSV::parse(QString::fromUtf8(text)),
                     LedgerImportCSV::ParseError)
            << text;
}

// The records a reader hands on for `text` given in pieces of `piece` characters, or none when it
// throws ParseError.
std::optional<QList<QStringList>> readInPieces(const QString &text, qsizetype piece)
{
    QList<QStringList> records;
    // The list of fields is copied out during the call, because the reader may use the same room
    // again for the next record.
    const LedgerImportCSV::Reader::Take keep = [&records](const LedgerImportCSV::Record &record) {
        records.append(record.fields);
    };
    LedgerImportCSV::Reader reader;
    // `piece` must be above zero or the loop would not advance. The last piece is cut to what is
    // left, since sliced() requires its range to lie inside the text: 5 characters in pieces of 2
    // are read as 2, 2 and 1.
    for (qsizetype at = 0; at < text.size(); at += piece)
        reader.read(QStringView(text).sliced(at, std::min(piece, text.size() - at)), keep);
    try {
        // Only finish() stands inside the try: a quote can still be closed by a later piece, so
        // read() has no ground to refuse it. A ParseError out of read() would leave this helper
        // and fail the test.
        reader.finish(keep);
    } catch (const LedgerImportCSV::ParseError &) {
        return std::nullopt;
    }
    return records;
}

// Small pieces separate the characters that must be judged together, such as a doubled quote or CR
// LF, so the reader has to carry its state from one read() to the next. In the second case the CR
// after z ends the first record, and the following CR LF makes one blank record.
TEST(LedgerImportReaderTest, PiecesOfAnySizeReadAsTheWholeText)
{
    using Records = QList<QStringList>;
    struct Case
    {
        const char *text;
        std::optional<Records> records; // none: ParseError
    } cases[] = {
        { "\"a\"\"b\",c\r\nd\re\n\n\"\",\"\"\"\"\r\n",
          Records{ { "a\"b", "c" }, { "d" }, { "e" }, { "" }, { "", "\"" } } },
        { "x\"y,\"p\rq\"z\r\r\n", Records{ { "x\"y", "p\rqz" }, { "" } } },
        // At the very end, the CRs around the last field go, even quoted ones.
        { "a,\"\r中b\r\"", Records{ { "a", "中b" } } },
        { "a,\"\"", Records{ { "a", "" } } },
        { "\"\"", Records{} },
        { "a\r\n\"b\"\"\r\n", std::nullopt },
    };
    for (const Case &c : cases) {
        // Pieces are cut from the decoded text and not from its bytes, so 中, three bytes in UTF-8
        // but one QChar, is never split.
        const QString text = QString::fromUtf8(c.text);
        // A piece longer than the text reads it in a single call; the loop below then covers every
        // smaller size, from one character up to all but one.
        EXPECT_EQ(readInPieces(text, text.size() + 1), c.records) << c.text;
        for (qsizetype piece = 1; piece < text.size(); ++piece)
            EXPECT_EQ(readInPieces(text, piece), c.records) << c.text << " in pieces of " << piece;
    }
}

TEST(LedgerImportReaderTest, KeepsTheFirstFieldsOfARecordAndCountsTheRest)
{
    struct Seen
    {
        QStringList fields;
        qsizetype fieldCount;
        bool blank;
    };
    QList<Seen> seen;
    // Copies what is needed from each record, so that all of them can be compared after the
    // reading has ended.
    const LedgerImportCSV::Reader::Take take = [&seen](const LedgerImportCSV::Record &record) {
        seen.append({ record.fields, record.fieldCount, record.blank });
    };
    // The reader keeps two fields of a record but goes on counting: a,b,c,"d" arrives with the
    // fields a and b and a fieldCount of 4.
    LedgerImportCSV::Reader reader(2);
    reader.read(u"a,b,c,\"d\"\n \t,\"\", \n", take);
    // These commas continue a record that only the next read() ends with its line feed: 100,000
    // commas separate 100,001 fields.
    reader.read(QString(100'000, u','), take);
    reader.read(u"\n,,", take);
    reader.read(QString(100'000, u'z'), take);
    // The last record has no line end, so finish() is what hands it on.
    reader.finish(take);
    // Ends the test on a wrong count, before the indexes below could run past the list.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].fields, (QStringList{ "a", "b" }));
    EXPECT_EQ(seen[0].fieldCount, 4);
    EXPECT_FALSE(seen[0].blank);
    EXPECT_EQ(seen[1].fields, (QStringList{ " \t", "" }));
    EXPECT_EQ(seen[1].fieldCount, 3);
    EXPECT_TRUE(seen[1].blank);
    EXPECT_EQ(seen[2].fields, (QStringList{ "", "" }));
    EXPECT_EQ(seen[2].fieldCount, 100'001);
    EXPECT_TRUE(seen[2].blank);
    // Text past the kept fields still makes a record no blank one.
    EXPECT_EQ(seen[3].fields, (QStringList{ "", "" }));
    EXPECT_EQ(seen[3].fieldCount, 3);
    EXPECT_FALSE(seen[3].blank);

    // Blank lines hold no text, and a taker that keeps nothing gets every record in the same
    // room: a run of them allocates nothing.
    qsizetype blankRecords = 0;
    // Collects the address of each record's field storage; one address at the end means that the
    // room was never replaced. The taker must not copy the fields, as a list sharing that room
    // would force the reader to detach from it.
    QSet<const QString *> storage;
    const LedgerImportCSV::Reader::Take look = [&](const LedgerImportCSV::Record &record) {
        ++blankRecords;
        storage.insert(record.fields.constData());
        EXPECT_TRUE(record.blank);
        ASSERT_EQ(record.fields.size(), 1);
        // A null string, not merely an empty one: it shows that no text was stored for the field.
        EXPECT_TRUE(record.fields.first().isNull());
    };
    // The limit of 11 is only an upper bound, so a blank line still has exactly one field.
    LedgerImportCSV::Reader blankLines(11);
    blankLines.read(QString(100'000, u'\n'), look);
    // The CRs follow the LFs on purpose. In this order no CR LF pair forms and 200,000 records
    // result; the other way round, the last CR and the first LF would make one line end and the
    // count would be 199,999.
    blankLines.read(QString(100'000, u'\r'), look);
    blankLines.finish(look);
    EXPECT_EQ(blankRecords, 200'000);
    EXPECT_EQ(storage.size(), 1);
}

// Spaces and tabs around a cell and a byte order mark before the first one are forgiven. Letter
// case, the wording of both languages and the number of cells are not.
TEST(LedgerImportReaderTest, AcceptsTheCurrentAndLegacyHeadersOnly)
{
    using LedgerImportCSV::HeaderForm;
    const QStringList current = LedgerImportCSV::headers();
    QStringList padded;
    for (const QString &cell : current)
        padded.append(QStringLiteral("  ") + cell + QStringLiteral("\t"));
    QStringList withMark = current;
    withMark[0].prepend(QChar(0xFEFF));
    QStringList english;
    // Drops everything up to the first space, so that 日期 Date becomes Date and 目标账户 Target Account
    // keeps both English words.
    for (const QString &cell : current)
        english.append(cell.section(u' ', 1));
    QStringList recased = current;
    recased[1] = QStringLiteral("类型 type");

    struct Case
    {
        const char *name;
        QStringList record;
        std::optional<HeaderForm> form;
    } cases[] = {
        { "current", current, HeaderForm::current },
        { "legacy", LedgerImportCSV::legacyHeaders(), HeaderForm::legacy },
        { "spaces around cells", padded, HeaderForm::current },
        { "byte order mark", withMark, HeaderForm::current },
        { "English only", english, std::nullopt },
        { "one cell in another case", recased, std::nullopt },
        { "a cell missing", current.mid(1), std::nullopt },
        { "blank", QStringList{ "" }, std::nullopt },
    };
    for (const Case &c : cases)
        EXPECT_EQ(LedgerImportCSV::headerForm(c.record), c.form) << c.name;
    // With the next check this fixes the legacy form as the current header with one more column in
    // front, the others keeping their order.
    EXPECT_EQ(LedgerImportCSV::legacyHeaders().first(), QStringLiteral("导入编号 Import ID"));
    EXPECT_EQ(LedgerImportCSV::legacyHeaders().mid(1), current);
}

// A date needs four, two and two digits joined by hyphens and must exist in the calendar: 29
// February passes in 2024 but not in 2023. The year 0000 is refused, as are digits of other
// scripts, which a general Unicode digit test would accept.
TEST(LedgerImportReaderTest, DatesMustBeRealDaysInAsciiDigits)
{
    struct Case
    {
        const char *text;
        bool valid;
    } cases[] = {
        { "2024-02-29", true },      { "2023-02-28", true },  { "2023-02-29", false },
        { "2023-13-01", false },     { "2024-2-9", false },   { "2024-02-00", false },
        { "0000-01-01", false },     { "2024/02/01", false }, { "", false },
        { "２０２４-02-01", false }, // full-width digits
        { "2024-0٣-01", false }, // Arabic-Indic digit
    };
    for (const Case &c : cases)
        EXPECT_EQ(LedgerImportCSV::validDate(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// Outer spaces and letter case are ignored, but inner spaces count: "internal transfer" with two
// spaces between the words is no kind.
TEST(LedgerImportReaderTest, KindWordsInEitherLanguageAndAnyCase)
{
    struct Case
    {
        const char *cell;
        const char *code; // nullptr: no kind
    } cases[] = {
        { "收入", "income" },
        { " Expense ", "expense" },
        { "Internal Transfer", "transfer" },
        { "internal  transfer", nullptr },
        { "TRANSFER", "transfer" },
        { "换汇", "exchange" },
        { "Currency Exchange", "exchange" },
        { "期初余额", "opening" },
        { "opening balance", "opening" },
        { "refund", nullptr },
        { "", nullptr },
    };
    for (const Case &c : cases) {
        const auto code = LedgerImportCSV::kind(QString::fromUtf8(c.cell));
        // An unknown word must give nullopt, so it has a branch of its own; fromLatin1(nullptr)
        // would turn it into a null string, which is still a value.
        if (c.code)
            EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.cell;
        else
            EXPECT_EQ(code, std::nullopt) << c.cell;
    }
}

TEST(LedgerImportReaderTest, AccountsMatchOnlyOneUsableNamesake)
{
    LedgerSnapshot s = importCompany();
    // "Bank" also names an archived account: the active one wins.
    EXPECT_EQ(LedgerImportCSV::uniqueAccount(QStringLiteral(" bank "), s)->id,
              QStringLiteral("bank"));
    EXPECT_EQ(LedgerImportCSV::uniqueAccount(QStringLiteral("CASH"), s)->id,
              QStringLiteral("cash"));
    EXPECT_EQ(LedgerImportCSV::uniqueAccount(QStringLiteral("Nowhere"), s), std::nullopt);

    // Two active accounts of one name make the name unusable.
    LedgerSnapshot twins = s;
    // Named "cash" beside the existing "Cash": names are compared without regard to case, so the
    // two collide.
    twins.accounts.append(importAccount("cash2", "cash", { "CNY" }));
    twins.currentMember.accountGrants->append(AccountGrant{ "cash2", kAllActions });
    EXPECT_EQ(LedgerImportCSV::uniqueAccount(QStringLiteral("Cash"), twins), std::nullopt);

    // An account the member may not view is never matched, nor does it spoil a namesake.
    LedgerSnapshot hidden = twins;
    // The role and permissions are lowered so that the grants decide what is visible. Removing the
    // last grant hides cash2, added just above, and leaves Cash with a single match.
    hidden.currentMember.role = "member";
    hidden.currentMember.permissions = QList<QString>{ "record" };
    hidden.currentMember.accountGrants->removeLast();
    EXPECT_EQ(LedgerImportCSV::uniqueAccount(QStringLiteral("Cash"), hidden)->id,
              QStringLiteral("cash"));
    // Grants follow the order of the accounts, so the first is the one for cash. Without it
    // neither namesake is visible and nothing matches.
    hidden.currentMember.accountGrants->removeFirst();
    EXPECT_EQ(LedgerImportCSV::uniqueAccount(QStringLiteral("Cash"), hidden), std::nullopt);
}

TEST(LedgerImportReaderTest, CategoriesMatchOnTheRowKindsSide)
{
    LedgerSnapshot s = importCompany();
    s.categories.append(importCategory("gone", "income", { { "en-US", "Taxi" } }));
    s.categories.last().archived = true;
    // These two carry the same name in different languages and letter case, which is enough to
    // make it ambiguous among income categories.
    s.categories.append(importCategory("fees", "income", { { "en-US", "Fees" } }));
    s.categories.append(importCategory("fees2", "income", { { "id-ID", "fees" } }));

    struct Case
    {
        const char *cell;
        // An income or expense row looks only at categories of its own kind. Transfer and opening
        // rows have no such side, so Sales, an income category, is found for both.
        const char *kind;
        const char *id; // nullptr: none
    } cases[] = {
        { "taxi", "expense", "taxi" },    { "出租车", "expense", "taxi" },
        { "Taxi", "income", nullptr }, // the income namesake is archived
        { "Sales", "expense", nullptr },  { "sales", "income", "sales" },
        { "Sales", "transfer", "sales" }, { "Sales", "opening", "sales" },
        { "Fees", "income", nullptr }, // two income categories share the name
    };
    for (const Case &c : cases) {
        const auto found = LedgerImportCSV::uniqueCategory(QString::fromUtf8(c.cell),
                                                           QString::fromLatin1(c.kind), s);
        // A missing match is compared as an empty id, so a failed lookup is reported as a mismatch
        // and the empty optional is never read.
        if (c.id)
            EXPECT_EQ(found ? found->id : QString(), QString::fromLatin1(c.id)) << c.cell;
        else
            EXPECT_EQ(found, std::nullopt) << c.cell << " " << c.kind;
    }
}

TEST(LedgerImportReaderTest, TransferPurposeFollowsSpecialAndOwnedAccounts)
{
    const LedgerSnapshot s = importCompany();
    // The indexes rely on the order in which importCompany() lists its accounts: cash, bank,
    // staff, then the archived one.
    const Account &cash = s.accounts[0];
    const Account &bank = s.accounts[1];
    const Account &staff = s.accounts[2];
    Account owned = importAccount("owned", "Owned", { "CNY" });
    // An owner is enough to make this account a target of funding, although its purpose is not set
    // as it is for staff.
    owned.ownerMemberID = "m2";
    EXPECT_EQ(LedgerImportCSV::transferPurpose(cash, staff), QStringLiteral("funding"));
    EXPECT_EQ(LedgerImportCSV::transferPurpose(bank, owned), QStringLiteral("funding"));
    // Money from staff counts as a return only when it goes to the account named by
    // returnAccountID, here cash; the same transfer to bank has no purpose.
    EXPECT_EQ(LedgerImportCSV::transferPurpose(staff, cash), QStringLiteral("return"));
    EXPECT_EQ(LedgerImportCSV::transferPurpose(staff, bank), std::nullopt);
    EXPECT_EQ(LedgerImportCSV::transferPurpose(cash, bank), std::nullopt);
}

} // namespace
