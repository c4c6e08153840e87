/*
 * Exercises the two steps of an export: prepare turns a snapshot and a request into files, and
 * confirm compares those files with a newer snapshot before they are let through. The tests
 * prepare from one book, edit a copy of it, and expect confirm either to return quietly or to
 * throw an APIError. What counts as a change depends on the report kind: income and category
 * reports cover the scope's currency, while the fund distribution covers each currency held.
 */
#include "reports/ReportExportPreparation.h"
#include "reports/ReportExport.h"
#include "reports/ReportsPageModel.h"
#include "service/APIError.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace FinanceTesting;

namespace {

// Two accounts, one also holding dollars, with June 2025 income in both currencies.
LedgerSnapshot preparationBook()
{
    // The tests edit this book by position: transactions 0, 1 and 2 are "in", "usd" and "out", and
    // account 1 is "bank". Reordering the lists changes what those edits do.
    LedgerSnapshot book
        = ownerBook({ cashAccount("cash", { "CNY", "USD" }), cashAccount("bank") },
                    { entry("in", "income", "2025-06-02", "cash", 500),
                      SnapshotBuilders::record("usd", "income", "2025-06-03",
                                               { SnapshotBuilders::leg("cash", "USD", 70) }),
                      entry("out", "expense", "2025-06-04", "bank", -200) });
    book.financialSettings = FinancialSettings{};
    book.financialSettings->bookkeepingStartDate = QStringLiteral("2024-01-01");
    return book;
}

FinancialReportScope preparationScope()
{
    // The period is the whole of June but the moment is noon on the 15th, so records the tests add
    // must be dated by then to count.
    return { periodOf(LedgerPeriodKind::month, "2025-06-15"),
             {},
             std::nullopt,
             "CNY",
             noonOf("2025-06-15") };
}

// The side selects income or expense for a category report. The locale is fixed to English, which
// the error text compared further down depends on.
ReportExportPreparation::Request requestOf(FinancialReportKind kind, const char *side)
{
    return { preparationScope(), kind, FinancialComparisonBasis::previousPeriod,
             QString::fromLatin1(side), QStringLiteral("en-US") };
}

} // namespace

TEST(ReportExportPreparationTest, OneFilePerCurrencyForTheFundDistributionElseOne)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = preparationBook();
    const FinancialReportScope scope = preparationScope();
    const QList<PreparedReportExport> cash = ReportExportPreparation::prepare(
        book, requestOf(FinancialReportKind::incomeExpense, "expense"));
    ASSERT_EQ(cash.size(), 1);
    // The name and content are compared with what the page's naming function and the renderer give
    // for the same scope, so preparing must add nothing of its own.
    EXPECT_EQ(cash[0].filename,
              ReportsPage::exportFileName(FinancialReportKind::incomeExpense, scope));
    EXPECT_EQ(cash[0].content,
              ReportExport::render(
                  book, FinancialReportData(book, scope, FinancialComparisonBasis::previousPeriod),
                  FinancialReportKind::incomeExpense, "expense", "en-US"));

    const QList<PreparedReportExport> funds = ReportExportPreparation::prepare(
        book, requestOf(FinancialReportKind::fundMovements, "income"));
    // The scope names CNY, but "cash" also holds USD, so two files come out, each with its
    // currency in the name.
    ASSERT_EQ(funds.size(), 2);
    EXPECT_TRUE(funds[0].filename.contains(QStringLiteral("CNY")));
    EXPECT_TRUE(funds[1].filename.contains(QStringLiteral("USD")));
}

TEST(ReportExportPreparationTest, AnUnknownCategorySideIsAChangedScope)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    // The exception is caught by hand, because EXPECT_THROW would check the type but not the error
    // code.
    try {
        (void)ReportExportPreparation::prepare(preparationBook(),
                                               requestOf(FinancialReportKind::category, "neither"));
        FAIL() << "no error";
    } catch (const APIError &error) {
        EXPECT_EQ(error.code(), ReportExportCode::kScopeChanged);
    }
}

// The file carries what the page shows, drawn from one snapshot; the books the export's check has
// just read must give the very same report, else the export is refused with the "changed" text.
TEST(ReportExportPreparationTest, BooksChangedSinceThePageWasDrawnAreRefusedAsChanged)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot shown = preparationBook();
    // An edit to the books and whether confirm must refuse after it.
    struct Case
    {
        const char *name;
        std::function<void(LedgerSnapshot &)> change;
        bool changed;
    };
    // The last two edits touch EUR and USD only. Both kinds run below report in CNY, so their
    // files stay the same and confirm must accept.
    const Case cases[] = {
        { "unchanged", [](LedgerSnapshot &) {}, false },
        { "an income in the exported currency",
          [](LedgerSnapshot &s) {
              s.transactions.append(entry("late", "income", "2025-06-10", "cash", 900));
          },
          true },
        { "an amount edited",
          [](LedgerSnapshot &s) { s.transactions[0].legs[0].amountMinor = 501; }, true },
        { "an account renamed", [](LedgerSnapshot &s) { s.accounts[1].name = "Bank 2"; }, true },
        { "a record of the period removed", [](LedgerSnapshot &s) { s.transactions.removeAt(2); },
          true },
        { "a new currency in the fund distribution only",
          [](LedgerSnapshot &s) { s.accounts[1].currencies.append("EUR"); }, false },
        { "a record in another currency only",
          [](LedgerSnapshot &s) {
              s.transactions.append(SnapshotBuilders::record(
                  "usd2", "income", "2025-06-11", { SnapshotBuilders::leg("cash", "USD", 30) }));
          },
          false },
    };
    for (const FinancialReportKind kind :
         { FinancialReportKind::incomeExpense, FinancialReportKind::category }) {
        // Income is requested, yet removing "out", an expense, must still be refused under both
        // kinds. For a category report, confirm thus looks beyond the requested side.
        const ReportExportPreparation::Request request = requestOf(kind, "income");
        const QList<PreparedReportExport> prepared
            = ReportExportPreparation::prepare(shown, request);
        ASSERT_EQ(prepared.size(), 1);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // A new copy for each case keeps one edit from carrying over into the next.
            LedgerSnapshot fresh = shown;
            c.change(fresh);
            try {
                ReportExportPreparation::confirm(prepared, fresh, request);
                // Reached only when confirm returned without throwing, so a case marked as changed
                // fails here.
                EXPECT_FALSE(c.changed) << "not refused";
            } catch (const APIError &error) {
                EXPECT_TRUE(c.changed) << "refused";
                EXPECT_EQ(ReportExportCopy::error(error, "en-US"),
                          "Report data or account scope changed. Review the updated report, then "
                          "export again.");
            }
        }
    }
}

// The fund distribution writes one report per currency: a currency more or less in the books
// just read changes the file as much as a changed figure does.
TEST(ReportExportPreparationTest, TheFundDistributionIsConfirmedCurrencyByCurrency)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot shown = preparationBook();
    const ReportExportPreparation::Request request
        = requestOf(FinancialReportKind::fundMovements, "income");
    const QList<PreparedReportExport> prepared = ReportExportPreparation::prepare(shown, request);
    ASSERT_EQ(prepared.size(), 2);
    // The unchanged book must pass first; otherwise the refusals below would prove nothing.
    EXPECT_NO_THROW(ReportExportPreparation::confirm(prepared, shown, request));

    LedgerSnapshot dollars = shown;
    // Raises the dollar income from 70 to 71, which only the second of the two files shows.
    dollars.transactions[1].legs[0].amountMinor = 71;
    LedgerSnapshot euros = shown;
    // No record uses EUR, but holding it calls for a third report where two were prepared.
    euros.accounts[1].currencies.append("EUR");
    for (const LedgerSnapshot *fresh : { &dollars, &euros }) {
        try {
            ReportExportPreparation::confirm(prepared, *fresh, request);
            // Unlike FAIL, this does not leave the test, so the euro case still runs after a
            // failure with dollars.
            ADD_FAILURE() << "not refused";
        } catch (const APIError &error) {
            EXPECT_EQ(error.code(), ReportExportCode::kChanged);
        }
    }
}
