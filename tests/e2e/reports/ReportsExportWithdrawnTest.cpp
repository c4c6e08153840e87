// The report's export withdrawn while its save dialog is up, through the real dialog: whatever
// changes the report on screen, or takes the page off screen, closes the dialog unanswered, the
// page forgets the export and the name the member had typed is never written.
#include "ReportsFlowFixture.h"

#include "ui/RealChooser.h"

#include <QPushButton>

TEST_F(ReportsFlowTest, TheSaveDialogClosesUnansweredWhenTheReportChanges)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const Account account = firstAccount(*store->snapshot());
    const QString currency = account.currencies.value(0);
    const ReportBrowseState start = browsingIn(currency, FinancialReportKind::incomeExpense);
    QWidget window;
    window.resize(1100, 850);
    auto *page = new FinancialReportsView(*store, start, &window);
    page->resize(1000, 800);
    window.show();
    const QStringList offered = ReportsPage::currencies(store->snapshot(), start);
    ASSERT_GE(offered.size(), 2);
    const QString otherCurrency = offered.first() == currency ? offered.last() : offered.first();

    // Each change of the browse state, as a control of the page writes it.
    auto browse = [page](std::function<void(ReportBrowseState &)> change) {
        return [page, change] {
            ReportBrowseState browsing = page->browsing();
            change(browsing);
            page->setBrowsing(browsing);
        };
    };
    struct Case
    {
        const char *name;
        std::function<void()> withdraw;
    };
    const Case cases[] = {
        { "period", browse([](ReportBrowseState &b) { b.period = b.period.stepped(-1); }) },
        { "account", browse([&](ReportBrowseState &b) { b.accountID = account.id; }) },
        { "currency", browse([&](ReportBrowseState &b) { b.currency = otherCurrency; }) },
        { "report kind",
          browse([](ReportBrowseState &b) { b.kind = FinancialReportKind::category; }) },
        { "comparison basis", browse([](ReportBrowseState &b) {
              b.comparisonBasis = FinancialComparisonBasis::previousYear;
          }) },
        { "category kind",
          browse([](ReportBrowseState &b) { b.categoryKind = QStringLiteral("income"); }) },
        { "interface language",
          [&] {
              store->setAppLanguage(QStringLiteral("id-ID"));
          } },
        { "page hidden",
          [page] {
              page->hide();
          } },
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(waitUntil([&] {
            return page->exportButton() && page->exportButton()->isEnabled()
                && !page->isExporting();
        }));
        page->exportButton()->click();
        QPointer<QFileDialog> dialog = waitForChooser(QStringLiteral("csvSaveChooser"), 30'000);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(page->exportPresented());
        ASSERT_FALSE(page->document().content.isEmpty());
        const QString target = folder.filePath(QString::fromLatin1(c.name) + ".csv");
        typeIntoChooser(dialog, target);

        c.withdraw();
        QCoreApplication::processEvents();
        EXPECT_FALSE(page->exportPresented());
        EXPECT_TRUE(page->document().content.isEmpty());
        EXPECT_TRUE(chooserWithdrawn(dialog));
        EXPECT_FALSE(QFile::exists(target));
        // Back to the report the row started from.
        store->setAppLanguage(QStringLiteral("en-US"));
        page->show();
        page->setBrowsing(start);
    }
}
