#include "reports/ReportExportPreparation.h"
#include "reports/ReportExport.h"
#include "reports/ReportsPageModel.h"
#include "service/APIError.h"
#include "support/FinanceTesting.h"

#include <gtest/gtest.h>

using namespace FinanceTesting;

namespace {

// Two accounts, one also holding dollars, with June 2025 income in both currencies.
LedgerSnapshot preparationBook()
{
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
    return { periodOf(LedgerPeriodKind::month, "2025-06-15"),
             {},
             std::nullopt,
             "CNY",
             noonOf("2025-06-15") };
}

} // namespace

TEST(ReportExportPreparationTest, OneFilePerCurrencyForTheFundDistributionElseOne)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    const LedgerSnapshot book = preparationBook();
    const FinancialReportScope scope = preparationScope();
    const QList<PreparedReportExport> cash = ReportExportPreparation::prepare(
        book, scope, FinancialReportKind::incomeExpense, FinancialComparisonBasis::previousPeriod,
        "expense", "en-US");
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(cash[0].filename,
              ReportsPage::exportFileName(FinancialReportKind::incomeExpense, scope));
    EXPECT_EQ(cash[0].content,
              ReportExport::render(
                  book, FinancialReportData(book, scope, FinancialComparisonBasis::previousPeriod),
                  FinancialReportKind::incomeExpense, "expense", "en-US"));

    const QList<PreparedReportExport> funds = ReportExportPreparation::prepare(
        book, scope, FinancialReportKind::fundMovements, FinancialComparisonBasis::previousPeriod,
        "income", "en-US");
    ASSERT_EQ(funds.size(), 2);
    EXPECT_TRUE(funds[0].filename.contains(QStringLiteral("CNY")));
    EXPECT_TRUE(funds[1].filename.contains(QStringLiteral("USD")));
}

TEST(ReportExportPreparationTest, AnUnknownCategorySideIsAChangedScope)
{
    const LedgerClock::Override clock(today("2025-06-15"));
    try {
        (void)ReportExportPreparation::prepare(
            preparationBook(), preparationScope(), FinancialReportKind::category,
            FinancialComparisonBasis::previousPeriod, "neither", "en-US");
        FAIL() << "no error";
    } catch (const APIError &error) {
        EXPECT_EQ(error.code(), ReportExportCode::kScopeChanged);
    }
}
