/*
 * Checks the rules behind the reports page without creating a widget: which accounts and
 * currencies a browse state covers, how account switches and groups change that state, and what
 * captions, export names, reconciliation and layout sizes follow from it. The scope and caption
 * tests share one small book and a month-long browse state, both built by the helpers below, and
 * pass them straight to the ReportsPage functions. Where a test needs a report, the browse state
 * first becomes a scope and the scope a FinancialReportData. Tests whose answers hang on dates
 * hold a LedgerClock override for 17 March 2025, so the expected ranges stay put.
 */
#include "reports/ReportsPageModel.h"
#include "period/LedgerDatePresentation.h"
#include "support/FinanceTesting.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace FinanceTesting;

namespace {

// Operating accounts "cny" (CNY) and "idr" (IDR), the employee account "emp" (IDR) and "mix"
// (CNY and IDR), all visible to the owner.
LedgerSnapshot reportsPageBook()
{
    Account cny = cashAccount("cny", { "CNY" });
    cny.name = QStringLiteral("Cash");
    Account idr = cashAccount("idr", { "IDR" });
    idr.name = QStringLiteral("Bank");
    Account emp = employeeAccount("emp", { "IDR" });
    emp.name = QStringLiteral("Float");
    Account mix = cashAccount("mix", { "CNY", "IDR" });
    mix.name = QStringLiteral("Till");
    // The order of the accounts matters: the account sheet test removes "emp" by its index, 2, so
    // a new account belongs at the end of the list.
    LedgerSnapshot book = ownerBook({ cny, idr, emp, mix }, {});
    // The second member is there for the restricted case, which makes "m2" the current member of
    // the same book.
    book.members.append(SnapshotBuilders::member("m2", "employee"));
    return book;
}

// Any day of the month serves as the anchor, since the period starts on the first: "2025-03-17"
// gives the scope key's 2025-03-01. The account id stays empty and the selection unset, which the
// tests read as all visible accounts.
ReportBrowseState reportsPageBrowsing(const char *anchor, const char *now, const char *currency)
{
    ReportBrowseState browsing;
    browsing.period = periodOf(LedgerPeriodKind::month, anchor);
    browsing.now = noonOf(now);
    browsing.currency = QString::fromLatin1(currency);
    return browsing;
}

// The date range as the interface writes it in English.
QString reportsPageRange(const char *first, const char *last)
{
    return LedgerDatePresentation::range(QString::fromLatin1(first), QString::fromLatin1(last),
                                         QStringLiteral("en-US"));
}

// Being a set, the result compares equal whatever order the ids are listed in, so a case does not
// depend on the order in which accounts are switched.
QSet<QString> reportsPageIDs(std::initializer_list<const char *> ids)
{
    QSet<QString> set;
    for (const char *id : ids)
        set.insert(QString::fromLatin1(id));
    return set;
}

} // namespace

// Asks three questions of one browse state. Name and currencies still answer for a scope that is
// not valid, so that the page has something to show; validity also needs every chosen account to
// be visible and the chosen currency to be one they hold.
TEST(ReportsPageModelTest, ScopeNameValidityAndCurrencies)
{
    const LedgerClock::Override clock(today("2025-03-17"));
    const std::optional<LedgerSnapshot> book = reportsPageBook();
    const QString en = QStringLiteral("en-US");
    struct Case
    {
        const char *name;
        const char *accountID;
        // Unset and empty differ: unset leaves the choice to the account id, or to all visible
        // accounts if that is empty too, while an empty set means that no account is chosen.
        std::optional<QSet<QString>> selected;
        const char *currency;
        const char *expectedName;
        QStringList expectedCurrencies;
        bool expectedValid;
    };
    // A lost id still counts in the name but brings no currency: "cny", "idr" and "gone" read as 3
    // selected accounts with CNY and IDR on offer, yet the scope is invalid. A set of one takes
    // that account's own name instead of a count.
    const Case cases[] = {
        { "all", "", std::nullopt, "IDR", "All visible accounts", { "CNY", "IDR" }, true },
        { "one account", "idr", std::nullopt, "IDR", "Bank", { "IDR" }, true },
        { "lost account", "gone", std::nullopt, "IDR", "Account no longer accessible", {}, false },
        { "one selected", "", reportsPageIDs({ "cny" }), "CNY", "Cash", { "CNY" }, true },
        { "one selected, lost",
          "",
          reportsPageIDs({ "gone" }),
          "CNY",
          "Account no longer accessible",
          {},
          false },
        { "empty selection", "", QSet<QString>{}, "", "No accounts selected", {}, false },
        { "three selected",
          "",
          reportsPageIDs({ "cny", "idr", "mix" }),
          "IDR",
          "Selected accounts \u00B7 3",
          { "CNY", "IDR" },
          true },
        { "three selected, one lost",
          "",
          reportsPageIDs({ "cny", "idr", "gone" }),
          "IDR",
          "Selected accounts \u00B7 3",
          { "CNY", "IDR" },
          false },
        { "currency nobody holds",
          "",
          std::nullopt,
          "USD",
          "All visible accounts",
          { "CNY", "IDR" },
          false },
        { "empty currency", "", std::nullopt, "", "All visible accounts", { "CNY", "IDR" }, false },
        { "selection beats account id",
          "cny",
          reportsPageIDs({ "idr" }),
          "IDR",
          "Bank",
          { "IDR" },
          true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportBrowseState browsing = reportsPageBrowsing("2025-03-17", "2025-03-17", c.currency);
        browsing.accountID = QString::fromLatin1(c.accountID);
        browsing.selectedAccountIDs = c.selected;
        // The expected names hold a middle dot outside ASCII, so they are decoded as UTF-8; the
        // ids above are plain ASCII and can go through fromLatin1.
        EXPECT_EQ(ReportsPage::accountName(book, browsing, en), QString::fromUtf8(c.expectedName));
        EXPECT_EQ(ReportsPage::currencies(book, browsing), c.expectedCurrencies);
        EXPECT_EQ(ReportsPage::validScope(book, browsing), c.expectedValid);
    }
}

// A book full of accounts must look as empty to a member without the company view as no snapshot
// at all, so both go through the same three expectations.
TEST(ReportsPageModelTest, RestrictedMemberOrNoSnapshotSeesNothing)
{
    const LedgerClock::Override clock(today("2025-03-17"));
    LedgerSnapshot restricted = reportsPageBook();
    restricted.currentMember = SnapshotBuilders::member("m2", "employee");
    restricted.currentMember.permissions = QList<QString>{};
    // Guards the premise: if an empty permission list still allowed the company view, the
    // expectations below would be testing another case.
    ASSERT_FALSE(restricted.currentMember.canViewCompany());
    const ReportBrowseState browsing = reportsPageBrowsing("2025-03-17", "2025-03-17", "IDR");
    for (const std::optional<LedgerSnapshot> &snapshot :
         { std::optional<LedgerSnapshot>(restricted), std::optional<LedgerSnapshot>() }) {
        EXPECT_TRUE(ReportsPage::visibleAccounts(snapshot).isEmpty());
        EXPECT_TRUE(ReportsPage::currencies(snapshot, browsing).isEmpty());
        EXPECT_FALSE(ReportsPage::validScope(snapshot, browsing));
    }
}

// Traces the key part by part: period kind, first day of the period, currency, account id, then
// the selection. Two states that cover different accounts or dates must not share a key.
TEST(ReportsPageModelTest, ScopeKeyChangesWithEveryScopeField)
{
    const LedgerClock::Override clock(today("2025-03-17"));
    ReportBrowseState browsing = reportsPageBrowsing("2025-03-17", "2025-03-17", "IDR");
    EXPECT_EQ(ReportsPage::scopeKey(browsing), QStringLiteral("month:2025-03-01:IDR::all"));
    // The ids go in as acc-7, acc-1 and come out sorted and joined by a bar. A QSet has no fixed
    // order, so without sorting the same selection could give different keys.
    browsing.selectedAccountIDs = reportsPageIDs({ "acc-7", "acc-1" });
    EXPECT_EQ(ReportsPage::scopeKey(browsing), QStringLiteral("month:2025-03-01:IDR::acc-1|acc-7"));
    // An empty selection leaves the last part blank where an unset one writes "all", which keeps
    // "no accounts" and "all accounts" apart.
    browsing.selectedAccountIDs = QSet<QString>{};
    EXPECT_EQ(ReportsPage::scopeKey(browsing), QStringLiteral("month:2025-03-01:IDR::"));
    browsing.selectedAccountIDs.reset();
    browsing.accountID = QStringLiteral("acc-1");
    // 5 March 2025 is a Wednesday, and the key carries the Monday of its week, 3 March. With the
    // selection unset again, the account id fills the fourth part and "all" returns to the last.
    browsing.period = periodOf(LedgerPeriodKind::week, "2025-03-05");
    EXPECT_EQ(ReportsPage::scopeKey(browsing), QStringLiteral("week:2025-03-03:IDR:acc-1:all"));
    // The moment, the kind of report and the basis are not part of the scope.
    const QString before = ReportsPage::scopeKey(browsing);
    browsing.now = noonOf("2025-03-06");
    browsing.kind = FinancialReportKind::category;
    browsing.comparisonBasis = FinancialComparisonBasis::previousYear;
    EXPECT_EQ(ReportsPage::scopeKey(browsing), before);
}

// Each action rewrites the selection and then the currency: a currency the remaining accounts
// still hold is kept, otherwise the first one on offer takes its place, or an empty string if
// there is none.
TEST(ReportsPageModelTest, AccountSheetActionsKeepTheCurrencyOnOffer)
{
    const LedgerClock::Override clock(today("2025-03-17"));
    const std::optional<LedgerSnapshot> book = reportsPageBook();
    struct Case
    {
        const char *name;
        // Runs on a fresh browse state for each case. It may first set up a selection of its own,
        // and it holds the expectation on setAccount's result where the case is about that result.
        std::function<void(ReportBrowseState &)> act;
        const char *startCurrency;
        std::optional<QSet<QString>> expectedSelection;
        const char *expectedCurrency;
    };
    const Case cases[] = {
        { "turning off one of all keeps the others and the currency",
          [&](ReportBrowseState &b) { ReportsPage::setAccount(book, b, "idr", false); }, "IDR",
          reportsPageIDs({ "cny", "emp", "mix" }), "IDR" },
        { "only IDR left while CNY was chosen",
          [&](ReportBrowseState &b) {
              // Once "cny" is off only "idr" is left, which holds no CNY, so the currency has to
              // move to IDR.
              b.selectedAccountIDs = reportsPageIDs({ "idr", "cny" });
              ReportsPage::setAccount(book, b, "cny", false);
          },
          "CNY", reportsPageIDs({ "idr" }), "IDR" },
        { "last switch off empties the currency",
          [&](ReportBrowseState &b) {
              // The result is an empty set and not an unset selection; unset would turn all
              // accounts back on at the moment the last one is switched off.
              b.selectedAccountIDs = reportsPageIDs({ "idr" });
              ReportsPage::setAccount(book, b, "idr", false);
          },
          "IDR", QSet<QString>{}, "" },
        { "a lost id drops out at the next change",
          [&](ReportBrowseState &b) {
              // The new selection is kept to visible accounts, so "gone" disappears although the
              // switch that was touched belongs to "emp".
              b.selectedAccountIDs = reportsPageIDs({ "idr", "gone" });
              ReportsPage::setAccount(book, b, "emp", true);
          },
          "IDR", reportsPageIDs({ "idr", "emp" }), "IDR" },
        { "one account id becomes a selection of both",
          [&](ReportBrowseState &b) {
              // The single account id counts as the starting selection, so adding "mix" gives
              // both. The id itself is cleared, as the check on accountID after each action shows.
              b.accountID = QStringLiteral("cny");
              ReportsPage::setAccount(book, b, "mix", true);
          },
          "CNY", reportsPageIDs({ "cny", "mix" }), "CNY" },
        // A switch that outlived its account, as the list was when it was drawn.
        { "turning on an account no longer visible changes nothing",
          [&](ReportBrowseState &b) {
              b.selectedAccountIDs = reportsPageIDs({ "idr" });
              EXPECT_FALSE(ReportsPage::setAccount(book, b, "gone", true));
          },
          "IDR", reportsPageIDs({ "idr" }), "IDR" },
        { "turning off an account no longer visible keeps all visible",
          [&](ReportBrowseState &b) {
              // The refusal must come before the unset selection is spelled out as a list of ids;
              // otherwise a switch without effect would freeze "all visible" into a fixed set.
              EXPECT_FALSE(ReportsPage::setAccount(book, b, "gone", false));
          },
          "IDR", std::nullopt, "IDR" },
        { "without the snapshot no switch selects",
          [&](ReportBrowseState &b) {
              EXPECT_FALSE(ReportsPage::setAccount(std::nullopt, b, "idr", true));
          },
          "IDR", std::nullopt, "IDR" },
        { "a visible account's switch writes",
          [&](ReportBrowseState &b) {
              // Starting from an unset selection, all four accounts are written out and "mix" is
              // taken away, which leaves three. CNY survives because "cny" still holds it.
              EXPECT_TRUE(ReportsPage::setAccount(book, b, "mix", false));
          },
          "CNY", reportsPageIDs({ "cny", "emp", "idr" }), "CNY" },
        { "operating accounts",
          [&](ReportBrowseState &b) {
              // "mix" belongs here with the two cash accounts; only "emp" is left out.
              ReportsPage::chooseGroup(book, b, ReportsPage::AccountGroup::operating);
          },
          "IDR", reportsPageIDs({ "cny", "idr", "mix" }), "IDR" },
        { "employee accounts leave only IDR",
          [&](ReportBrowseState &b) {
              ReportsPage::chooseGroup(book, b, ReportsPage::AccountGroup::employee);
          },
          "CNY", reportsPageIDs({ "emp" }), "IDR" },
        { "all visible again",
          [&](ReportBrowseState &b) {
              // Choosing all visible accounts unsets the selection instead of listing the ids. The
              // empty currency is filled with CNY, the first of the two on offer.
              b.selectedAccountIDs = QSet<QString>{};
              ReportsPage::chooseGroup(book, b, ReportsPage::AccountGroup::allVisible);
          },
          "", std::nullopt, "CNY" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportBrowseState browsing
            = reportsPageBrowsing("2025-03-17", "2025-03-17", c.startCurrency);
        c.act(browsing);
        // Holds after every case: once an action has run, the scope is described by the selection
        // alone, as a leftover account id would be a second answer to the same question.
        EXPECT_TRUE(browsing.accountID.isEmpty());
        EXPECT_EQ(browsing.selectedAccountIDs, c.expectedSelection);
        EXPECT_EQ(browsing.currency, QString::fromLatin1(c.expectedCurrency));
    }

    // Employee accounts of a company without any: an empty selection.
    LedgerSnapshot none = reportsPageBook();
    // Index 2 is "emp", the only employee account in the book, so the employee group below finds
    // nobody.
    none.accounts.removeAt(2);
    ReportBrowseState browsing = reportsPageBrowsing("2025-03-17", "2025-03-17", "IDR");
    ReportsPage::chooseGroup(none, browsing, ReportsPage::AccountGroup::employee);
    // A group without members must not fall back to an unset selection, which would show all the
    // accounts under the name of the employee group.
    EXPECT_EQ(browsing.selectedAccountIDs, QSet<QString>{});
    EXPECT_TRUE(browsing.currency.isEmpty());

    // Switches follow the browse scope.
    browsing.selectedAccountIDs.reset();
    // With the selection unset, the single id decides: only its own switch reads as on.
    browsing.accountID = QStringLiteral("cny");
    EXPECT_TRUE(ReportsPage::accountInScope(browsing, "cny"));
    EXPECT_FALSE(ReportsPage::accountInScope(browsing, "idr"));
}

// The caption is a list of lines in a fixed order: the scope line, "Not yet occurred" for a future
// period, the comparison period, and the hint about weeks. Lines that do not apply are left out,
// not left blank.
TEST(ReportsPageModelTest, CaptionLines)
{
    const LedgerClock::Override clock(today("2025-03-17"));
    const LedgerSnapshot book = reportsPageBook();
    const QString en = QStringLiteral("en-US");
    struct Case
    {
        const char *name;
        LedgerPeriodKind kind;
        const char *anchor;
        FinancialReportKind reportKind;
        FinancialComparisonBasis basis;
        QStringList expected;
    };
    const QString dot = QStringLiteral(" \u00B7 ");
    const QString head = QStringLiteral("Current analysis") + dot;
    // Ends each comparison line here, because this book's history does not reach back far enough.
    // The next test sets an early bookkeeping start and expects the sentence to be gone.
    const QString noHistory = dot + "Comparison history is incomplete; changes are unavailable.";
    // The running month is cut at today, 17 March, and compared with the same stretch of February,
    // the 1st to the 17th. A future month keeps its full length, while the March it is compared
    // with still ends today. For the week of 10 March 2025, 52 weeks are 364 days and lead to 11
    // March 2024, also a Monday; the same date a year earlier would be a Sunday.
    const Case cases[] = {
        { "current month, cash analysis",
          LedgerPeriodKind::month,
          "2025-03-17",
          FinancialReportKind::incomeExpense,
          FinancialComparisonBasis::previousPeriod,
          { head + reportsPageRange("2025-03-01", "2025-03-17") + dot + "All visible accounts" + dot
                + "IDR",
            "Comparison period " + reportsPageRange("2025-02-01", "2025-02-17") + noHistory } },
        { "future month",
          LedgerPeriodKind::month,
          "2025-04-10",
          FinancialReportKind::incomeExpense,
          FinancialComparisonBasis::previousPeriod,
          { head + reportsPageRange("2025-04-01", "2025-04-30") + dot + "All visible accounts" + dot
                + "IDR",
            "Not yet occurred",
            "Comparison period " + reportsPageRange("2025-03-01", "2025-03-17") + noHistory } },
        { "fund distribution has no comparison",
          LedgerPeriodKind::month,
          "2025-03-17",
          FinancialReportKind::fundMovements,
          FinancialComparisonBasis::previousYear,
          { head + reportsPageRange("2025-03-01", "2025-03-17") + dot + "All visible accounts" + dot
            + "Balance matrix includes all original currencies" } },
        { "week, year over year",
          LedgerPeriodKind::week,
          "2025-03-12",
          FinancialReportKind::category,
          FinancialComparisonBasis::previousYear,
          { head + reportsPageRange("2025-03-10", "2025-03-16") + dot + "All visible accounts" + dot
                + "IDR",
            "Comparison period " + reportsPageRange("2024-03-11", "2024-03-17") + noHistory,
            "Weekly year-over-year comparisons use 52 weeks earlier to align weekdays." } },
        { "week, previous period: no hint",
          LedgerPeriodKind::week,
          "2025-03-12",
          FinancialReportKind::category,
          FinancialComparisonBasis::previousPeriod,
          { head + reportsPageRange("2025-03-10", "2025-03-16") + dot + "All visible accounts" + dot
                + "IDR",
            "Comparison period " + reportsPageRange("2025-03-03", "2025-03-09") + noHistory } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportBrowseState browsing = reportsPageBrowsing("2025-03-17", "2025-03-17", "IDR");
        browsing.period = periodOf(c.kind, c.anchor);
        browsing.kind = c.reportKind;
        browsing.comparisonBasis = c.basis;
        const FinancialReportData report(book, ReportsPage::scope(browsing), c.basis);
        EXPECT_EQ(ReportsPage::scopeCaption(report, browsing,
                                            ReportsPage::accountName(book, browsing, en), en),
                  c.expected);
    }
}

TEST(ReportsPageModelTest, CaptionSaysNothingOfMissingHistoryOnceTheBooksReachBack)
{
    const LedgerClock::Override clock(today("2025-03-17"));
    LedgerSnapshot book = reportsPageBook();
    book.financialSettings = FinancialSettings{};
    // The comparison starts on 1 February 2025, well after this date, so the books cover it in
    // full and the note has no reason to appear.
    book.financialSettings->bookkeepingStartDate = QStringLiteral("2024-01-01");
    ReportBrowseState browsing = reportsPageBrowsing("2025-03-17", "2025-03-17", "IDR");
    browsing.kind = FinancialReportKind::incomeExpense;
    const FinancialReportData report(book, ReportsPage::scope(browsing), browsing.comparisonBasis);
    const QStringList lines = ReportsPage::scopeCaption(report, browsing, "Cash", "en-US");
    // Must stop the test when the count is off, since the next line reads the second entry.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], "Comparison period " + reportsPageRange("2025-02-01", "2025-02-17"));
}

// Two kinds of condition are kept apart: a missing right hides the button, while an invalid scope,
// a busy store, a running export or a future period leaves it shown but disabled.
TEST(ReportsPageModelTest, ExportButtonState)
{
    const LedgerClock::Override clock(today("2025-03-17"));
    const LedgerSnapshot book = reportsPageBook();
    ReportBrowseState current = reportsPageBrowsing("2025-03-17", "2025-03-17", "IDR");
    // Only the anchor differs from the current state: April seen from 17 March has not begun,
    // which is what makes this period a future one.
    ReportBrowseState future = reportsPageBrowsing("2025-04-02", "2025-03-17", "IDR");
    const FinancialReportData now(book, ReportsPage::scope(current), current.comparisonBasis);
    const FinancialReportData later(book, ReportsPage::scope(future), future.comparisonBasis);
    struct Case
    {
        const char *name;
        bool view, exportRight, valid, busy, exporting, futurePeriod;
        bool shown, enabled;
    };
    const Case cases[] = {
        { "all clear", true, true, true, false, false, false, true, true },
        { "no export right", true, false, true, false, false, false, false, false },
        { "no company view", false, true, true, false, false, false, false, false },
        { "invalid scope", true, true, false, false, false, false, true, false },
        { "store busy", true, true, true, true, false, false, true, false },
        { "export running", true, true, true, false, true, false, true, false },
        { "future period", true, true, true, false, false, true, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The choice between the two reports carries the future period in; the function takes no
        // flag for it and reads it from the report.
        const auto state = ReportsPage::exportButton(c.view, c.exportRight, c.valid, c.busy,
                                                     c.exporting, c.futurePeriod ? later : now,
                                                     FinancialReportKind::incomeExpense);
        EXPECT_EQ(state.shown, c.shown);
        EXPECT_EQ(state.enabled, c.enabled);
        // The browse state's scope answers alike, without a report computed for it.
        const auto fromScope
            = ReportsPage::exportButton(c.view, c.exportRight, c.valid, c.busy, c.exporting,
                                        ReportsPage::scope(c.futurePeriod ? future : current),
                                        FinancialReportKind::incomeExpense);
        EXPECT_EQ(fromScope.shown, c.shown);
        EXPECT_EQ(fromScope.enabled, c.enabled);
    }
    // The label follows the kind of report: fund movements cover all currencies and get the plural
    // key, the other kind tried here exports the one chosen currency.
    EXPECT_EQ(ReportsPage::exportButton(true, true, true, false, false, now,
                                        FinancialReportKind::fundMovements)
                  .labelKey,
              QStringLiteral("exportCurrencies"));
    EXPECT_EQ(ReportsPage::exportButton(true, true, true, false, false, now,
                                        FinancialReportKind::category)
                  .labelKey,
              QStringLiteral("exportCurrency"));
}

// File names carry the first day of the period, not the anchor: 17 March gives 2025-03-01, and the
// week of 5 March gives 2025-03-03. The combined file spans currencies, so its name has none.
TEST(ReportsPageModelTest, ExportFileNamesAndCombinedText)
{
    const LedgerClock::Override clock(today("2025-03-17"));
    FinancialReportScope scope{
        periodOf(LedgerPeriodKind::month, "2025-03-17"), {}, {}, "IDR", noonOf("2025-03-17")
    };
    EXPECT_EQ(ReportsPage::exportFileName(FinancialReportKind::incomeExpense, scope),
              QStringLiteral("Brinvale-incomeExpense-IDR-2025-03-01.csv"));
    EXPECT_EQ(ReportsPage::combinedExportFileName(scope),
              QStringLiteral("Brinvale-fundMovements-2025-03-01.csv"));
    scope.period = periodOf(LedgerPeriodKind::week, "2025-03-05");
    scope.currency = QStringLiteral("CNY");
    EXPECT_EQ(ReportsPage::exportFileName(FinancialReportKind::category, scope),
              QStringLiteral("Brinvale-category-CNY-2025-03-03.csv"));
    // A currency code from the service cannot lead the name into another folder.
    scope.currency = QStringLiteral("../X/Y\u00E9 1");
    // Dots, slashes, the accented letter and the space are dropped and only "XY1" remains, so the
    // code adds neither a path nor a character outside ASCII to the name.
    EXPECT_EQ(ReportsPage::exportFileName(FinancialReportKind::category, scope),
              QStringLiteral("Brinvale-category-XY1-2025-03-03.csv"));

    // Each export text starts with this mark and a header row. Joined, the first text stays whole,
    // and later ones lose everything up to and including their first line break, so mark and
    // header occur once. A text without a line break has no header to cut and is kept whole.
    const QString bom = QStringLiteral("\uFEFF");
    EXPECT_EQ(ReportsPage::combinedExportText(
                  { bom + "h1,h2\r\na,1\r\n", bom + "h1,h2\r\nb,2\r\n", "no header break" }),
              bom + "h1,h2\r\na,1\r\nb,2\r\nno header break");
    EXPECT_EQ(ReportsPage::combinedExportText({}), QString());
}

// The opening balance, the net and the bridge items together must equal the closing balance to the
// last unit: 100000 + 25000 + 5000 = 130000. An unknown amount anywhere means the sum cannot be
// confirmed, so the answer is false and not a guess from the rest.
TEST(ReportsPageModelTest, BridgeReconciliation)
{
    const LedgerClock::Override clock(today("2025-03-17"));
    const LedgerSnapshot book = reportsPageBook();
    const ReportBrowseState browsing = reportsPageBrowsing("2025-03-17", "2025-03-17", "IDR");
    FinancialReportData report(book, ReportsPage::scope(browsing), browsing.comparisonBasis);
    const FinanceBridgeItem opening{ QStringLiteral("opening"), 5000, {} };
    struct Case
    {
        const char *name;
        std::optional<qint64> openingBalance, net, closing;
        QList<FinanceBridgeItem> bridge;
        bool expected;
    };
    // In the overflow case the largest qint64 plus 1 would wrap round to the smallest, exactly the
    // closing balance given, so a plain addition could seem to reconcile. The sum has to notice
    // the overflow and answer false.
    const Case cases[] = {
        { "adds up", 100000, 25000, 130000, { opening }, true },
        { "a cent short", 100000, 25000, 129999, { opening }, false },
        { "no bridge items", 100000, 25000, 125000, {}, true },
        { "surplus unknown", 100000, std::nullopt, 130000, { opening }, false },
        { "bridge amount unknown",
          100000,
          25000,
          130000,
          { FinanceBridgeItem{ QStringLiteral("opening"), std::nullopt, {} } },
          false },
        { "closing unknown", 100000, 25000, std::nullopt, { opening }, false },
        { "overflow",
          std::numeric_limits<qint64>::max(),
          1,
          std::numeric_limits<qint64>::min(),
          {},
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the totals and the bridge are overwritten for each case, so one computed report
        // serves them all.
        report.totals.openingBalance = c.openingBalance;
        report.totals.net = c.net;
        report.totals.closingBalance = c.closing;
        report.bridge = c.bridge;
        EXPECT_EQ(ReportsPage::bridgeReconciles(report), c.expected);
    }
}

TEST(ReportsPageModelTest, LayoutFiguresOfMatrixChartAndTable)
{
    struct ColumnCase
    {
        qsizetype currencies;
        double expected;
    };
    // At a width of 800 the figures fit (568 - 24 × currencies) / currencies with a floor of 160:
    // two give 520 / 2 = 260, while four would give 118 and are held at 160. No currencies count
    // as one column without the 24.
    for (const ColumnCase c :
         { ColumnCase{ 0, 568 }, ColumnCase{ 1, 544 }, ColumnCase{ 2, 260 },
           ColumnCase{ 3, 496.0 / 3 }, ColumnCase{ 4, 160 }, ColumnCase{ 9, 160 } }) {
        EXPECT_DOUBLE_EQ(ReportsPage::matrixColumnWidth(800, c.currencies), c.expected)
            << c.currencies;
    }
    // A width that is not a number must still give a usable column, so the floor applies here too.
    EXPECT_DOUBLE_EQ(ReportsPage::matrixColumnWidth(std::nan(""), 2), 160);

    struct TickCase
    {
        qsizetype count;
        double width;
        QList<qsizetype> expected;
    };
    // The step between labels depends on the width, with the change at exactly 500: 31 points go
    // by 7 below it and by 4 from there on. The last point is added when the step misses it, as 30
    // after 28, but not twice, as with 7 points, where the step already lands on 6.
    const TickCase ticks[] = {
        { 31, 320, { 0, 7, 14, 21, 28, 30 } },
        { 31, 600, { 0, 4, 8, 12, 16, 20, 24, 28, 30 } },
        { 12, 600, { 0, 2, 4, 6, 8, 10, 11 } },
        { 7, 320, { 0, 2, 4, 6 } },
        { 31, 499.5, { 0, 7, 14, 21, 28, 30 } },
        { 31, 500, { 0, 4, 8, 12, 16, 20, 24, 28, 30 } },
        { 1, 320, { 0 } },
        { 0, 320, {} },
    };
    for (const TickCase &c : ticks)
        EXPECT_EQ(ReportsPage::trendTickIndexes(c.count, c.width), c.expected) << c.count;
    // The page's trend chart labels about four amounts; the summary's preview about three.
    EXPECT_EQ(ReportsPage::trendMetrics().valueMarks, 4);
    EXPECT_EQ(TrendChartMetrics::preview().valueMarks, 3);

    // The plot is 60 narrower than the chart: 260 shared by 31 points, of which a bar takes 28
    // percent, about 2.35. The result is held between 2 and 10: a single point would get 72.8 and
    // is cut to 10, and a chart of 40 has no room left and gets 2. No points must not divide by
    // zero.
    EXPECT_DOUBLE_EQ(ReportsPage::trendBarWidth(320, 31), (260.0 / 31) * 0.28);
    EXPECT_DOUBLE_EQ(ReportsPage::trendBarWidth(320, 1), 10);
    EXPECT_DOUBLE_EQ(ReportsPage::trendBarWidth(40, 7), 2);
    EXPECT_DOUBLE_EQ(ReportsPage::trendBarWidth(320, 0), 10);

    // 3 × 100 + 90 + 85 = 475: wide only above it.
    EXPECT_FALSE(ReportsPage::periodTableWide(100, 90, 475, false));
    EXPECT_TRUE(ReportsPage::periodTableWide(100, 90, 475.5, false));
    // The last argument overrules the width: even 2000, far above the limit of 475, stays narrow.
    EXPECT_FALSE(ReportsPage::periodTableWide(100, 90, 2000, true));
}

TEST(ReportsPageModelTest, CategorySubtitle)
{
    FinancialCategoryRow row;
    row.count = 3;
    row.sharePercent = 42;
    EXPECT_EQ(ReportsPage::categorySubtitle(row, "en-US"),
              QStringLiteral("Records 3 \u00B7 Share 42%"));
    row.count = 2;
    // An unknown share is written as a dash, so that it cannot be taken for a share of 0 percent.
    row.sharePercent.reset();
    EXPECT_EQ(ReportsPage::categorySubtitle(row, "en-US"),
              QStringLiteral("Records 2 \u00B7 Share \u2014"));
}
