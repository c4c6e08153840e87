#include "ReportsFlowFixture.h"

#include "dashboard/DashboardFundsView.h"
#include "model/TransactionInput.h"
#include "reports/ReportCashSource.h"
#include "reports/ReportExport.h"
#include "ui/RealChooser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// A save dialog that always answers with one path and remembers what it was offered.
struct ReportsChosenFile
{
    QString path;
    QString proposed;
    int asked = 0;

    CSVFileExporter::ImmediateChooser chooser()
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
    page.setExporter(CSVFileExporter(chosen.chooser()));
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

// The export saved over a file that is there, through the system's chooser and its question; and
// under every name a member may type, with its extension.
TEST_F(ReportsFlowTest, ExportOverAFileThereReplacesItOnceTheMemberSaysSo)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const QString currency = firstCurrency(*store);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("cash.csv"));
    ASSERT_TRUE(placeFile(target, "kept"));
    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::incomeExpense));
    showAtDeskSize(page);
    ASSERT_NE(page.exportButton(), nullptr);
    ASSERT_TRUE(page.exportButton()->isEnabled());

    page.exportButton()->click();
    // "Cancel" keeps the file and goes back to the chooser; "Replace" writes the export.
    ASSERT_TRUE(
        saveOverExisting(QStringLiteral("csvSaveChooser"), target, false, Typed::withoutExtension));
    EXPECT_EQ(reportsFileBytes(target), QByteArray("kept"));
    EXPECT_TRUE(page.exportPresented());
    ASSERT_TRUE(saveOverExisting(QStringLiteral("csvSaveChooser"), target, true));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    const ReportBrowseState &browsing = page.browsing();
    const FinancialReportData report(*store->snapshot(), ReportsPage::scope(browsing),
                                     browsing.comparisonBasis);
    EXPECT_EQ(reportsFileBytes(target),
              ReportExport::render(*store->snapshot(), report, FinancialReportKind::incomeExpense,
                                   browsing.categoryKind, store->locale())
                  .toUtf8());
    EXPECT_FALSE(page.exportPresented());

    const auto save = [&](const std::function<void()> &answer) {
        page.exportButton()->click();
        answer();
        ASSERT_TRUE(waitUntil([&] { return !page.isExporting(); }));
    };
    saveUnderEveryTypedName(QStringLiteral("csvSaveChooser"), QStringLiteral("csv"),
                            reportsFileBytes(target), save);
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    saveThatCannotBeWritten(QStringLiteral("csvSaveChooser"), QStringLiteral("csv"), save);
}

TEST_F(ReportsFlowTest, FundDistributionOfSeveralCurrenciesHasOneHeader)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    QTemporaryDir folder;
    ReportsChosenFile chosen{ folder.filePath(QStringLiteral("funds.csv")), {}, 0 };
    const QString currency = store->snapshot()->accounts.first().currencies.first();
    FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::fundMovements));
    page.setExporter(CSVFileExporter(chosen.chooser()));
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
    page.setExporter(CSVFileExporter(chosen.chooser()));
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

// Another device of the same member records an income before the export's check re-reads the
// company. The check brings back new balances, so the account list changes under the running
// export; that change is the check's to judge. An income on an exported account in the exported
// currency ends with the "changed" message; one on an account outside the export leaves the
// export to go on to the save dialog.
TEST_F(ReportsFlowTest, EntryRecordedByTheSameMemberElsewhereIsJudgedByTheExportCheck)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    // The sample's owner records nothing by default: the owner grants itself income on the
    // operating accounts, as it could from the members page.
    QJsonArray grants;
    for (const Account &account : store->snapshot()->accounts) {
        if (!account.archived && !account.isEmployeeAccount())
            grants.append(QJsonObject{ { "accountID", account.id },
                                       { "actions", QJsonArray{ "view", "income" } } });
    }
    const RawReply granted = rawRequest(
        service().baseUrl(), "PATCH",
        QStringLiteral("v1/members/") + store->snapshot()->currentMember.id,
        QJsonDocument(QJsonObject{ { "accountGrants", grants } }).toJson(), tokenOf(*store));
    ASSERT_EQ(granted.status, 200) << granted.body.toStdString();
    ASSERT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
    // An account in the exported currency and one that does not hold it, both open to income.
    Account exported;
    Account outside;
    for (const Account &a : store->snapshot()->accounts) {
        if (a.archived || a.currencies.isEmpty() || !store->can(QStringLiteral("income"), a.id))
            continue;
        for (const Account &b : store->snapshot()->accounts) {
            if (!b.archived && !b.currencies.isEmpty() && !b.currencies.contains(a.currencies[0])
                && store->can(QStringLiteral("income"), b.id)) {
                exported = a;
                outside = b;
            }
        }
    }
    ASSERT_FALSE(exported.id.isEmpty()) << "the sample needs two accounts of different currencies";
    const QString currency = exported.currencies.first();
    const QString today = QDate::currentDate().toString(Qt::ISODate);

    struct Case
    {
        const char *name;
        const Account *account;
        bool changed;
    };
    const Case cases[] = {
        { "an exported account in the exported currency", &exported, true },
        { "an account outside the export", &outside, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store->setErrorMessage(std::nullopt);
        QTemporaryDir folder;
        ReportsChosenFile chosen{ folder.filePath(QStringLiteral("cash.csv")), {}, 0 };
        FinancialReportsView page(*store, browsingIn(currency, FinancialReportKind::incomeExpense));
        page.setExporter(CSVFileExporter(chosen.chooser()));
        page.show();
        ASSERT_NE(page.exportButton(), nullptr);
        ASSERT_TRUE(page.exportButton()->isEnabled());
        const QList<Account> accountsBefore = store->snapshot()->accounts;

        TransactionInput income;
        income.kind = QStringLiteral("income");
        income.date = today;
        income.note = QStringLiteral("Recorded on the phone");
        income.targetAccountID = c.account->id;
        income.currency = c.account->currencies.first();
        income.amountMinor = 12'345'00;
        income.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const RawReply recorded
            = rawRequest(service().baseUrl(), "POST", QStringLiteral("v1/transactions"),
                         Json::encode(income), tokenOf(*store));
        ASSERT_EQ(recorded.status, 200) << recorded.body.toStdString();

        page.exportButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !page.isExporting(); }));
        // The check did bring the new balances: the account list the page reacted to changed.
        EXPECT_NE(store->snapshot()->accounts, accountsBefore);
        if (c.changed) {
            EXPECT_EQ(chosen.asked, 0);
            EXPECT_EQ(store->errorMessage(),
                      QStringLiteral("Report data or account scope changed. Review the updated "
                                     "report, then export again."));
        } else {
            EXPECT_EQ(chosen.asked, 1);
            EXPECT_EQ(store->errorMessage(), std::nullopt);
            EXPECT_FALSE(reportsFileBytes(chosen.path).isEmpty());
        }
        EXPECT_FALSE(page.exportPresented());
        ASSERT_NE(page.exportButton(), nullptr);
        EXPECT_TRUE(page.exportButton()->isEnabled());
    }
}

// The report's source is a cut and an index of the whole company: the page keeps it for its
// redraws, lets it go with the snapshot it came from, and frees it when it closes.
TEST_F(ReportsFlowTest, PageKeepsItsSourceForItsRedrawsAndFreesItWhenClosed)
{
    auto store = confirmedStore();
    ASSERT_TRUE(store->snapshot());
    const Account account = firstAccount(*store->snapshot());
    const QString currency = account.currencies.value(0);
    auto page = std::make_unique<FinancialReportsView>(
        *store, browsingIn(currency, FinancialReportKind::incomeExpense));
    page->resize(1000, 800);
    page->show();

    const std::weak_ptr<const FinancialReportSource> first
        = FinancialReportSource::shared(*store->snapshot());
    ASSERT_FALSE(first.expired());
    page->setBrowsing(browsingIn(currency, FinancialReportKind::fundMovements));
    EXPECT_EQ(first.lock(), FinancialReportSource::shared(*store->snapshot()));

    renameBehindTheStore(*store, account.id);
    ASSERT_EQ(apiErrorOf(settle(store->refresh(false))), std::nullopt);
    EXPECT_TRUE(first.expired());
    const std::weak_ptr<const FinancialReportSource> second
        = FinancialReportSource::shared(*store->snapshot());
    EXPECT_FALSE(second.expired());

    page.reset();
    EXPECT_TRUE(second.expired());
}

// Week, month and year rebuild the page under the pointer: the page stays where it is and the
// pressed control keeps the focus.
TEST_F(ReportsFlowTest, ChoosingTheKindOfPeriodKeepsThePageWhereItIs)
{
    const auto store = confirmedStore();
    FinancialReportsView page(
        *store, browsingIn(firstCurrency(*store), FinancialReportKind::incomeExpense));
    page.resize(900, 480);
    page.show();
    page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    auto *scroll = page.findChild<QScrollArea *>(QStringLiteral("reportsScroll"));
    ASSERT_TRUE(scroll);
    QApplication::processEvents();
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page must be taller than its view";

    for (const char *kind : { "year", "week", "month" }) {
        SCOPED_TRACE(kind);
        QWidget *segment = nullptr;
        for (QWidget *candidate : page.findChildren<QWidget *>(QString::fromLatin1(kind))) {
            if (candidate->isVisible())
                segment = candidate;
        }
        ASSERT_TRUE(segment);
        QTest::mouseClick(segment, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), kind);
    }
}

// A palette change that changes no colour (the page's own surface roles, a container setting
// the same colours) leaves the page as it is: building the whole report again for each of them
// tripled the time the page took to show. A palette of other colours builds it again.
TEST_F(ReportsFlowTest, PageIsBuiltAgainOnlyForAPaletteOfOtherColours)
{
    const auto store = confirmedStore();
    FinancialReportsView page(
        *store, browsingIn(firstCurrency(*store), FinancialReportKind::fundMovements));
    page.resize(1000, 800);
    page.show();
    QApplication::processEvents();
    const QPointer<DashboardFundsView> built = page.fundsCards();
    ASSERT_TRUE(built);

    QPalette same = page.palette();
    same.setColor(QPalette::Window, same.color(QPalette::Window));
    page.setPalette(same);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.fundsCards(), built.data());

    QPalette dark = same;
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::Base, Qt::black);
    page.setPalette(dark);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(built.isNull());
    EXPECT_TRUE(page.fundsCards());
}

// A page handed a browse state without a currency (the workspace's first visit) takes the first
// currency on offer as it is made, so it is built once, with the report, and not again when it
// is shown; the workspace hears of the currency when the page shows.
TEST_F(ReportsFlowTest, PageWithoutACurrencyIsBuiltOnceWithTheFirstOnOffer)
{
    const auto store = confirmedStore();
    const ReportBrowseState handed = browsingIn(QString(), FinancialReportKind::fundMovements);
    const QString first = ReportsPage::currencies(store->snapshot(), handed).value(0);
    ASSERT_FALSE(first.isEmpty());

    FinancialReportsView page(*store, handed);
    EXPECT_EQ(page.browsing().currency, first);
    EXPECT_TRUE(page.findChild<QWidget *>(QStringLiteral("accountMatrix")));
    const QPointer<DashboardFundsView> built = page.fundsCards();
    ASSERT_TRUE(built);

    std::optional<ReportBrowseState> heard;
    QObject::connect(&page, &FinancialReportsView::browsingChanged, &page,
                     [&](const ReportBrowseState &state) { heard = state; });
    page.resize(1000, 800);
    page.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->currency, first);
    EXPECT_EQ(page.fundsCards(), built.data());
}
