// The records sheet and the one-currency funds sheet over the local service: what a figure
// lists and in which order, the way into a record's detail and out again, receipts kept beyond
// the sheet, the sheet's titles and notices per period, the footer, the ledger route and a
// member whose right to see the company is withdrawn while the sheet is open.
#include "dashboard/CurrencyFundsCopy.h"
#include "dashboard/CurrencyFundsDetail.h"
#include "finance/DashboardFigureButton.h"
#include "finance/EmployeeFundingData.h"
#include "finance/FinanceOverviewData.h"
#include "finance/OverviewRecordsSheet.h"
#include "foundation/L.h"
#include "foundation/LedgerTheme.h"
#include "ledger/TransactionDetailView.h"
#include "money/Money.h"
#include "rules/LedgerEntryAccess.h"
#include "shared/FinanceCopy.h"
#include "support/FinanceTesting.h"
#include "support/StoreTesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QUuid>

namespace {

// Fixture shared by the tests below. A test first calls startDemo or startOwner, or sets up people
// over the service and logs in itself; the other helpers read store->snapshot() and need that step
// done. The sheets are built on store, take window as their parent and keep receipts through
// pending, so all three must outlive every sheet.
class FundsSheetServiceTest : public StoreServiceTest
{
protected:
    void startDemo(const QString &profile = QStringLiteral("finance"))
    {
        store = makeStore();
        // settle waits for the call and hands back its exception, so a null pointer means success.
        // The profile picks whose eyes the sample company is seen through.
        ASSERT_EQ(settle(store->startDemo(QStringLiteral("en-US"), profile)), nullptr);
        ASSERT_TRUE(store->snapshot());
        // The tests look up their expected texts and amounts in en-US, so the store must speak the
        // same language before a sheet is built.
        store->setAppLanguage(QStringLiteral("en-US"));
    }

    // The owner of a company of their own, with a USD account holding an income of today.
    void startOwner()
    {
        // The owner has to exist on the service before the store can log in as them, and the
        // account needs that login.
        approvedOwner(kMai, QStringLiteral("Mai Trading"));
        store = makeStore();
        ASSERT_EQ(settle(store->login(kMai, kPassword)), nullptr);
        store->setAppLanguage(QStringLiteral("en-US"));
        AccountCreate create;
        create.name = QStringLiteral("Bank");
        create.currencies = { QStringLiteral("USD") };
        ASSERT_EQ(settle(store->createAccount(create)), nullptr);
        // last() takes the account just created to stand at the end of the snapshot's list.
        // Amounts are in minor units: 900000 is USD 9,000.00. The account is passed as the source,
        // and post turns it into the target for an income.
        post("income", store->snapshot()->accounts.last().id, std::nullopt, "USD", 900000);
    }

    // Returns the first account that is not archived and passes the test, or null. The pointer
    // leads into the store's snapshot, which changes with a post or a refresh, so callers copy the
    // id and currency they need before going on.
    const Account *accountWhere(const std::function<bool(const Account &)> &test) const
    {
        for (const Account &account : store->snapshot()->accounts) {
            if (!account.archived && test(account))
                return &account;
        }
        return nullptr;
    }

    // An account the owner may book both income and expenses on.
    const Account *bookAccount() const
    {
        const LedgerSnapshot &snapshot = *store->snapshot();
        const QList<Account> incomes = LedgerEntryAccess::accounts(snapshot, "income");
        // Takes the accounts allowed for an expense in their order and returns the first that is
        // also allowed for an income. Null means no account is in both lists, or the matching one
        // is archived.
        for (const Account &account : LedgerEntryAccess::accounts(snapshot, "expense")) {
            for (const Account &other : incomes) {
                // The match is looked up again in the snapshot because the lists compared here are
                // gone when the function returns; a pointer to one of their elements would not
                // survive it.
                if (other.id == account.id)
                    return accountWhere([&](const Account &a) { return a.id == account.id; });
            }
        }
        return nullptr;
    }

    // Posts one entry dated today and returns its id.
    QString post(const QString &kind, const QString &source, const std::optional<QString> &target,
                 const QString &currency, qint64 amount,
                 const std::optional<QString> &purpose = std::nullopt)
    {
        // Every argument is copied into input before the store is called. Callers may therefore
        // pass references into the snapshot, such as cash->id, even though posting changes that
        // snapshot.
        TransactionInput input;
        input.kind = kind;
        input.date = QDate::currentDate().toString(Qt::ISODate);
        // The random note is the handle by which the new record is found again below. A fixed text
        // would match an earlier entry.
        input.note = QUuid::createUuid().toString(QUuid::WithoutBraces);
        input.sourceAccountID = source;
        input.targetAccountID = target;
        // An income flows into its account, so the account given as source becomes the target and
        // the source is left unset. A target passed along with an income is overwritten.
        if (kind == QLatin1String("income")) {
            input.sourceAccountID.reset();
            input.targetAccountID = source;
        }
        input.currency = currency;
        input.amountMinor = amount;
        input.transferPurpose = purpose;
        // A new key for each call keeps two posts with equal contents apart as two records; a
        // repeated key would mark the second as a retry of the first.
        input.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Incomes and expenses take the first category of their own kind that is not archived. A
        // transfer goes out without one, and so does an entry whose kind has no open category.
        if (kind == QLatin1String("expense") || kind == QLatin1String("income")) {
            for (const Category &category : store->snapshot()->categories) {
                if (category.kind == kind && !category.archived) {
                    input.categoryID = category.id;
                    break;
                }
            }
        }
        // The lookup that follows relies on the snapshot already holding the new entry once settle
        // returns.
        const std::exception_ptr failure = settle(store->postTransaction(input, true));
        if (failure) {
            const std::optional<APIError> error = apiErrorOf(failure);
            // A failed post is recorded against the test but does not stop it. The caller gets an
            // empty id and has to check for it where the following steps depend on the record.
            ADD_FAILURE() << "posting " << kind.toStdString() << " failed: "
                          << (error ? error->code().toStdString() : std::string("?"));
            return {};
        }
        // Records of one day are listed newest first by their recording time, which the service
        // keeps to the millisecond: the next post is recorded at a later one.
        QThread::msleep(2);
        for (const LedgerTransaction &t : store->snapshot()->transactions) {
            if (t.note == input.note)
                return t.id;
        }
        ADD_FAILURE() << "the posted entry is missing";
        return {};
    }

    OverviewDrilldown request(QSet<QString> ids, LedgerFlowDirection flow,
                              std::optional<QString> focused = std::nullopt) const
    {
        // The fields are filled by position, so this list must keep the order in which
        // OverviewDrilldown declares them. Only the ids, the flow and the focused record matter to
        // the tests; the labels are fixed.
        return OverviewDrilldown{ QUuid::createUuid(),     QStringLiteral("Expenses"),
                                  QStringLiteral("Today"), QString(),
                                  QStringLiteral("All"),   QString(),
                                  std::move(ids),          flow,
                                  std::move(focused),      std::nullopt };
    }

    // Both functions work on the fixture's own map, so every sheet given a binding sees what
    // another one stored. An unknown record yields an empty list, and storing replaces the whole
    // list for that record. They capture this and must not be called after the fixture is gone.
    PendingReceiptsBinding binding()
    {
        return { [this](const QString &id) { return pending.value(id); },
                 [this](const QString &id, const QStringList &ids) {
                     pending.insert(id, ids);
                 } };
    }

    LedgerPeriod monthOffset(int months) const
    {
        // addMonths falls back to the last valid day when the target month is shorter: 31 March
        // less one month is the last day of February, not a day in March. The result thus lies in
        // the intended month on every day the tests run, and noon keeps it clear of the day's
        // edges.
        const QDate day = QDate::currentDate().addMonths(months);
        return LedgerPeriod(LedgerPeriodKind::month, QDateTime(day, QTime(12, 0)));
    }

    static QStringList buttonNames(const CurrencyFundsDetail &sheet)
    {
        // Keeps the order of figureButtons; the tests use the names for prefix checks and for
        // failure messages.
        QStringList names;
        for (const DashboardFigureButton *button : sheet.figureButtons())
            names.append(button->accessibleName());
        return names;
    }

    // Members are destroyed from the last to the first: window goes before pending and store, so
    // sheets it still owns as children are deleted while the data they refer to is alive.
    std::unique_ptr<LedgerStore> store;
    QMap<QString, QStringList> pending;
    QWidget window;
};

} // namespace

TEST_F(FundsSheetServiceTest, RecordsSheetListsExactlyItsRecordsNewestFirstAndClosesWhole)
{
    startOwner();
    const Account *cash = bookAccount();
    ASSERT_TRUE(cash);
    // Copied before the first post, since cash points into a snapshot that posting changes.
    const QString currency = cash->currencies.first();
    const QString cashID = cash->id;
    const QString first = post("expense", cashID, std::nullopt, currency, 1200);
    const QString income = post("income", cashID, std::nullopt, currency, 5000);
    const QString second = post("expense", cashID, std::nullopt, currency, 3400);
    // Same account, currency and day as the others, but its id is left out of the request. The
    // list of exactly two below shows that the sheet goes by the ids and not by what resembles
    // them.
    const QString unrelated = post("expense", cashID, std::nullopt, currency, 99);
    ASSERT_FALSE(unrelated.isEmpty());

    // The outflow of three chosen records: the income among them has no counting leg.
    window.show();
    auto sheet = std::make_unique<OverviewRecordsSheet>(
        *store, request({ first, income, second }, LedgerFlowDirection::outflow), binding(),
        &window);
    sheet->open();
    // Three ids go in and two come out. The second expense was recorded later on the same day, so
    // it stands above the first.
    EXPECT_EQ(sheet->recordIDs(), (QList<QString>{ second, first }));
    EXPECT_EQ(sheet->countText(), "2 " + FinanceCopy::text("recordCount", "en-US"));
    EXPECT_TRUE(sheet->headerText().endsWith(FinanceCopy::text("allCurrencies", "en-US")));
    EXPECT_FALSE(sheet->showsEmptyState());

    // A row opens its detail; Back shows the list; Escape in a detail closes everything.
    QTest::mouseClick(sheet->list()->viewport(), Qt::LeftButton, {},
                      sheet->list()->visualRect(sheet->list()->model()->index(1, 0)).center());
    ASSERT_EQ(sheet->shownRecord(), first);
    ASSERT_TRUE(sheet->detail());
    EXPECT_EQ(sheet->detail()->transaction().id, first);
    QTest::mouseClick(sheet->backButton(), Qt::LeftButton);
    // shownRecord is empty while the list is on view, so this and the visible list together show
    // that Back left the detail without closing the sheet.
    EXPECT_FALSE(sheet->shownRecord());
    EXPECT_TRUE(sheet->list()->isVisibleTo(sheet.get()));
    QTest::mouseClick(sheet->list()->viewport(), Qt::LeftButton, {},
                      sheet->list()->visualRect(sheet->list()->model()->index(0, 0)).center());
    ASSERT_TRUE(sheet->detail());
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());

    // Ids that match nothing: a count of 0 and the empty state.
    OverviewRecordsSheet gone(*store, request({ "missing" }, LedgerFlowDirection::all), binding(),
                              &window);
    // This sheet is never opened: list, count and empty state are already settled by the
    // constructor.
    EXPECT_TRUE(gone.showsEmptyState());
    EXPECT_EQ(gone.countText(), "0 " + FinanceCopy::text("recordCount", "en-US"));
}

TEST_F(FundsSheetServiceTest, AFocusedRecordOpensOnItsDetailAndItsReceiptsOutliveTheSheet)
{
    startOwner();
    const Account *cash = bookAccount();
    ASSERT_TRUE(cash);
    const QString id = post("expense", cash->id, std::nullopt, cash->currencies.first(), 700);
    window.show();
    {
        // The third argument of request names the focused record, so the sheet starts on a detail
        // without a click. The inner block ends its life before the second sheet is built.
        OverviewRecordsSheet sheet(*store, request({ id }, LedgerFlowDirection::all, id), binding(),
                                   &window);
        sheet.open();
        ASSERT_TRUE(sheet.detail());
        sheet.detail()->appendUploadedReceipts({ QStringLiteral("att-1") });
        // The upload is passed on through the binding at once, not when the sheet closes, which is
        // why it is already in the map here.
        EXPECT_EQ(pending.value(id), QStringList{ "att-1" });
        // Back also works when the detail was not reached from the list: the list was filled
        // behind it.
        QTest::mouseClick(sheet.backButton(), Qt::LeftButton);
        EXPECT_EQ(sheet.recordIDs(), QList<QString>{ id });
        QTest::mouseClick(sheet.closeButton(), Qt::LeftButton);
        EXPECT_FALSE(sheet.isVisible());
    }
    OverviewRecordsSheet again(*store, request({ id }, LedgerFlowDirection::all, id), binding(),
                               &window);
    ASSERT_TRUE(again.detail());
    // The second sheet shares nothing with the first but the map behind binding, so the receipt
    // can only have come from there.
    EXPECT_EQ(again.detail()->pendingReceipts(), QStringList{ "att-1" });

    // A focused record that the request does not list opens on the locked view.
    OverviewRecordsSheet locked(*store, request({ id }, LedgerFlowDirection::inflow, id), binding(),
                                &window);
    // The id is in the request, yet the record is an expense and has no inflow leg. The flow
    // filter drops it from the list, and the focus then points at something the sheet may not
    // show.
    locked.open();
    EXPECT_FALSE(locked.detail());
    EXPECT_TRUE(locked.showsLockedRecord());
}

TEST_F(FundsSheetServiceTest, FundsSheetTitlesNoticesAndFooterFollowThePeriod)
{
    startOwner();
    const Account *cash = bookAccount();
    ASSERT_TRUE(cash);
    const QString currency = cash->currencies.first();
    const QString cashID = cash->id;
    window.show();
    // All sheets of this test get the same moment, so whether a period is running, past or still
    // to come is judged alike for each of them.
    const QDateTime now = QDateTime::currentDateTime();
    const auto titleOf = [](const CurrencyFundsDetail &sheet) {
        // The title is found by its object name. Without such a label the result is an empty
        // string, which fails the comparison instead of crashing.
        const auto *label = sheet.content()->findChild<QLabel *>("funds.accountsBalanceTitle");
        return label ? label->text() : QString();
    };

    CurrencyFundsDetail running(*store, currency, monthOffset(0), now, binding(), &window);
    EXPECT_EQ(titleOf(running), FinanceCopy::text("recordedBalance", "en-US"));
    // Secondary texts are drawn muted in the role the sheet's surface draws with.
    const auto *header = running.content()->findChild<QLabel *>("funds.accountsBalanceTitle");
    ASSERT_TRUE(header);
    // Asks for the colour of the role the label really draws with. A muted colour set on another
    // role would leave the text unmuted on screen while the palette looked right.
    EXPECT_EQ(header->palette().color(header->foregroundRole()),
              LedgerTheme::muted(LedgerTheme::scheme(running.palette())));
    EXPECT_FALSE(running.comparisonExpanded()) << "the comparison starts closed";
    ASSERT_TRUE(running.comparisonToggle());
    EXPECT_FALSE(running.comparisonToggle()->isChecked());
    EXPECT_TRUE(running.footer()->isVisibleTo(&running));
    EXPECT_FALSE(running.toolbarCloseButton()->isVisibleTo(&running));
    EXPECT_TRUE(running.ledgerButton()->isEnabled());
    // Tab reads every figure before it reaches the footer's buttons, also after a rebuild.
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass changes the store under the open sheet, which makes it rebuild its
        // contents. Qt puts new widgets at the end of the focus chain, so figures made anew would
        // come after the footer unless the order is set again.
        if (pass == 1)
            post("expense", cashID, std::nullopt, currency, 300);
        QList<QWidget *> order;
        // The focus chain is a ring, so the walk ends when it comes back to the sheet. It also
        // passes widgets that Tab does not stop at, and these are left out by their focus policy.
        for (QWidget *step = running.nextInFocusChain(); step && step != &running;
             step = step->nextInFocusChain()) {
            if (step->focusPolicy() & Qt::TabFocus)
                order.append(step);
        }
        const qsizetype close = order.indexOf(running.footerCloseButton());
        // indexOf gives -1 for a missing button, and the positions compared below would mean
        // nothing then.
        ASSERT_GE(close, 0);
        EXPECT_EQ(order.indexOf(running.ledgerButton()), close + 1);
        for (DashboardFigureButton *figure : running.figureButtons())
            EXPECT_LT(order.indexOf(figure), close) << figure->accessibleName().toStdString();
    }

    // The month before is closed, so the same label carries the closing balance instead of the
    // recorded one.
    CurrencyFundsDetail past(*store, currency, monthOffset(-1), now, binding(), &window);
    EXPECT_EQ(titleOf(past), FinanceCopy::text("closingBalance", "en-US"));

    CurrencyFundsDetail future(*store, currency, monthOffset(2), now, binding(), &window);
    EXPECT_TRUE(future.contentTexts().contains(CurrencyFundsCopy::text("future", "en-US")));
    // A period that has not begun has nothing to compare, so the toggle is not built at all and
    // the pointer is null. The ledger button, by contrast, stays and is disabled.
    EXPECT_FALSE(future.comparisonToggle());
    EXPECT_FALSE(future.ledgerButton()->isEnabled());
    EXPECT_EQ(future.footerActivityText(), FinanceCopy::text("notOccurred", "en-US"));
    for (const QString &name : buttonNames(future)) {
        EXPECT_FALSE(name.startsWith(FinanceCopy::text("income", "en-US")))
            << "no tiles before the period: " << name.toStdString();
    }

    // The account opened by startOwner is in USD, so nothing matches CHF. The notice must be the
    // only text in the content, while the footer remains as the way out.
    CurrencyFundsDetail none(*store, QStringLiteral("CHF"), monthOffset(0), now, binding(),
                             &window);
    EXPECT_EQ(none.contentTexts(), QStringList{ CurrencyFundsCopy::text("noAccounts", "en-US") });
    EXPECT_TRUE(none.footer()->isVisibleTo(&none));

    // The footer counts every matching record of the period, not only the five newest.
    CurrencyFundsDetail before(*store, currency, monthOffset(0), now, binding(), &window);
    const QString line = before.footerActivityText();
    // Takes the number out of the footer line: the part after the first dot separator, then its
    // first word, then without thousands commas. A line of the form "a · 1,204 b" gives "1,204 b",
    // "1,204" and 1204.
    const int counted
        = line.section(QStringLiteral(" \u00B7 "), 1).section(' ', 0, 0).remove(',').toInt();
    // Six posts are one more than the five newest, so a footer that counted just the listed rows
    // could not rise by six. The sheet was built before them and has to follow the store.
    for (int i = 0; i < 6; ++i)
        post("expense", cashID, std::nullopt, currency, 100 + i);
    // The separator in front and the space behind pin the whole number: from 2 the line must come
    // to " · 8 ", which 18 or 80 would not satisfy.
    EXPECT_TRUE(before.footerActivityText().contains(
        QStringLiteral(" \u00B7 %1 ").arg(QLocale("en-US").toString(counted + 6))))
        << before.footerActivityText().toStdString();
}

TEST_F(FundsSheetServiceTest, ReturnOpensTheFocusedFigureAndTheLedger)
{
    startOwner();
    const Account *cash = bookAccount();
    ASSERT_TRUE(cash);
    const QString currency = cash->currencies.first();
    post("expense", cash->id, std::nullopt, currency, 250);
    window.show();
    int runs = 0;
    // Held by QPointer because the sheet may be deleted once it closes; the pointer then turns
    // null and can still be tested.
    QPointer<CurrencyFundsDetail> sheet = CurrencyFundsDetail::present(
        *store, currency, monthOffset(0), QDateTime::currentDateTime(), binding(), &window,
        [&](const LedgerActivityRoute &) { ++runs; });
    ASSERT_TRUE(sheet);
    // Keyboard focus takes effect only in the active window, so the sheet is made active before
    // setFocus.
    QApplication::setActiveWindow(sheet);
    DashboardFigureButton *balance = nullptr;
    for (DashboardFigureButton *figure : sheet->figureButtons()) {
        // Takes the first figure that can be pressed; a disabled one would swallow the key without
        // opening anything.
        if (!balance && figure->isEnabled())
            balance = figure;
    }
    ASSERT_TRUE(balance) << sheet->contentTexts().join(" | ").toStdString();
    balance->setFocus(Qt::TabFocusReason);
    QTest::keyClick(balance, Qt::Key_Return);
    ASSERT_TRUE(sheet->recordsSheet()) << "Return opens the records of the focused figure";
    EXPECT_TRUE(sheet->recordsSheet()->isVisible());
    sheet->recordsSheet()->close();
    // Runs the event loop so that a close or deletion queued by the key press would have happened
    // before the sheet is checked.
    QTest::qWait(20);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible()) << "a figure's Return never closes the sheet";

    sheet->ledgerButton()->setFocus(Qt::TabFocusReason);
    // The same key on the ledger button does leave the sheet by its route. The count is still 0
    // before this, so 1 also shows that the figure's Return did not run it.
    QTest::keyClick(sheet->ledgerButton(), Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(runs, 1);
}

TEST_F(FundsSheetServiceTest, ViewLedgerRunsTheRouteOnceAfterTheSheetHasGone)
{
    startDemo();
    const QString currency = store->snapshot()->accounts.first().currencies.first();
    window.show();
    int runs = 0;
    bool sheetGone = false;
    std::optional<LedgerActivityRoute> route;
    QPointer<CurrencyFundsDetail> sheet = CurrencyFundsDetail::present(
        *store, currency, monthOffset(0), QDateTime::currentDateTime(), binding(), &window,
        [&](const LedgerActivityRoute &chosen) {
            ++runs;
            // The callback reads the outer sheet by reference. It is called after present has
            // returned and filled that pointer, and sees either null for a deleted sheet or a
            // hidden one; both count as gone.
            sheetGone = !sheet || !sheet->isVisible();
            route = chosen;
        });
    ASSERT_TRUE(sheet);
    QTest::mouseClick(sheet->ledgerButton(), Qt::LeftButton);
    // Checked straight after the click, without running the event loop. The second check after the
    // wait catches a further run queued for later.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sheetGone);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->currency, currency);
    EXPECT_EQ(route->companyID, store->snapshot()->company.id);
    EXPECT_EQ(route->accountID, QString());
    QTest::qWait(50);
    EXPECT_EQ(runs, 1);

    // Close alone follows no route.
    int closedRuns = 0;
    QPointer<CurrencyFundsDetail> closed = CurrencyFundsDetail::present(
        *store, currency, monthOffset(0), QDateTime::currentDateTime(), binding(), &window,
        [&](const LedgerActivityRoute &) { ++closedRuns; });
    QTest::keyClick(closed.data(), Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_EQ(closedRuns, 0);
}

// "View ledger" opens the ledger on the records the sheet's figures count: its currency over
// every account, from the period's first day to its cutoff, the earlier of the period's last day
// and the day of the moment the sheet was opened (not of the click). A period that has not begun
// offers no link.
TEST_F(FundsSheetServiceTest, ViewLedgerRoutesToThePeriodUpToTheSheetsCutoff)
{
    // Any account's currency will do here, as the route is compared with the arguments given to
    // present and not with recorded amounts.
    startDemo(QStringLiteral("owner"));
    const QString currency = store->snapshot()->accounts.first().currencies.first();
    window.show();
    const auto at = [](int year, int month, int day) {
        return QDateTime(QDate(year, month, day), QTime(12, 0));
    };
    // The anchor merely picks the period, and opened is what the sheet takes as now. The year
    // anchored on 1 June and opened on 20 March 2025 therefore ends on 20 March, before its own
    // anchor. March opened on 1 March already has a cutoff, the first day itself; opened on 27
    // February it has none.
    struct Case
    {
        const char *name;
        LedgerPeriodKind kind;
        QDateTime anchor;
        QDateTime opened;
        std::optional<QString> cutoff; // none: no link
    } cases[] = {
        { "a running month", LedgerPeriodKind::month, at(2025, 3, 15), at(2025, 3, 20),
          QStringLiteral("2025-03-20") },
        { "a month gone by", LedgerPeriodKind::month, at(2025, 3, 15), at(2025, 5, 2),
          QStringLiteral("2025-03-31") },
        { "a leap February gone by", LedgerPeriodKind::month, at(2024, 2, 10), at(2024, 6, 1),
          QStringLiteral("2024-02-29") },
        { "a running year", LedgerPeriodKind::year, at(2025, 6, 1), at(2025, 3, 20),
          QStringLiteral("2025-03-20") },
        { "a year gone by", LedgerPeriodKind::year, at(2025, 6, 1), at(2026, 1, 5),
          QStringLiteral("2025-12-31") },
        { "the period's first day", LedgerPeriodKind::month, at(2025, 3, 15), at(2025, 3, 1),
          QStringLiteral("2025-03-01") },
        { "a month not begun", LedgerPeriodKind::month, at(2025, 3, 15), at(2025, 2, 27),
          std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LedgerPeriod period(c.kind, c.anchor);
        std::optional<LedgerActivityRoute> route;
        // The callback writes to this round's route, so the sheet must be closed before the round
        // ends.
        QPointer<CurrencyFundsDetail> sheet = CurrencyFundsDetail::present(
            *store, currency, period, c.opened, binding(), &window,
            [&](const LedgerActivityRoute &chosen) { route = chosen; });
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(sheet->ledgerButton()->isVisibleTo(sheet));
        EXPECT_EQ(sheet->ledgerButton()->isEnabled(), c.cutoff.has_value());
        QTest::mouseClick(sheet->ledgerButton(), Qt::LeftButton);
        // An enabled link has closed the sheet by now. A disabled one ignores the click and leaves
        // it open, so it is closed here, keeping it out of the way of the next case.
        if (sheet && sheet->isVisible())
            sheet->footerCloseButton()->click();
        QTest::qWait(20);
        if (!c.cutoff) {
            // The sheet has been closed by its footer at this point, so this also covers that
            // closing does not follow a route.
            EXPECT_FALSE(route);
            continue;
        }
        ASSERT_TRUE(route);
        EXPECT_EQ(route->companyID, store->snapshot()->company.id);
        EXPECT_EQ(route->currency, currency);
        EXPECT_EQ(route->period, period);
        // The cutoff travels as text in year-month-day form, so it is compared as a string.
        EXPECT_EQ(route->cutoffDate, *c.cutoff);
        EXPECT_EQ(route->accountID, QString());
    }
}

TEST_F(FundsSheetServiceTest, EmployeeTilesShowTheFloatsFundingAndReturns)
{
    // The sample company's year of funding and returns, seen by its owner: only the float's
    // operator may send money back, and the sample owner records nothing.
    startDemo(QStringLiteral("owner"));
    const Account *employee = accountWhere([](const Account &a) { return a.isEmployeeAccount(); });
    ASSERT_TRUE(employee);
    const QString employeeID = employee->id;
    const QString currency = employee->currencies.first();
    const LedgerPeriod year(LedgerPeriodKind::year, QDateTime::currentDateTime());

    const QDateTime now = QDateTime::currentDateTime();
    // The expected figures are computed from the same snapshot, period and moment as the sheet
    // gets. The test thus does not depend on the sample company's amounts, and both sides stop at
    // the same cutoff.
    const FinanceOverviewData data(*store->snapshot(), year, employeeID, currency, now, true,
                                   std::nullopt);
    const EmployeeFundingData expected(*store->snapshot(), data, employeeID, currency);
    // Without any funding the comparison of the listed records would hold for two empty sets and
    // show nothing.
    ASSERT_FALSE(expected.fundingIDs.isEmpty());

    window.show();
    CurrencyFundsDetail sheet(*store, currency, year, now, binding(), &window);
    const QStringList names = buttonNames(sheet);
    const QString fundingName = L{ "en-US" }("funding");
    const QString returnName = L{ "en-US" }("returnFunds");
    bool sawFunding = false;
    bool sawReturn = false;
    for (DashboardFigureButton *button : sheet.figureButtons()) {
        const QString name = button->accessibleName();
        // The space after the title keeps a longer word that begins with the same letters from
        // matching.
        if (name.startsWith(fundingName + ' ')) {
            sawFunding = true;
            if (expected.funding) {
                EXPECT_TRUE(name.endsWith(Money::format(*expected.funding, currency, "en-US")))
                    << name.toStdString();
            }
            // The tile opens exactly its records.
            if (button->isEnabled()) {
                QTest::mouseClick(button, Qt::LeftButton);
                ASSERT_TRUE(sheet.recordsSheet());
                const QList<QString> ids = sheet.recordsSheet()->recordIDs();
                // Compared as sets because the expected ids carry no order; the order of the list
                // is covered by the records sheet's own test.
                const QSet<QString> listed(ids.cbegin(), ids.cend());
                EXPECT_EQ(listed, expected.fundingIDs);
                // The records sheet is closed before the loop goes on, so that the next click
                // starts from the funds sheet alone.
                sheet.recordsSheet()->dismiss();
            }
        }
        if (name.startsWith(returnName + ' ')) {
            sawReturn = true;
            if (expected.returned) {
                EXPECT_TRUE(name.endsWith(Money::format(*expected.returned, currency, "en-US")))
                    << name.toStdString();
            }
        }
    }
    // The checks in the loop run only for tiles that are found, so a missing tile is caught by
    // these flags.
    EXPECT_TRUE(sawFunding) << names.join(" | ").toStdString();
    EXPECT_TRUE(sawReturn);
}

TEST_F(FundsSheetServiceTest, EmployeeTilesFollowAFundingAndAReturnRecordedThroughTheStore)
{
    // A member who runs a float and may also send money into it from the bank: the owner opens
    // both accounts and grants the rights through the service.
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    const QString ownerToken = tokenOf(kMai);
    const QString budiID
        = joinedMember(ownerToken, kBudi, QJsonArray{ QStringLiteral("viewCompany") });
    // The reply to opening an account lists accounts, so the new one is picked out by its name. An
    // empty string comes back if no name matches.
    const auto accountIDNamed = [](const RawReply &reply, const QString &name) {
        for (const QJsonValue &account : json(reply).value("accounts").toArray()) {
            if (account.toObject().value("name").toString() == name)
                return account.toObject().value("id").toString();
        }
        return QString();
    };
    const RawReply bank = call("POST", QStringLiteral("v1/accounts"),
                               QJsonObject{ { "name", QStringLiteral("Bank") },
                                            { "currencies", QJsonArray{ QStringLiteral("USD") } } },
                               ownerToken);
    ASSERT_EQ(bank.status, 200) << bank.body.toStdString();
    const QString bankID = accountIDNamed(bank, QStringLiteral("Bank"));
    // The member and the bank come first because the float refers to both by id: one operates it,
    // the other receives what is sent back.
    const RawReply float_ = call("POST", QStringLiteral("v1/accounts"),
                                 QJsonObject{ { "name", QStringLiteral("Budi float") },
                                              { "currencies", QJsonArray{ QStringLiteral("USD") } },
                                              { "purpose", QStringLiteral("employee") },
                                              { "operatorMemberID", budiID },
                                              { "returnAccountID", bankID } },
                                 ownerToken);
    ASSERT_EQ(float_.status, 200) << float_.body.toStdString();
    const QString floatID = accountIDNamed(float_, QStringLiteral("Budi float"));
    // Funding leaves the bank and enters the float, and a return goes the other way, so both
    // accounts need both transfer rights. Income is added for the bank alone, where the opening
    // amount is booked.
    const QJsonArray moving{ QStringLiteral("view"), QStringLiteral("transferOut"),
                             QStringLiteral("transferIn") };
    QJsonArray banking = moving;
    banking.append(QStringLiteral("income"));
    // Grants name accounts by id, so this has to follow the opening of both. The store logs in
    // afterwards and its first snapshot already carries the rights.
    const RawReply granted = call(
        "PATCH", QStringLiteral("v1/members/") + budiID,
        QJsonObject{
            { "permissions", QJsonArray{ QStringLiteral("viewCompany") } },
            { "accountIDs", QJsonArray{ bankID, floatID } },
            { "accountGrants",
              QJsonArray{ QJsonObject{ { "accountID", bankID }, { "actions", banking } },
                          QJsonObject{ { "accountID", floatID }, { "actions", moving } } } } },
        ownerToken);
    ASSERT_EQ(granted.status, 200) << granted.body.toStdString();

    store = makeStore();
    ASSERT_EQ(settle(store->login(kBudi, kPassword)), nullptr);
    store->setAppLanguage(QStringLiteral("en-US"));
    // In USD, 900.00 comes in, 500.00 goes to the float and 120.00 returns. That leaves 520.00 in
    // the bank and 380.00 in the float, so each transfer is covered by the balance before it.
    ASSERT_FALSE(post("income", bankID, std::nullopt, "USD", 90000).isEmpty());
    const QString funding = post("transfer", bankID, floatID, "USD", 50000);
    const QString returned = post("transfer", floatID, bankID, "USD", 12000);
    ASSERT_FALSE(funding.isEmpty());
    ASSERT_FALSE(returned.isEmpty());

    window.show();
    CurrencyFundsDetail sheet(*store, QStringLiteral("USD"), monthOffset(0),
                              QDateTime::currentDateTime(), binding(), &window);
    struct Tile
    {
        QString title;
        qint64 amount;
        QString id;
    };
    // The tiles show the two flows separately: 500.00 and 120.00, not the net 380.00.
    const Tile tiles[] = { { L{ "en-US" }("funding"), 50000, funding },
                           { L{ "en-US" }("returnFunds"), 12000, returned } };
    for (const Tile &tile : tiles) {
        SCOPED_TRACE(tile.title.toStdString());
        DashboardFigureButton *found = nullptr;
        for (DashboardFigureButton *button : sheet.figureButtons()) {
            if (button->accessibleName().startsWith(tile.title + ' '))
                found = button;
        }
        ASSERT_TRUE(found) << buttonNames(sheet).join(" | ").toStdString();
        // The whole name is compared, so the tile must hold the title, one space and the formatted
        // amount and nothing more.
        EXPECT_EQ(found->accessibleName(),
                  tile.title + ' ' + Money::format(tile.amount, "USD", "en-US"));
        // Each tile opens exactly the one record behind it.
        ASSERT_TRUE(found->isEnabled());
        QTest::mouseClick(found, Qt::LeftButton);
        ASSERT_TRUE(sheet.recordsSheet());
        EXPECT_EQ(sheet.recordsSheet()->recordIDs(), QList<QString>{ tile.id });
        sheet.recordsSheet()->dismiss();
    }
}

TEST_F(FundsSheetServiceTest, AMemberWhoLosesCompanyViewSeesTheLockNotice)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    const QString ownerToken = tokenOf(kMai);
    const QString memberID
        = joinedMember(ownerToken, kBudi, QJsonArray{ QStringLiteral("viewCompany") });
    store = makeStore();
    ASSERT_EQ(settle(store->login(kBudi, kPassword)), nullptr);
    ASSERT_TRUE(store->snapshot());
    ASSERT_TRUE(store->snapshot()->currentMember.canViewCompany());
    store->setAppLanguage(QStringLiteral("en-US"));

    window.show();
    CurrencyFundsDetail sheet(*store, QStringLiteral("VND"), monthOffset(0),
                              QDateTime::currentDateTime(), binding(), &window);
    // The starting state for the comparison below: with the right in place the footer is shown,
    // even though this test opens no account.
    EXPECT_TRUE(sheet.footer()->isVisibleTo(&sheet));

    // The right is taken away with the owner's token, past the member's store. That store learns
    // of it through the refresh, and the open sheet has to follow from there.
    const RawReply changed = call("PATCH", QStringLiteral("v1/members/") + memberID,
                                  QJsonObject{ { "permissions", QJsonArray{} } }, ownerToken);
    ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
    ASSERT_EQ(settle(store->refresh(true)), nullptr);
    ASSERT_FALSE(store->snapshot()->currentMember.canViewCompany());

    // The same sheet swaps its way out: the footer goes with the figures, and the toolbar's close
    // button, hidden in the ordinary state, appears so that the notice can still be closed.
    EXPECT_FALSE(sheet.footer()->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.toolbarCloseButton()->isVisibleTo(&sheet));
    EXPECT_TRUE(sheet.contentTexts().contains(FinanceCopy::text("companyViewRestricted", "en-US")));
}
