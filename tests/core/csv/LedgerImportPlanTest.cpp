/*
 * Pins what a CSV import file turns into: a LedgerImportPlan holding issues, each with a record
 * number and a key, and the inputs built from valid rows. planOf puts the header before the given
 * rows and plans them against importCompany(), whose accounts, categories and grants the cells are
 * matched to. A problem with the file as a whole gives one issue and no input; otherwise a row
 * that isn't blank yields one issue or one input. The header counts as record 1, so data starts at
 * 2.
 */
#include "csv/LedgerImportPlan.h"
#include "LedgerImportSamples.h"
#include "RefusedImportFile.h"
#include "csv/LedgerImportCSV.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace LedgerImportSamples;

namespace {

using Issues = QList<LedgerImportIssue>;
using K = LedgerImportIssue::Key;

LedgerImportPlan planOf(const QStringList &lines, const LedgerSnapshot &s = importCompany())
{
    return LedgerImportCSV::plan(importFile(lines), s);
}

// A lone quote gives csv, not header, so the text is split into cells before the header is
// compared. The line of spaces and commas has three cells, yet counts as blank instead of failing
// the column check. A file without data is reported on record 2, where its first row would be.
TEST(LedgerImportPlanTest, FileLevelProblemsGiveOneIssueAndNoInput)
{
    const QByteArray header = importFile({});
    const RefusedFile cases[] = {
        { "not UTF-8", header + "2024-03-01,\xff\xfe,Cash\r\n", { 1, K::encoding } },
        // A character cut short by the end of the file, of two, three and four bytes.
        { "ends inside a character", header + kTaxiRow + "\r\n\xC3", { 1, K::encoding } },
        { "ends inside a Chinese character", header + kTaxiRow + "\xE4\xB8", { 1, K::encoding } },
        { "ends inside an emoji", header + kTaxiRow + "\xF0\x9F\x98", { 1, K::encoding } },
        { "empty", QByteArray(), { 1, K::header } },
        { "open quote", "\"", { 1, K::csv } },
        { "wrong header", "Date,Type\r\n" + QByteArray(kTaxiRow), { 1, K::header } },
        { "blank first line", "\r\n" + header, { 1, K::header } },
        { "header only", header, { 2, K::empty } },
        { "header and blank lines", header + "\r\n , ,\r\n\r\n", { 2, K::empty } },
        { "byte order mark", "\xEF\xBB\xBF" + header, { 2, K::empty } },
    };
    for (const RefusedFile &c : cases)
        expectRefused(c);
}

TEST(LedgerImportPlanTest, OneByteOrderMarkBeforeTheHeaderIsDropped)
{
    // The product's own template, as a spreadsheet saves it back with a data row.
    const QByteArray quoted = LedgerImportCSV::templateText().toUtf8();
    const QByteArray unquoted = importFile({});
    const QByteArray row = QByteArray(kTaxiRow) + "\r\n";
    // The mark has to go before the cells are split: left in place, it would stand in front of the
    // first heading's opening quote, and that cell would no longer begin with a quote.
    const QByteArray mark = "\xEF\xBB\xBF";
    struct Case
    {
        const char *name;
        QByteArray data;
        Issues issues;
    } cases[] = {
        { "quoted template with a mark", mark + quoted + row, {} },
        { "unquoted header with a mark", mark + unquoted + row, {} },
        { "quoted template", quoted + row, {} },
        { "unquoted header", unquoted + row, {} },
        // Only the first mark is the file's; a second one is text before the first quote.
        { "quoted template with two marks", mark + mark + quoted + row, { { 1, K::header } } },
    };
    for (const Case &c : cases) {
        const LedgerImportPlan p = LedgerImportCSV::plan(c.data, importCompany());
        EXPECT_EQ(p.issues, c.issues) << c.name;
        EXPECT_EQ(p.inputs.size(), c.issues.isEmpty() ? 1 : 0) << c.name;
    }
}

// All cases form one file, so a row's day can affect the rows after it. 2023-12-31 follows two
// rows dated 2024-03-01 and still gives beforeStart, although date order is tested earlier: rows
// with the wrong number of cells don't set the reference date. The rows after it share one day,
// which keeps dateOrder out of the results.
TEST(LedgerImportPlanTest, EachRowGetsTheFirstFailingCheckInOrder)
{
    LedgerSnapshot s = importCompany();
    s.financialSettings = FinancialSettings{};
    s.financialSettings->bookkeepingStartDate = "2024-01-01";
    // A member who may record everything on cash and bank but only view the staff wallet.
    for (AccountGrant &grant : *s.currentMember.accountGrants) {
        // Viewing is enough to find the wallet by name but not to record on it, so it gives
        // permission both as source and as target, not an unknown account.
        if (grant.accountID == u"staff")
            grant.actions = { "view" };
    }
    // Rows need ten cells; the first two cases have five and eleven. 1.234 is refused because CNY
    // amounts are kept in hundredths, and "cash" is the same account as "Cash" because names match
    // in either case. Bank to Bank in CNY fails though Bank holds CNY: an exchange needs two
    // different currencies.
    struct Case
    {
        const char *row;
        std::optional<K> issue; // none: valid
    } cases[] = {
        { "2024-03-01,expense,Cash,CNY,1", K::columns },
        { "2024-03-01,expense,Cash,CNY,1,,,,,,", K::columns },
        { "2024-3-1,expense,Cash,CNY,1,,,,,", K::date },
        { "2023-12-31,expense,Cash,CNY,1,,,,,", K::beforeStart },
        { "2024-03-01,refund,Cash,CNY,1,,,,,", K::type },
        { "2024-03-01,expense,Nowhere,CNY,1,,,,,", K::account },
        { "2024-03-01,expense,Cash,USD,1,,,,,", K::currency },
        { "2024-03-01,expense,Cash,CNY,0,,,,,", K::amount },
        { "2024-03-01,expense,Cash,CNY,-5,,,,,", K::amount },
        { "2024-03-01,expense,Cash,CNY,1.234,,,,,", K::amount },
        { "2024-03-01,expense,Cash,CNY,abc,,,,,", K::amount },
        { "2024-03-01,expense,Cash,CNY,1,Sales,,,,", K::category },
        { "2024-03-01,expense,Staff wallet,CNY,1,,,,,", K::permission },
        { "2024-03-01,transfer,Cash,CNY,1,,,Nowhere,,", K::targetAccount },
        { "2024-03-01,transfer,Cash,CNY,1,,,cash,,", K::sameAccount },
        { "2024-03-01,transfer,Cash,CNY,1,,,Staff wallet,,", K::permission },
        { "2024-03-01,transfer,Bank,USD,1,,,Cash,,", K::targetCurrency },
        { "2024-03-01,exchange,Bank,CNY,1,,,Bank,CNY,1", K::targetCurrency },
        { "2024-03-01,exchange,Bank,USD,1,,,Cash,USD,1", K::targetCurrency },
        { "2024-03-01,exchange,Bank,CNY,1,,,Bank,USD,0", K::targetAmount },
        // Cells the kind does not read never matter.
        { "2024-03-01,income,Cash,CNY,1,,,Nowhere,XXX,-1", std::nullopt },
        { "2024-03-01,exchange,Bank,CNY,1,,,Bank,usd,0.5", std::nullopt },
        { "2024-03-01,transfer,Bank,CNY,1,,,Cash,EUR,zzz", std::nullopt },
    };
    QStringList rows;
    for (const Case &c : cases)
        rows.append(QString::fromUtf8(c.row));
    const LedgerImportPlan p = planOf(rows, s);
    Issues expected;
    int valid = 0;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        if (cases[i].issue)
            expected.append({ i + 2, *cases[i].issue });
        else
            ++valid;
    }
    EXPECT_EQ(p.issues, expected);
    EXPECT_EQ(p.inputs.size(), valid);
    EXPECT_FALSE(p.isValid()); // valid rows of a file with issues are never sent
}

TEST(LedgerImportPlanTest, RowsMustNotGoBackBeforeTheReferenceDate)
{
    LedgerSnapshot s = importCompany();
    s.financialSettings = FinancialSettings{};
    s.financialSettings->bookkeepingStartDate = "2024-01-01";
    const LedgerImportPlan p = planOf(
        {
            "2024-03-02,expense,Cash,CNY,1,,,,,",
            "2024-03-01,expense,Cash,CNY,1,,,,,", // before the reference: reported
            "2024-03-05,expense,Cash,CNY,1,,,,,", // still compared with 03-02: fine
            "2024-03-04,expense,Cash,CNY,1,,,,,", // compared with 03-05
            "bad,expense,Cash,CNY,1,,,,,", // a bad date leaves the reference alone
            "2024-03-05,refund,Cash,CNY,1,,,,,", // a later failure still moves it
        },
        s);
    // The reference is 03-02, then 03-05 from record 4 on. Record 5 falls behind it; record 7 has
    // the same day, which is in order, so its kind is what gets reported.
    EXPECT_EQ(p.issues,
              (Issues{ { 3, K::dateOrder }, { 5, K::dateOrder }, { 6, K::date }, { 7, K::type } }));

    // A row before the start date is reported and still becomes the reference.
    s.financialSettings->bookkeepingStartDate = "2024-01-06";
    const LedgerImportPlan early
        = planOf({ "2024-01-05,expense,Cash,CNY,1,,,,,", "2024-01-04,expense,Cash,CNY,1,,,,,",
                   "2024-01-07,expense,Cash,CNY,1,,,,," },
                 s);
    // 2024-01-04 breaks both rules and gives dateOrder, so order is tested before the start date.
    EXPECT_EQ(early.issues, (Issues{ { 2, K::beforeStart }, { 3, K::dateOrder } }));
    EXPECT_EQ(early.inputs.size(), 1);
}

TEST(LedgerImportPlanTest, LineNumbersCountRecordsNotPhysicalLines)
{
    const LedgerImportPlan p = planOf({
        "2024-03-01,expense,Cash,CNY,1,,\"two\r\nlines\",,,",
        "",
        "2024-03-01,expense,Nowhere,CNY,1,,,,,",
    });
    EXPECT_EQ(p.issues, (Issues{ { 4, K::account } }));
    ASSERT_EQ(p.inputs.size(), 1);
    EXPECT_EQ(p.inputs[0].note, QStringLiteral("two\r\nlines"));
    EXPECT_EQ(p.inputLines, QList<int>{ 2 });
}

TEST(LedgerImportPlanTest, BuildsTheInputOfEachKind)
{
    // The rows also vary the spelling: padded, in another case, in Chinese, or as "internal
    // transfer". The income amount is quoted because its comma would otherwise split the cell.
    const LedgerImportPlan p = planOf({
        "2024-03-01, Income ,cash,cny,\"1,234.50\",sales, Shop ,,,",
        "2024-03-01,支出,Cash,CNY,8,出租车,,,,",
        "2024-03-02,internal transfer,Cash,CNY,5,,,Staff wallet,,",
        "2024-03-02,transfer,Staff wallet,CNY,2,,,Cash,,",
        "2024-03-03,exchange,Bank,USD,10,,,Bank,CNY,70.25",
        "2024-03-04,opening,Bank,USD,3,Sales,,,,",
    });
    ASSERT_EQ(p.issues, Issues{});
    ASSERT_EQ(p.inputs.size(), 6);
    EXPECT_TRUE(p.isValid());
    EXPECT_EQ(p.inputLines, (QList<int>{ 2, 3, 4, 5, 6, 7 }));

    const TransactionInput &income = p.inputs[0];
    EXPECT_EQ(income.kind, QStringLiteral("income"));
    EXPECT_EQ(income.date, QStringLiteral("2024-03-01"));
    EXPECT_EQ(income.note, QStringLiteral("Shop"));
    EXPECT_EQ(income.categoryID, QStringLiteral("sales"));
    // Income and opening rows fill only the target account, expenses only the source. The file has
    // one main account column, and the kind decides which side it becomes.
    EXPECT_EQ(income.sourceAccountID, std::nullopt);
    EXPECT_EQ(income.targetAccountID, QStringLiteral("cash"));
    EXPECT_EQ(income.currency, QStringLiteral("CNY"));
    EXPECT_EQ(income.amountMinor, 123450); // comma groups, point decimals
    EXPECT_EQ(income.targetCurrency, std::nullopt);
    EXPECT_TRUE(income.attachmentIDs.isEmpty());

    const TransactionInput &expense = p.inputs[1];
    EXPECT_EQ(expense.kind, QStringLiteral("expense"));
    EXPECT_EQ(expense.categoryID, QStringLiteral("taxi"));
    EXPECT_EQ(expense.sourceAccountID, QStringLiteral("cash"));
    EXPECT_EQ(expense.targetAccountID, std::nullopt);

    EXPECT_EQ(p.inputs[2].sourceAccountID, QStringLiteral("cash"));
    EXPECT_EQ(p.inputs[2].targetAccountID, QStringLiteral("staff"));
    // The purpose follows from the direction: cash into the staff wallet is funding, the wallet
    // back to cash is return. No cell of the file states it.
    EXPECT_EQ(p.inputs[2].transferPurpose, QStringLiteral("funding"));
    EXPECT_EQ(p.inputs[3].transferPurpose, QStringLiteral("return"));
    EXPECT_EQ(p.inputs[3].targetCurrency, std::nullopt);

    const TransactionInput &exchange = p.inputs[4];
    EXPECT_EQ(exchange.sourceAccountID, QStringLiteral("bank"));
    EXPECT_EQ(exchange.targetAccountID, QStringLiteral("bank")); // within one account
    EXPECT_EQ(exchange.currency, QStringLiteral("USD"));
    EXPECT_EQ(exchange.amountMinor, 1000);
    EXPECT_EQ(exchange.targetCurrency, QStringLiteral("CNY"));
    EXPECT_EQ(exchange.targetAmountMinor, 7025);
    EXPECT_EQ(exchange.transferPurpose, std::nullopt);

    const TransactionInput &opening = p.inputs[5];
    EXPECT_EQ(opening.targetAccountID, QStringLiteral("bank"));
    EXPECT_EQ(opening.sourceAccountID, std::nullopt);
    EXPECT_EQ(opening.categoryID, QStringLiteral("sales")); // opening rows match income names
    for (const TransactionInput &input : p.inputs) {
        EXPECT_EQ(input.originalTransactionID, std::nullopt);
        EXPECT_EQ(input.externalReference, std::nullopt);
    }
}

TEST(LedgerImportPlanTest, KeysMatchTheKnownVectorsAndStayStable)
{
    // Two equal rows are two records, so the second must get its own key. The company counts too,
    // as the c2 plan shows. The literal values catch any change to how keys are derived, which
    // would give new keys to a file planned earlier.
    const QStringList twice{ kTaxiRow, kTaxiRow };
    const LedgerImportPlan p = planOf(twice);
    ASSERT_EQ(p.inputs.size(), 2);
    EXPECT_EQ(p.inputs[0].idempotencyKey, QStringLiteral("bc29f61f-9ac2-5cd1-a291-92a626322a87"));
    EXPECT_EQ(p.inputs[1].idempotencyKey, QStringLiteral("cfafc13d-8217-5669-9a7b-2b9b7b168bba"));
    EXPECT_EQ(planOf(twice, importCompany("c2")).inputs[0].idempotencyKey,
              QStringLiteral("61cd9cde-8af9-5c5f-bfa3-05f65e105980"));

    // Spacing around cells does not change a key; another spelling of the same value does.
    const LedgerImportPlan spaced = planOf({ " 2024-03-01 , expense,Cash , CNY,12.50,,Taxi ,,," });
    EXPECT_EQ(spaced.inputs[0].idempotencyKey, p.inputs[0].idempotencyKey);
    // 12.5 and Expense mean the same as 12.50 and expense, so the key is taken from the trimmed
    // cell text, not from the parsed values.
    const LedgerImportPlan respelled = planOf({ "2024-03-01,Expense,Cash,CNY,12.5,,Taxi,,," });
    EXPECT_NE(respelled.inputs[0].idempotencyKey, p.inputs[0].idempotencyKey);

    // Planning again gives the same keys in the same order.
    const LedgerImportPlan again = planOf(twice);
    EXPECT_EQ(again.inputs, p.inputs);

    // A legacy file with the same ten cells gives the same keys, whatever its import numbers.
    QString legacy = LedgerImportCSV::csv(LedgerImportCSV::legacyHeaders()) + "\r\n";
    // Legacy rows carry an import number in front of the ten cells. A-1 and B-2 leave no trace in
    // the inputs, so the same data gives equal keys under either header.
    legacy += QStringLiteral("A-1,") + kTaxiRow + "\r\nB-2," + kTaxiRow + "\r\n";
    const LedgerImportPlan old = LedgerImportCSV::plan(legacy.toUtf8(), importCompany());
    ASSERT_EQ(old.issues, Issues{});
    EXPECT_EQ(old.inputs, p.inputs);
    // In a legacy file a ten-cell row is short.
    const LedgerImportPlan shortRow = LedgerImportCSV::plan(
        (LedgerImportCSV::csv(LedgerImportCSV::legacyHeaders()) + "\r\n" + kTaxiRow).toUtf8(),
        importCompany());
    EXPECT_EQ(shortRow.issues, (Issues{ { 2, K::columns } }));

    // The fixed 5 is the UUID version and the 8, 9, a or b marks the variant, so keys must be
    // well-formed version 5 UUIDs whatever text goes in, control characters and Chinese included.
    const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (const char *identity : { "", "x", "\x1e\x1f", "long row identity with 中文" }) {
        const QString key
            = LedgerImportCSV::deterministicUUID(QStringLiteral("c1"), QString::fromUtf8(identity));
        EXPECT_TRUE(form.match(key).hasMatch()) << key.toStdString();
    }
}

TEST(LedgerImportPlanTest, AMemberWithoutGrantsMayRecordNothing)
{
    LedgerSnapshot s = importCompany();
    // The accounts are still found, so the issue is permission and not account: seeing an account
    // as owner doesn't include the right to record on it.
    s.currentMember.accountGrants = std::nullopt; // the owner still sees every account
    const LedgerImportPlan p = planOf({ kTaxiRow, "2024-03-01,income,Bank,USD,1,,,,," }, s);
    EXPECT_EQ(p.issues, (Issues{ { 2, K::permission }, { 3, K::permission } }));
}

} // namespace
