// The sheets of the reports page against the local service: the records behind a figure, the
// funds of one currency with its way to the ledger, and the trend chart's chosen sub-period.
#include "ReportsFlowFixture.h"

#include "dashboard/CurrencyFundsDetail.h"
#include "dashboard/DashboardFundsView.h"
#include "finance/DashboardFigureButton.h"
#include "finance/OverviewRecordsSheet.h"
#include "money/Money.h"
#include "reports/FinancialReportTrend.h"
#include "reports/ReportSectionFigures.h"
#include "shared/TrendBarChart.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Lets deferred deletions and queued reactions run.
void reportsSheetsDrain()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

bool reportsSheetShown(const QDialog *sheet)
{
    return sheet && sheet->isVisible();
}

} // namespace

TEST_F(ReportsFlowTest, RecordsSheetFollowsTheRequest)
{
    auto store = confirmedStore();
    const QString currency = firstCurrency(*store);
    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::incomeExpense));
    showAtDeskSize(page);

    // A headline figure opens exactly its records, in the page's scope.
    auto *income = page.findChild<QPushButton *>(QStringLiteral("metric-recordedIncome"));
    ASSERT_NE(income, nullptr);
    ASSERT_TRUE(income->isEnabled());
    income->click();
    ASSERT_TRUE(page.drilldown());
    QPointer<OverviewRecordsSheet> sheet = page.recordsSheet();
    ASSERT_TRUE(reportsSheetShown(sheet));
    EXPECT_EQ(sheet->scope().id, page.drilldown()->id);
    EXPECT_EQ(sheet->scope().title, QStringLiteral("Income"));
    EXPECT_EQ(sheet->scope().flow, LedgerFlowDirection::inflow);
    EXPECT_FALSE(sheet->recordIDs().isEmpty());

    // Another kind keeps the sheet; another period closes it.
    ReportBrowseState browsing = page.browsing();
    browsing.kind = FinancialReportKind::category;
    page.setBrowsing(browsing);
    EXPECT_TRUE(reportsSheetShown(sheet));
    browsing.period = browsing.period.stepped(-1);
    page.setBrowsing(browsing);
    reportsSheetsDrain();
    EXPECT_FALSE(reportsSheetShown(sheet));
    EXPECT_FALSE(page.drilldown());
    EXPECT_EQ(page.recordsSheet(), nullptr);

    // Closing the sheet by its own button ends the request.
    page.open(QStringLiteral("Anything"), {}, std::nullopt, LedgerFlowDirection::all);
    sheet = page.recordsSheet();
    ASSERT_TRUE(reportsSheetShown(sheet));
    QSignalSpy changed(&page, &FinancialReportsView::drilldownChanged);
    sheet->closeButton()->click();
    reportsSheetsDrain();
    EXPECT_FALSE(page.drilldown());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
}

TEST_F(ReportsFlowTest, FundsCardsOpenTheirSheetsAndAChangedAccountListClosesThem)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const Account account = firstAccount(*store->snapshot());
    const QString currency = account.currencies.value(0);
    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::incomeExpense));
    page.resize(1100, 800);
    page.show();

    // One card per currency of every visible account, also when the analysis is narrowed.
    ReportBrowseState narrowed = page.browsing();
    narrowed.selectedAccountIDs = QSet<QString>{ account.id };
    page.setBrowsing(narrowed);
    ASSERT_NE(page.fundsCards(), nullptr);
    QStringList shown;
    for (const CurrencyReportCard *card : page.fundsCards()->cards())
        shown.append(card->currency());
    const CurrencyFundsData funds(*store->snapshot(), page.browsing().period, page.browsing().now);
    QStringList expected;
    for (const CurrencyFundsSummary &row : funds.rows)
        expected.append(row.currency);
    EXPECT_EQ(shown, expected);
    ASSERT_FALSE(shown.isEmpty());

    // A card's figure opens its records over all visible accounts in that card's currency.
    CurrencyReportCard *card = page.fundsCards()->cards().first();
    ASSERT_TRUE(card->incomeButton() && card->incomeButton()->isEnabled());
    card->incomeButton()->click();
    ASSERT_TRUE(page.drilldown());
    EXPECT_EQ(page.drilldown()->currency, card->currency());
    EXPECT_EQ(page.drilldown()->accountName, QStringLiteral("All visible accounts"));
    EXPECT_EQ(page.drilldown()->accountID, QString());
    EXPECT_EQ(page.drilldown()->accountIDs, std::nullopt);
    page.closeDrilldown();

    // The card's head opens the currency's funds; a changed account list closes that sheet
    // and forgets it.
    const QString cardCurrency = card->currency();
    card->headButton()->click();
    ASSERT_TRUE(page.fundsDetail());
    EXPECT_EQ(page.fundsDetail()->currency, cardCurrency);
    EXPECT_EQ(page.fundsDetail()->period, page.browsing().period);
    QPointer<CurrencyFundsDetail> sheet = page.fundsSheet();
    ASSERT_TRUE(reportsSheetShown(sheet));

    // A refresh that leaves the accounts as they were keeps it open.
    ASSERT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
    EXPECT_TRUE(reportsSheetShown(sheet));
    EXPECT_TRUE(page.fundsDetail());

    QSignalSpy ledger(&page, &FinancialReportsView::ledgerRequested);
    renameBehindTheStore(*store, account.id);
    ASSERT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
    reportsSheetsDrain();
    EXPECT_FALSE(reportsSheetShown(sheet));
    EXPECT_FALSE(page.fundsDetail());
    EXPECT_FALSE(page.pendingLedgerRoute());
    EXPECT_EQ(ledger.count(), 0);
}

TEST_F(ReportsFlowTest, LedgerLinkOfTheFundsSheetIsFollowedOnceAfterItClosed)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const QString currency = firstAccount(*store->snapshot()).currencies.value(0);
    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::fundMovements));
    page.resize(1100, 800);
    page.show();
    ASSERT_NE(page.fundsCards(), nullptr);
    ASSERT_FALSE(page.fundsCards()->cards().isEmpty());

    // Opening and closing the sheet without the link goes nowhere.
    QSignalSpy ledger(&page, &FinancialReportsView::ledgerRequested);
    page.openCurrency(currency);
    QPointer<CurrencyFundsDetail> sheet = page.fundsSheet();
    ASSERT_TRUE(reportsSheetShown(sheet));
    sheet->footerCloseButton()->click();
    reportsSheetsDrain();
    EXPECT_EQ(ledger.count(), 0);
    EXPECT_FALSE(page.fundsDetail());

    page.openCurrency(currency);
    sheet = page.fundsSheet();
    ASSERT_TRUE(reportsSheetShown(sheet));
    ASSERT_TRUE(sheet->ledgerButton()->isEnabled());
    bool closedFirst = false;
    std::optional<LedgerActivityRoute> route;
    QObject::connect(&page, &FinancialReportsView::ledgerRequested, &page,
                     [&](const LedgerActivityRoute &asked) {
                         closedFirst = !reportsSheetShown(sheet);
                         route = asked;
                     });
    sheet->ledgerButton()->click();
    reportsSheetsDrain();
    ASSERT_EQ(ledger.count(), 1);
    EXPECT_TRUE(closedFirst);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->companyID, store->snapshot()->company.id);
    EXPECT_EQ(route->currency, currency);
    EXPECT_EQ(route->period, page.browsing().period);
    EXPECT_EQ(route->accountID, QString());
    EXPECT_FALSE(page.pendingLedgerRoute());
    EXPECT_FALSE(page.fundsDetail());

    // Nothing is followed a second time.
    reportsSheetsDrain();
    EXPECT_EQ(ledger.count(), 1);
}

// The records button under the report opens the ledger on the page's currency and account, from
// the period's first day to its cutoff; for a selection of accounts, which the ledger cannot
// show, it lists the report's own records instead.
TEST_F(ReportsFlowTest, RecordsButtonOpensTheLedgerOrTheSelectionsRecords)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const Account account = firstAccount(*store->snapshot());
    ReportBrowseState browsing
        = browsingIn(account.currencies.value(0), FinancialReportKind::incomeExpense);
    browsing.period = browsing.period.stepped(-1); // gone by: its cutoff is its last day
    FinancialReportsView page(*store, browsing);
    showAtDeskSize(page);
    std::optional<LedgerActivityRoute> route;
    QObject::connect(&page, &FinancialReportsView::ledgerRequested, &page,
                     [&](const LedgerActivityRoute &asked) { route = asked; });
    // The button of the page as built last: those of earlier builds are gone once drained.
    const auto records = [&page] {
        reportsSheetsDrain();
        return page.findChild<QPushButton *>(QStringLiteral("periodRecords"));
    };

    for (const QString &accountID : { QString(), account.id }) {
        SCOPED_TRACE(accountID.toStdString());
        browsing.accountID = accountID;
        page.setBrowsing(browsing);
        ASSERT_TRUE(records() && records()->isEnabled());
        route.reset();
        records()->click();
        ASSERT_TRUE(route);
        EXPECT_EQ(route->companyID, store->snapshot()->company.id);
        EXPECT_EQ(route->currency, browsing.currency);
        EXPECT_EQ(route->period, browsing.period);
        EXPECT_EQ(route->cutoffDate, ledgerDayID(browsing.period.lastDay()));
        EXPECT_EQ(route->accountID, accountID);
        EXPECT_FALSE(page.drilldown());
    }

    browsing.accountID.clear();
    browsing.selectedAccountIDs = QSet<QString>{ account.id };
    page.setBrowsing(browsing);
    ASSERT_TRUE(records() && records()->isEnabled());
    route.reset();
    records()->click();
    EXPECT_FALSE(route);
    ASSERT_TRUE(page.drilldown());
    const FinancialReportData report(*FinancialReportSource::shared(*store->snapshot()),
                                     ReportsPage::scope(page.browsing()),
                                     page.browsing().comparisonBasis);
    EXPECT_FALSE(report.transactionIDs.isEmpty());
    EXPECT_EQ(page.drilldown()->transactionIDs, report.transactionIDs);
    EXPECT_TRUE(reportsSheetShown(page.recordsSheet()));
}

TEST_F(ReportsFlowTest, TrendBarIsChosenByClickAndDroppedWithTheScope)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const QString currency = firstAccount(*store->snapshot()).currencies.value(0);
    // The previous month: every day of it has begun.
    ReportBrowseState browsing = browsingIn(currency, FinancialReportKind::incomeExpense);
    browsing.period = browsing.period.stepped(-1);
    FinancialReportsView page(*store, browsing);
    page.resize(1000, 900);
    page.show();
    reportsSheetsDrain();
    FinancialReportTrend *trend = page.trend();
    ASSERT_NE(trend, nullptr);
    TrendBarChart *chart = trend->chart();
    EXPECT_EQ(chart->height(), FinancialReportTrend::kChartHeight);
    const QRectF plot = chart->plotFrame();
    ASSERT_GT(plot.width(), 0);
    const qsizetype slotCount = chart->buckets().size();
    ASSERT_GT(slotCount, 20);

    // A click on the fifth day's slot chooses it: the rule and the detail show.
    const QString fifth = chart->buckets().at(4).id;
    const QPoint onFifth(int(plot.left() + plot.width() * 4.5 / double(slotCount)),
                         int(plot.center().y()));
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, onFifth);
    EXPECT_EQ(page.trendSelection(), fifth);
    EXPECT_TRUE(chart->showsMark());
    ASSERT_NE(trend->detail(), nullptr);
    ASSERT_NE(trend->detailButton(), nullptr);

    // A click outside the plot (above it) keeps the choice.
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {},
                      QPoint(int(plot.center().x()), int(plot.top()) - 2));
    EXPECT_EQ(page.trendSelection(), fifth);

    // The choice outlives a redraw of the same scope (another comparison basis).
    ReportBrowseState other = page.browsing();
    other.comparisonBasis = FinancialComparisonBasis::previousYear;
    page.setBrowsing(other);
    trend = page.trend();
    ASSERT_NE(trend, nullptr);
    EXPECT_EQ(trend->selectedID(), fifth);
    EXPECT_TRUE(trend->chart()->showsMark());

    // Its records are the day's income, refund and expense records.
    ASSERT_TRUE(trend->detailButton()->isEnabled());
    trend->detailButton()->click();
    ASSERT_TRUE(page.drilldown());
    EXPECT_EQ(page.drilldown()->title, QStringLiteral("Period breakdown"));
    const FinancialReportData report(*store->snapshot(), ReportsPage::scope(page.browsing()),
                                     page.browsing().comparisonBasis);
    const FinanceOverviewData &current = report.comparison.current;
    for (const FinancialPeriodRow &row : report.periodRows) {
        if (row.id == fifth) {
            EXPECT_EQ(page.drilldown()->transactionIDs,
                      (current.incomeIDs + current.refundIDs + current.expenseIDs)
                          & row.transactionIDs);
        }
    }
    page.closeDrilldown();

    // The close button clears it; another period drops a choice as well.
    page.trend()->clearButton()->click();
    EXPECT_EQ(page.trendSelection(), std::nullopt);
    EXPECT_EQ(page.trend()->detail(), nullptr);
    page.trend()->select(fifth);
    ReportBrowseState later = page.browsing();
    later.period = later.period.stepped(-1);
    page.setBrowsing(later);
    EXPECT_EQ(page.trendSelection(), std::nullopt);
    ASSERT_NE(page.trend(), nullptr);
    EXPECT_FALSE(page.trend()->chart()->showsMark());
}

TEST_F(ReportsFlowTest, FutureSubPeriodOfTheTrendCannotBeOpened)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const QString currency = firstAccount(*store->snapshot()).currencies.value(0);
    // The next year: every month lies ahead.
    ReportBrowseState browsing = browsingIn(currency, FinancialReportKind::incomeExpense);
    browsing.period = LedgerPeriod(LedgerPeriodKind::year, browsing.now).stepped(1);
    FinancialReportsView page(*store, browsing);
    page.resize(1000, 900);
    page.show();
    FinancialReportTrend *trend = page.trend();
    ASSERT_NE(trend, nullptr);
    ASSERT_EQ(trend->chart()->buckets().size(), 12);
    trend->select(trend->chart()->buckets().first().id);
    ASSERT_NE(trend->detailButton(), nullptr);
    EXPECT_FALSE(trend->detailButton()->isEnabled());
    EXPECT_TRUE(
        trend->detailButton()->accessibleName().endsWith(QStringLiteral("Not yet occurred")));
    trend->detailButton()->click();
    EXPECT_FALSE(page.drilldown());
}

// The fund distribution against the previous year: its report is computed apart from the
// matrix's columns (which compare with the previous period), and each balance's records are
// found only when it is opened. Every figure must show what a report computed alone shows and
// open exactly its records; a matrix cell, every record of its account and currency up to today.
TEST_F(ReportsFlowTest, FundDistributionFiguresShowAndOpenTheirRecordsAgainstThePreviousYear)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const LedgerSnapshot snapshot = *store->snapshot();
    const QString locale = store->locale();
    const QString currency = firstCurrency(*store);
    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::fundMovements));
    showAtDeskSize(page);
    ReportBrowseState browsing = page.browsing();
    browsing.comparisonBasis = FinancialComparisonBasis::previousYear;
    page.setBrowsing(browsing);
    const FinancialReportScope scope = ReportsPage::scope(page.browsing());
    const FinancialReportData alone(FinancialReportSource(snapshot), scope,
                                    FinancialComparisonBasis::previousYear);
    const auto shown = [&](std::optional<qint64> amount) {
        return amount ? Money::format(*amount, currency, locale) : QStringLiteral("\u2014");
    };
    // Checks the figure's amount, then opens it when it can be opened.
    int opened = 0;
    const auto check = [&](QPushButton *button, const ReportFigure &figure) {
        ASSERT_NE(button, nullptr);
        auto *amount = button->findChild<QLabel *>(QStringLiteral("amount"));
        ASSERT_NE(amount, nullptr);
        EXPECT_EQ(amount->text(), shown(figure.amount));
        if (!button->isEnabled())
            return;
        button->click();
        ASSERT_TRUE(page.drilldown());
        EXPECT_EQ(page.drilldown()->transactionIDs, figure.ids.ids());
        ++opened;
    };

    for (const ReportBridgeLine &line : ReportFigures::bridge(alone)) {
        SCOPED_TRACE(line.id.toStdString());
        check(page.findChild<QPushButton *>(QStringLiteral("bridge-") + line.id), line.figure);
    }
    ASSERT_FALSE(alone.accounts.isEmpty());
    for (const FinancialAccountRow &row : alone.accounts) {
        auto *block = page.findChild<QWidget *>(QStringLiteral("accountBlock-") + row.id());
        ASSERT_NE(block, nullptr) << row.id().toStdString();
        for (const ReportFigure &figure : ReportFigures::accountMovements(row)) {
            SCOPED_TRACE((row.id() + QLatin1Char(' ') + figure.key).toStdString());
            check(block->findChild<QPushButton *>(QStringLiteral("account-") + figure.key), figure);
        }
    }
    EXPECT_GT(opened, 0);

    // Each cell of the matrix: the records of its account in its currency up to today.
    auto *matrix = page.findChild<QWidget *>(QStringLiteral("accountMatrix"));
    ASSERT_NE(matrix, nullptr);
    const QString cutoff = ReportsPage::cutoffDay(scope);
    int cells = 0;
    for (const Account &account : snapshot.accounts) {
        for (const QString &code : account.currencies) {
            auto *cell = matrix->findChild<QPushButton *>(
                QStringLiteral("cell-%1-%2").arg(account.id, code));
            if (!cell)
                continue; // outside the scope
            SCOPED_TRACE((account.id + QLatin1Char(' ') + code).toStdString());
            QSet<QString> expected;
            for (const LedgerTransaction &record : snapshot.transactions) {
                if (record.date > cutoff)
                    continue;
                for (const LedgerLeg &leg : record.legs) {
                    if (leg.accountID == account.id && leg.currency == code)
                        expected.insert(record.id);
                }
            }
            ASSERT_TRUE(cell->isEnabled());
            cell->click();
            ASSERT_TRUE(page.drilldown());
            EXPECT_EQ(page.drilldown()->accountID, account.id);
            EXPECT_EQ(page.drilldown()->currency, code);
            EXPECT_EQ(page.drilldown()->transactionIDs, expected);
            ++cells;
        }
    }
    EXPECT_GE(cells, 2);
}
