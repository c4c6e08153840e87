#include "ReportsFlowFixture.h"

#include "reports/ReportCashSource.h"
#include "reports/ReportExport.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>

namespace {

// A save dialog that always answers with one path and remembers what it was offered.
struct ReportsChosenFile
{
    QString path;
    QString proposed;
    int asked = 0;

    CSVFileExporter::Chooser chooser()
    {
        return [this](QWidget *, const QString &, const QString &name) -> std::optional<QString> {
            ++asked;
            proposed = name;
            return path;
        };
    }
};

QByteArray reportsFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

TEST_F(ReportsFlowTest, ReactionsCloseWhatTheChangeInvalidates)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const Account account = firstAccount(*store->snapshot());
    const QString currency = account.currencies.value(0);
    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::incomeExpense));
    page.resize(1000, 800);
    page.show();

    struct Case
    {
        const char *name;
        std::function<void(ReportBrowseState &)> change;
        bool keepsRecords;
    };
    const Case cases[] = {
        { "kind", [](ReportBrowseState &b) { b.kind = FinancialReportKind::category; }, true },
        { "basis",
          [](ReportBrowseState &b) { b.comparisonBasis = FinancialComparisonBasis::previousYear; },
          true },
        { "category side", [](ReportBrowseState &b) { b.categoryKind = QStringLiteral("income"); },
          true },
        { "period", [](ReportBrowseState &b) { b.period = b.period.stepped(-1); }, false },
        { "account selection", [](ReportBrowseState &b) { b.selectedAccountIDs = QSet<QString>{}; },
          false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        page.open(QStringLiteral("Income"), {}, std::nullopt, LedgerFlowDirection::inflow);
        ASSERT_TRUE(page.drilldown()) << "the scope must allow records";
        const QUuid before = page.exportGeneration();
        ReportBrowseState browsing = page.browsing();
        c.change(browsing);
        page.setBrowsing(browsing);
        EXPECT_NE(page.exportGeneration(), before);
        EXPECT_EQ(page.drilldown().has_value(), c.keepsRecords);
        page.setBrowsing(browsingIn(currency, FinancialReportKind::incomeExpense));
    }

    // A refresh that changes the account list closes the records; one that does not keeps them.
    page.open(QStringLiteral("Income"), {}, std::nullopt, LedgerFlowDirection::inflow);
    ASSERT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
    EXPECT_TRUE(page.drilldown());
    renameBehindTheStore(*store, account.id);
    ASSERT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
    EXPECT_FALSE(page.drilldown());
}

TEST_F(ReportsFlowTest, ExportWritesExactlyTheReportOnScreen)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const Account account = firstAccount(*store->snapshot());
    const QString currency = account.currencies.value(0);
    QTemporaryDir folder;
    ReportsChosenFile chosen{ folder.filePath(QStringLiteral("cash.csv")), {}, 0 };
    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::incomeExpense));
    page.setExportChooser(chosen.chooser());
    page.resize(1000, 800);
    page.show();
    ASSERT_NE(page.exportButton(), nullptr);
    ASSERT_TRUE(page.exportButton()->isEnabled());

    page.exportButton()->click();
    ASSERT_TRUE(waitUntil([&] { return chosen.asked == 1 && !page.isExporting(); }));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    const ReportBrowseState &browsing = page.browsing();
    EXPECT_EQ(chosen.proposed,
              QStringLiteral("Brinvale-incomeExpense-%1-%2.csv")
                  .arg(currency, browsing.period.startID()));
    const FinancialReportData report(*store->snapshot(), ReportsPage::scope(browsing),
                                     browsing.comparisonBasis);
    EXPECT_EQ(reportsFileBytes(chosen.path),
              ReportExport::render(*store->snapshot(), report, FinancialReportKind::incomeExpense,
                                   browsing.categoryKind, store->locale())
                  .toUtf8());
    EXPECT_EQ(pythonReadBack(chosen.path), QString());
    EXPECT_FALSE(page.exportPresented());
    EXPECT_TRUE(page.document().content.isEmpty());
}

TEST_F(ReportsFlowTest, FundDistributionOfSeveralCurrenciesHasOneHeader)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    QTemporaryDir folder;
    ReportsChosenFile chosen{ folder.filePath(QStringLiteral("funds.csv")), {}, 0 };
    const QString currency = store->snapshot()->accounts.first().currencies.first();
    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::fundMovements));
    page.setExportChooser(chosen.chooser());
    page.show();
    ASSERT_NE(page.exportButton(), nullptr);
    EXPECT_EQ(page.exportButton()->text(), QStringLiteral("Export currencies"));

    page.exportButton()->click();
    ASSERT_TRUE(waitUntil([&] { return chosen.asked == 1 && !page.isExporting(); }));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    const ReportAccountMatrix matrix(*store->snapshot(), ReportsPage::scope(page.browsing()));
    ASSERT_GE(matrix.currencies.size(), 2);
    EXPECT_EQ(chosen.proposed,
              QStringLiteral("Brinvale-fundMovements-") + page.browsing().period.startID()
                  + QStringLiteral(".csv"));
    const QByteArray bytes = reportsFileBytes(chosen.path);
    EXPECT_EQ(bytes.count("report_kind"), 1);
    EXPECT_EQ(bytes.count("\xEF\xBB\xBF"), 1);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    for (const QString &code : matrix.currencies) {
        EXPECT_TRUE(bytes.contains(",\"" + code.toUtf8() + "\",")
                    || bytes.contains("," + code.toUtf8() + ","))
            << code.toStdString();
    }
    EXPECT_EQ(pythonReadBack(chosen.path), QString());
}

TEST_F(ReportsFlowTest, ExportOvertakenOrChangedEndsAsItShould)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const LedgerSnapshot &snapshot = *store->snapshot();
    const Account account = firstAccount(snapshot);
    ASSERT_FALSE(account.id.isEmpty());
    const QString currency = account.currencies.first();
    QTemporaryDir folder;
    ReportsChosenFile chosen{ folder.filePath(QStringLiteral("x.csv")), {}, 0 };
    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::incomeExpense));
    page.setExportChooser(chosen.chooser());
    page.show();

    // The currency changes while the check waits for the service: no dialog, no message.
    const QStringList offered = ReportsPage::currencies(store->snapshot(), page.browsing());
    ASSERT_GE(offered.size(), 2);
    service().armFault("GET", QStringLiteral("v1/snapshot"), QStringLiteral("delay"), 600);
    page.exportButton()->click();
    ASSERT_TRUE(page.isExporting());
    ReportBrowseState other = page.browsing();
    other.currency = offered.last() == currency ? offered.first() : offered.last();
    page.setBrowsing(other);
    ASSERT_TRUE(waitUntil([&] { return !page.isExporting(); }));
    EXPECT_EQ(chosen.asked, 0);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    ASSERT_NE(page.exportButton(), nullptr);
    EXPECT_TRUE(page.exportButton()->isEnabled());

    // An exported account changes before the check re-reads the company: the check brings the
    // new account list, and the export ends with the "changed" message instead of vanishing
    // with the list it brought.
    page.setBrowsing(browsingIn(currency, FinancialReportKind::incomeExpense));
    renameBehindTheStore(*store, account.id);
    page.exportButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !page.isExporting(); }));
    EXPECT_EQ(chosen.asked, 0);
    EXPECT_EQ(store->errorMessage(),
              QStringLiteral("Report data or account scope changed. Review the updated report, "
                             "then export again."));
}
