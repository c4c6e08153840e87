/*
 * Checks the rules that turn a month's figures into balance titles, notices, summary tiles,
 * pending records, footer and owner lines. Tests that need a book follow one path: fundsRulesBook
 * builds it, fundsRulesData computes a month from it, and the rule under test reads that data,
 * sometimes together with totals. The clock override and kFundsRulesNow name the same day and have
 * to move together, because the running, past and future cases depend on it. The remaining tests
 * hand plain values to the wording, layout and classification helpers.
 */
#include "dashboard/CurrencyFundsCopy.h"
#include "dashboard/CurrencyFundsRules.h"
#include "finance/EmployeeFundingData.h"
#include "shared/FinanceCopy.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;
using namespace CurrencyFundsRules;

namespace {

const QDateTime kFundsRulesNow = noonOf("2025-06-15");

// Builds a CNY book with the cash account "a" and the employee account "e". Passing std::nullopt
// as start leaves the books without a start date, while leaving the argument out gives 1 January
// 2025. Members m1 and m2 are there so that owner labels can find a name.
LedgerSnapshot fundsRulesBook(QList<LedgerTransaction> records,
                              std::optional<QString> start = QStringLiteral("2025-01-01"))
{
    LedgerSnapshot book = ownerBook({ cashAccount("a"), employeeAccount("e") }, std::move(records));
    FinancialSettings settings;
    settings.bookkeepingStartDate = std::move(start);
    book.financialSettings = settings;
    book.members
        = { SnapshotBuilders::member("m1", "owner"), SnapshotBuilders::member("m2", "member") };
    return book;
}

// Any day of a month selects that whole month. Passing "e" narrows the figures to the employee
// account; the default names no account.
FinanceOverviewData fundsRulesData(const LedgerSnapshot &book, const char *day,
                                   const QString &accountID = QString())
{
    return FinanceOverviewData(book, periodOf(LedgerPeriodKind::month, day), accountID, "CNY",
                               kFundsRulesNow, true, std::nullopt);
}

} // namespace

TEST(CurrencyFundsRulesTest, BalanceTitleAndNoticeFollowThePeriodAndTheBooks)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    struct Case
    {
        const char *name;
        const char *day;
        std::optional<QString> start;
        bool brokenHistory;
        const char *balanceKey;
        Notice notice;
    };
    // The title depends on the period alone: May has ended by 15 June and gets the closing
    // balance, while June and August get the recorded one. The notice also weighs the start date.
    // December 2024 lies wholly before 1 January, whereas a start on 5 June falls inside the month
    // and leaves it partly covered. A date that does not exist, 30 February, counts as no start
    // date.
    const Case cases[] = {
        { "running month", "2025-06-10", "2025-01-01", false, "recordedBalance", Notice::none },
        { "past month", "2025-05-10", "2025-01-01", false, "closingBalance", Notice::none },
        { "future month", "2025-08-10", "2025-01-01", false, "recordedBalance", Notice::future },
        { "no start date", "2025-06-10", std::nullopt, false, "recordedBalance",
          Notice::unconfirmedHistory },
        { "start date not a day", "2025-06-10", "2025-02-30", false, "recordedBalance",
          Notice::unconfirmedHistory },
        { "before the books", "2024-12-10", "2025-01-01", false, "closingBalance",
          Notice::beforeStart },
        { "books open mid-month", "2025-06-10", "2025-06-05", false, "recordedBalance",
          Notice::partialHistory },
        { "unknown figures", "2025-06-10", "2025-01-01", true, "recordedBalance", Notice::unknown },
    };
    for (const Case &c : cases) {
        QList<LedgerTransaction> records = { entry("i", "income", "2025-06-02", "a", 1000) };
        // The reversal points at a record, "missing", that the book does not hold, which is what
        // makes the figures unknown.
        if (c.brokenHistory)
            records.append(SnapshotBuilders::reversalOf(
                "r", "2025-06-03", "missing", { SnapshotBuilders::leg("a", "CNY", -10) }));
        const LedgerSnapshot book = fundsRulesBook(records, c.start);
        const FinanceOverviewData data = fundsRulesData(book, c.day);
        EXPECT_EQ(balanceTitleKey(data), c.balanceKey) << c.name;
        // The case name goes into the failure text, since all eight cases share these two checks.
        EXPECT_EQ(notice(book, data), c.notice) << c.name;
    }
    EXPECT_EQ(noticeText(Notice::unknown, "en-US"), CurrencyFundsCopy::text("unknown", "en-US"));
    EXPECT_EQ(noticeText(Notice::none, "en-US"), QString());
}

TEST(CurrencyFundsRulesTest, TotalsAreAbsentWithoutASnapshotOrBeforeTheBooks)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = fundsRulesBook({ entry("i", "income", "2025-06-02", "a", 1000),
                                                 entry("x", "expense", "2025-06-03", "a", -400) });
    const FinanceOverviewData june = fundsRulesData(book, "2025-06-10");
    // With no snapshot the totals are unavailable, even though the month's data is complete.
    EXPECT_EQ(totals(nullptr, june), FinancialReportTotals::unavailable);
    const FinancialReportTotals known = totals(&book, june);
    EXPECT_EQ(known.netReceipts, 1000);
    // The expense is entered as -400 but stated as 400, so net is 1000 - 400 = 600.
    EXPECT_EQ(known.expense, 400);
    EXPECT_EQ(known.net, 600);

    // The tiles come as money in, money out and net. The net tile lists the records of both
    // others, so opening it shows all that its 600 is made of.
    const QList<Figure> tiles = summaryTiles(june, known, "en-US");
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[0].flow, LedgerFlowDirection::inflow);
    EXPECT_EQ(tiles[0].ids, QSet<QString>{ "i" });
    EXPECT_EQ(tiles[1].ids, QSet<QString>{ "x" });
    EXPECT_EQ(tiles[2].ids, (QSet<QString>{ "i", "x" }));
    EXPECT_EQ(tiles[2].amount, 600);

    // The records are the same, but the books now open on 1 July. The June data still comes from
    // the earlier book, so the missing net shows that totals reads the start date from the
    // snapshot it is given.
    const LedgerSnapshot late = fundsRulesBook(book.transactions, "2025-07-01");
    EXPECT_FALSE(totals(&late, june).net);
}

TEST(CurrencyFundsRulesTest, EmployeeFiguresFollowTheAccountTotals)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    using SnapshotBuilders::leg;
    // Both transfers have a leg on each account. Seen from "e", the first brings in 5000 and the
    // second sends 1000 back, so direction is told by the sign of the leg on "e".
    LedgerTransaction funding = SnapshotBuilders::record(
        "f", "transfer", "2025-06-02", { leg("a", "CNY", -5000), leg("e", "CNY", 5000) });
    LedgerTransaction back = SnapshotBuilders::record(
        "b", "transfer", "2025-06-04", { leg("e", "CNY", -1000), leg("a", "CNY", 1000) });
    const QList<LedgerTransaction> records
        = { funding, back, entry("x", "expense", "2025-06-03", "e", -700),
            entry("r", "refund", "2025-06-05", "e", 200) };
    const LedgerSnapshot book = fundsRulesBook(records);
    const FinanceOverviewData data = fundsRulesData(book, "2025-06-10", "e");
    const FinancialReportTotals known = totals(&book, data);

    const QList<Figure> figures = employeeFigures(book, data, known, "e", "CNY", "en-US");
    ASSERT_EQ(figures.size(), 3);
    // The first two figures are compared with EmployeeFundingData built from the same inputs, so
    // this test checks that the values are passed on, not how they are computed.
    const EmployeeFundingData expected(book, data, "e", "CNY");
    EXPECT_EQ(figures[0].amount, expected.funding);
    EXPECT_EQ(figures[0].ids, expected.fundingIDs);
    EXPECT_EQ(figures[1].amount, expected.returned);
    EXPECT_EQ(figures[2].amount, data.operatingExpense);
    // Refund "r" stays out of the expense figure's records; it has a row of its own below.
    EXPECT_EQ(figures[2].ids, QSet<QString>{ "x" });
    EXPECT_EQ(figures[2].colorKind, "expense");

    // The refund row shows the refunds the account really took back.
    const std::optional<Figure> refund = legacyRefund(data, known, "en-US");
    // Stops the test here if there is no refund row, because the next lines dereference it.
    ASSERT_TRUE(refund);
    EXPECT_EQ(refund->ids, QSet<QString>{ "r" });
    EXPECT_EQ(refund->amount, data.operatingRefund);
    EXPECT_TRUE(refund->amount.has_value());
    EXPECT_EQ(refund->title, FinanceCopy::text("legacyRefund", "en-US"));

    // Figures that cannot be stated hide the tiles' amounts, but not their records.
    FinancialReportTotals unknown = known;
    // Only the copied totals lose their values, while the data keeps its own. The amounts must
    // therefore vanish because of the totals, not because the data lacks them.
    unknown.net.reset();
    unknown.expense.reset();
    for (const Figure &figure : employeeFigures(book, data, unknown, "e", "CNY", "en-US"))
        EXPECT_FALSE(figure.amount) << figure.title.toStdString();
    // The row itself has to remain, without an amount: the dereference relies on it.
    EXPECT_FALSE(legacyRefund(data, unknown, "en-US")->amount);

    // Without refunds, and with their sum known, there is no refund row.
    const LedgerSnapshot plain = fundsRulesBook({ funding, back });
    // This book holds just the two transfers, so the refund sum is a known zero and the optional
    // comes back empty.
    const FinanceOverviewData plainData = fundsRulesData(plain, "2025-06-10", "e");
    EXPECT_FALSE(legacyRefund(plainData, totals(&plain, plainData), "en-US"));
}

TEST(CurrencyFundsRulesTest, PendingRecordsAreThePeriodsUndocumentedOnesCountedOnce)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    // "p" has no category and "q" has one, so the two differ in what they still lack.
    const LedgerSnapshot book = fundsRulesBook(
        { entry("p", "expense", "2025-06-02", "a", -100),
          SnapshotBuilders::categorised(entry("q", "expense", "2025-06-03", "a", -100), "c1") });
    FinanceOverviewData data = fundsRulesData(book, "2025-06-10");
    // The sets are overwritten by hand to control the overlap. "p" is in both and must count once,
    // "q" lacks only a receipt, and "outside" is no record of the period, so it drops out: the
    // result is two ids.
    data.missingReceiptIDs = { "p", "q", "outside" };
    data.uncategorizedIDs = { "p" };
    EXPECT_EQ(pendingIDs(data), (QSet<QString>{ "p", "q" }));
    FinanceOverviewData unknown = data;
    // Without a known closing balance nothing is reported as pending, although the two sets are
    // still filled.
    unknown.closingBalance.reset();
    EXPECT_TRUE(pendingIDs(unknown).isEmpty());
    FinanceOverviewData documented = data;
    documented.missingReceiptIDs.clear();
    documented.uncategorizedIDs.clear();
    EXPECT_TRUE(pendingIDs(documented).isEmpty());

    const OverviewDrilldown request = pendingDrilldown(data, pendingIDs(data), "CNY", "en-US");
    EXPECT_EQ(request.title, "Missing documentation");
    EXPECT_EQ(request.accountID, QString());
    EXPECT_EQ(request.transactionIDs, (QSet<QString>{ "p", "q" }));
    // The id varies with the records listed: the same request with an empty set must not share it.
    EXPECT_NE(request.id, pendingDrilldown(data, {}, "CNY", "en-US").id);
}

TEST(CurrencyFundsRulesTest, FooterAndOwnerTexts)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = fundsRulesBook({});
    const FinanceOverviewData june = fundsRulesData(book, "2025-06-10");
    FinancialReportTotals known;
    // A net of 0 is still a known figure, so the line speaks of the period's activity; the
    // unavailable totals below switch it to the "Known visible activity" wording.
    known.net = 0;
    EXPECT_EQ(footerActivityLine(june, known, 1234, "en-US"),
              QString::fromUtf8("Period activity \u00B7 1,234 records"));
    EXPECT_EQ(footerActivityLine(june, FinancialReportTotals::unavailable, 6, "en-US"),
              QString::fromUtf8("Known visible activity \u00B7 6 records"));
    const FinanceOverviewData august = fundsRulesData(book, "2025-08-10");
    // A future month takes precedence over known totals and over the count, which is left out of
    // the text.
    EXPECT_EQ(footerActivityLine(august, known, 0, "en-US"), "Not yet occurred");

    Account employee = employeeAccount("e");
    employee.ownerMemberID = "m1"; // the operator wins over the owner
    const QString prefix = FinanceCopy::text("reserves", "en-US") + QString::fromUtf8(" \u00B7 ")
        + FinanceCopy::text("currentOwner", "en-US") + ": ";
    // m2 is the name expected although the owner is m1.
    EXPECT_EQ(employeeOwnerLabel(employee, book, "en-US"), prefix + "Name m2");
    // No member m7 exists in the book. The label shows a dash instead of falling back to owner m1,
    // so a set operator decides even when it cannot be found.
    employee.operatorMemberID = "m7";
    EXPECT_EQ(employeeOwnerLabel(employee, book, "en-US"), prefix + QString::fromUtf8("\u2014"));
    // With neither operator nor owner set, the dash appears again after the same prefix.
    employee.operatorMemberID.reset();
    employee.ownerMemberID.reset();
    EXPECT_EQ(employeeOwnerLabel(employee, book, "en-US"), prefix + QString::fromUtf8("\u2014"));
}

TEST(CurrencyFundsRulesTest, WordsPickTheColumnByLocalePrefix)
{
    struct Case
    {
        const char *locale;
        const char *text;
    };
    // The fr-FR case shows the fallback: a language without its own column gets the Chinese text.
    const Case cases[] = { { "en-US", "View ledger" },
                           { "id-ID", "Lihat buku kas" },
                           { "vi-VN", "Xem sổ" },
                           { "zh-CN", "查看账本" },
                           { "fr-FR", "查看账本" } };
    for (const Case &c : cases)
        EXPECT_EQ(CurrencyFundsCopy::text("allActivity", c.locale), QString::fromUtf8(c.text));
    // An unknown key comes back as it is, so a missing text shows up on screen by its key.
    EXPECT_EQ(CurrencyFundsCopy::text("nope", "en-US"), "nope");
}

TEST(CurrencyFundsRulesTest, AnAccountRowStacksOnlyWhenItsPartsDoNotFit)
{
    // Names 200, balance 90, chevron 8: 200 + 90 + 8 + three spacings of 12 = 334.
    struct Case
    {
        double names;
        double offered;
        bool stacks;
    } cases[] = {
        { 200, 572, false },
        { 200, 334, false },
        { 200, 333, true },
        { 600, 572, true }, // a long owner line under the name
    };
    // The limit is inclusive: 334 offered for 334 needed stays on one line, and 333 stacks. The
    // last case needs 600 + 90 + 8 + 36 = 734, far more than 572.
    for (const Case &c : cases)
        EXPECT_EQ(CurrencyFundsRules::accountRowStacks(c.names, 90, 8, c.offered), c.stacks)
            << c.names << " in " << c.offered;
}

TEST(CurrencyFundsRulesTest, HistoryNoticesAreCaptionsAndUnequalRangesAreNamed)
{
    const struct
    {
        Notice notice;
        bool caption;
    } notices[] = {
        { Notice::future, false },     { Notice::partialHistory, true },
        { Notice::beforeStart, true }, { Notice::unconfirmedHistory, true },
        { Notice::unknown, false },
    };
    // The three notices about where the books begin are captions; the future and unknown ones are
    // not. The enum value is printed as a number on failure.
    for (const auto &c : notices)
        EXPECT_EQ(noticeIsCaption(c.notice), c.caption) << int(c.notice);
    // Of these three alignments, only the full period compares ranges of equal length.
    EXPECT_TRUE(rangesUnequal(ComparisonAlignment::shortPreviousMonth));
    EXPECT_TRUE(rangesUnequal(ComparisonAlignment::leapDayMismatch));
    EXPECT_FALSE(rangesUnequal(ComparisonAlignment::fullPeriod));
}
