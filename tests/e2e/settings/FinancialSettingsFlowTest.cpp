// The financial features page and the bookkeeping start setup against the local service: the
// revision they name, the command a retry may send, and a second session changing the settings.
#include "accounts/AccountsView.h"
#include "e2e/shell/ShellFixture.h"

#include "entry/OpeningBalanceForm.h"
#include "entry/OpeningBalanceModel.h"
#include "model/LedgerDay.h"
#include "settings/BookkeepingSetupModel.h"
#include "settings/BookkeepingSetupView.h"
#include "settings/FinancialSettingsModel.h"
#include "settings/FinancialSettingsView.h"
#include "shared/SignInPrimaryButton.h"
#include "shell/WorkspaceBars.h"
#include "shell/WorkspaceSheets.h"
#include "shell/WorkspaceView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QUuid>

namespace {

// Compared as a whole by both tests that lose a reply, one on the features page and one on the
// start setup.
const char *const kUnknownResult
    = "The result is unconfirmed. Checking again only checks the same request. Do not repeat the "
      "operation.";
// Both pages post their commands to this path, so the same constant arms the fault and counts the
// requests in either test.
const QString kCommandsPath = QStringLiteral("v1/financial-settings/commands");

// The tests press the buttons of real pages over stores signed in to the fixture's service, then
// check the page, its model and the store against each other. A false result from settle is what
// they take for a call that succeeded.
class FinancialSettingsFlowTest : public ShellTest
{
protected:
    // Mai's own approved company, signed in.
    std::unique_ptr<LedgerStore> maiStore(bool registerFirst = true)
    {
        // Passing false skips the registration and just signs in, which gives a test a second
        // session in the company an earlier call has made. The checks here are EXPECT because a
        // fatal assertion cannot be used in a function that returns a value.
        auto store = newStore();
        if (registerFirst) {
            EXPECT_FALSE(settle(store->registerAccount(QStringLiteral("Mai"), kEmail, kSecret,
                                                       QStringLiteral("Mai Trading"),
                                                       { QStringLiteral("ID") }, std::nullopt)));
            // An application still waiting for a decision is approved before the login below,
            // which is expected to bring a snapshot of the company. Where none is waiting there is
            // nothing to decide.
            if (store->pendingCompanyRegistration())
                service()->decideApplication(store->pendingCompanyRegistration()->applicationID,
                                             true);
        }
        EXPECT_FALSE(settle(store->login(kEmail, kSecret)));
        EXPECT_TRUE(store->snapshot().has_value());
        return store;
    }

    static qint64 revisionOf(const LedgerStore &store)
    {
        // A company without settings counts as revision 0, the same number its first command has
        // to name as the one it expects.
        const auto &settings = store.snapshot()->financialSettings;
        return settings ? settings->revision : 0;
    }

    static QString daysAgo(int days)
    {
        // The days are taken off in local time and the result is named in the same zone, so the
        // day is the one on this machine's calendar, not the UTC day.
        return LedgerDay::localGregorian(QDateTime::currentDateTime().addDays(-days),
                                         QTimeZone::systemTimeZone());
    }

    static FinancialSettingsCommand configure(qint64 revision, bool contributions, bool dividends)
    {
        // Every call makes a new key, so two calls with equal values are still two different
        // commands. The last two members stay empty, as this kind of command carries just the two
        // switches.
        return { QStringLiteral("configure"),
                 revision,
                 QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                 contributions,
                 dividends,
                 {},
                 {} };
    }

    // A USD account with an opening balance dated `day`; the account's id.
    static QString accountWithOpening(LedgerStore &store, const QString &day)
    {
        AccountCreate create;
        create.name = QStringLiteral("Bank");
        create.currencies = { QStringLiteral("USD") };
        EXPECT_FALSE(settle(store.createAccount(create)));
        // The new account is taken to be the last in the list, so its ID has to be read before
        // another account is created.
        const QString id = store.snapshot()->accounts.last().id;
        TransactionInput opening;
        opening.kind = QStringLiteral("opening");
        opening.date = day;
        opening.targetAccountID = id;
        opening.currency = QStringLiteral("USD");
        // The amount is in minor units: 5000 stands for 50.00 USD.
        opening.amountMinor = 5000;
        opening.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        EXPECT_FALSE(settle(store.postTransaction(opening, false)));
        return id;
    }

    static inline const QString kEmail = QStringLiteral("mai@example.com");
    static inline const QString kSecret = QStringLiteral("correct horse 1");
};

TEST_F(FinancialSettingsFlowTest, AConflictFromASecondSessionIsReviewedAndConfirmedAtTheNewRevision)
{
    // The order matters: the first call registers the company, and the second one signs in to it
    // with the same address and password.
    const auto mine = maiStore();
    const auto other = maiStore(false);
    FinancialSettingsView page(*mine, true);
    page.show();
    FinancialSettingsModel &model = page.model();
    ASSERT_TRUE(model.loaded());
    ASSERT_EQ(model.revision(), 0);
    EXPECT_TRUE(page.contributionsSwitch()->isChecked()); // no settings yet: both on
    EXPECT_TRUE(page.legacyHint()->isVisible());

    // The other session switches dividends off first.
    ASSERT_FALSE(settle(other->submitFinancialSettings(configure(0, true, false), false)));

    // The page still works from revision 0 while the other session has brought the service to 1,
    // so the save that follows names an outdated revision and runs into the conflict.
    page.contributionsSwitch()->click();
    EXPECT_TRUE(page.navigationLocked()); // unsaved edits hold the directory
    page.primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
    // A conflict is a definite answer. Nothing is left to check again, so no command is kept; the
    // model asks for a review instead.
    EXPECT_TRUE(model.needsReview());
    EXPECT_FALSE(model.pending());
    EXPECT_EQ(page.message()->text(),
              "Another member has updated the settings. Your choices have been kept. Review them "
              "before saving again.");
    EXPECT_TRUE(page.reviewBox()->isVisible());
    EXPECT_EQ(page.latestSettings()->text(),
              QString::fromUtf8("Latest company settings · Shareholder contributions Enabled · "
                                "Dividend management Disabled"));
    // The member's choice stays on screen: contributions off, dividends on.
    EXPECT_FALSE(page.contributionsSwitch()->isChecked());
    EXPECT_TRUE(page.dividendsSwitch()->isChecked());
    EXPECT_EQ(page.primaryButton()->text(), "Confirm my choices");
    EXPECT_TRUE(page.primaryButton()->isEnabled());

    // The second press sends the kept choices against the revision learned from the conflict, so
    // this time the service accepts them.
    page.primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
    EXPECT_FALSE(model.needsReview());
    EXPECT_EQ(page.message()->text(), "Settings saved");
    // The other session's change made revision 1 and the confirmed choices made 2; the refused
    // save in between did not count.
    EXPECT_EQ(revisionOf(*mine), 2);
    EXPECT_FALSE(mine->contributionsEnabled());
    EXPECT_TRUE(mine->dividendsEnabled());
    EXPECT_FALSE(page.navigationLocked());

    // Another conflict, this time answered by taking the latest settings.
    ASSERT_FALSE(settle(other->refresh(false)));
    // This command names revision 2 and makes 3 with both features on. The page does not know of
    // it yet, so its next save conflicts again.
    ASSERT_FALSE(settle(other->submitFinancialSettings(configure(2, true, true), false)));
    // Dividends were on, so this click switches them off, a choice that loading the latest
    // settings must undo.
    page.dividendsSwitch()->click();
    page.primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
    ASSERT_TRUE(model.needsReview());
    page.loadLatestButton()->click();
    // Checked straight after the click without waiting: the latest settings came with the
    // conflict, so taking them needs no further answer from the service.
    EXPECT_FALSE(model.needsReview());
    EXPECT_FALSE(page.message()->isVisible());
    EXPECT_TRUE(page.contributionsSwitch()->isChecked());
    EXPECT_TRUE(page.dividendsSwitch()->isChecked());
    EXPECT_EQ(model.revision(), 3);
}

TEST_F(FinancialSettingsFlowTest, ADroppedReplyAndItsRetryAreOneRevisionStep)
{
    const auto store = maiStore();
    FinancialSettingsView page(*store, true);
    page.show();
    FinancialSettingsModel &model = page.model();
    page.dividendsSwitch()->click();
    // The fault has to be armed before the click that sends the command. It loses the reply, not
    // the command: the revision at the end shows that the service carried it out.
    service()->armFault("POST", kCommandsPath, "drop");
    page.primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
    ASSERT_TRUE(model.pending());
    // A copy, because the model clears its pending command later and the test still has to compare
    // with what was first sent.
    const FinancialSettingsCommand kept = *model.pending();
    // A UUID without braces has 32 hexadecimal digits and 4 hyphens, which makes 36 characters.
    EXPECT_EQ(kept.idempotencyKey.size(), 36);
    EXPECT_EQ(kept.idempotencyKey, kept.idempotencyKey.toUpper());
    EXPECT_EQ(page.message()->text(), kUnknownResult);
    EXPECT_EQ(page.primaryButton()->text(), "Check original request result");
    // With the result open the switches are locked, so the page cannot show choices that differ
    // from the command being checked.
    EXPECT_FALSE(page.contributionsSwitch()->isEnabled());
    EXPECT_TRUE(page.navigationLocked());

    // Closing asks first and "keep editing" keeps the command.
    page.closeButton()->click();
    ASSERT_TRUE(page.closeConfirmation());
    page.closeConfirmation()->findChild<QPushButton *>(QStringLiteral("discardKeep"))->click();
    EXPECT_TRUE(waitUntil([&] { return !model.confirmClose(); }));
    EXPECT_EQ(model.pending(), kept);

    // The same button now sends the kept command again under its old key, by which the service can
    // tell a repeat from a new change.
    page.primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
    EXPECT_FALSE(model.pending());
    EXPECT_EQ(page.message()->text(), "Settings saved");
    // Two requests arrived, the one whose reply was lost and its repeat, yet the revision below
    // moves by a single step.
    EXPECT_EQ(service()->requestCount("POST", kCommandsPath), 2);
    EXPECT_EQ(revisionOf(*store), 1); // the service carried the command out once
    EXPECT_FALSE(store->dividendsEnabled());
}

TEST_F(FinancialSettingsFlowTest, TheStartIsConfirmedAtTheEarliestVisibleDay)
{
    const auto store = maiStore();
    const QString earliest = daysAgo(10);
    // The opening balance is the company's only entry, so its day is the latest on which the books
    // can start.
    accountWithOpening(*store, earliest);
    BookkeepingSetupView page(*store, true);
    page.show();
    BookkeepingSetupModel &model = page.model();
    ASSERT_TRUE(model.loaded());
    EXPECT_EQ(model.mode(), "fromExisting");
    EXPECT_EQ(LedgerDay::localGregorian(page.datePicker()->date().startOfDay(),
                                        QTimeZone::systemTimeZone()),
              earliest);
    // The picker starts out on its own upper limit, so the member can go to an earlier day there
    // but not to a later one.
    EXPECT_EQ(page.datePicker()->maximumDate(), page.datePicker()->date());
    EXPECT_EQ(page.modeHint()->text(),
              "First record the funds remaining when you start using the ledger. Historical "
              "contributions can be added optionally without increasing account balances again.");

    // A later day than the entries allow is the service's to refuse; the page stays editable.
    model.setStartDate(model.startDate().addDays(3));
    // The date was set on the model since the picker would not take a day past its maximum. With
    // the entry ten days back, the start sent here is seven days back, after the entry, and is
    // refused.
    page.primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
    // A refusal settles the request, so unlike a lost reply it leaves no command to check and the
    // form stays open for another date.
    EXPECT_FALSE(model.pending());
    EXPECT_TRUE(page.message()->isVisible());
    EXPECT_FALSE(page.message()->text().isEmpty());
    EXPECT_TRUE(model.formEnabled());
    EXPECT_FALSE(model.confirmed());

    // Back to the limit, ten days ago, which is a start the service accepts. The reply to that
    // command is then lost.
    model.setStartDate(model.maximumDate());
    service()->armFault("POST", kCommandsPath, "drop");
    page.primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
    ASSERT_TRUE(model.pending());
    const FinancialSettingsCommand kept = *model.pending();
    EXPECT_EQ(kept.bookkeepingStartDate, earliest);
    EXPECT_EQ(kept.initializationMode, "fromExisting");
    EXPECT_EQ(page.message()->text(), kUnknownResult);
    EXPECT_EQ(page.primaryButton()->text(), "Check original request result");
    EXPECT_FALSE(page.startForm()->isEnabled());
    EXPECT_TRUE(page.navigationLocked());
    // The service did confirm the start: the re-read shows it, the command is still sent again.
    ASSERT_FALSE(settle(store->refresh(false)));
    EXPECT_TRUE(model.confirmed());
    // A confirmed start hides this button at the end of the test. While a command is pending it
    // has to stay, or the member could not find out the result of that command.
    EXPECT_TRUE(page.primaryButton()->isVisible());

    page.primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
    EXPECT_FALSE(model.pending());
    EXPECT_FALSE(page.message()->isVisible());
    // The three requests are the refused late date, the command whose reply was lost, and its
    // repeat.
    EXPECT_EQ(service()->requestCount("POST", kCommandsPath), 3);
    EXPECT_EQ(store->snapshot()->financialSettings->bookkeepingStartDate, earliest);
    EXPECT_EQ(revisionOf(*store), 1); // one start, one revision step
    EXPECT_EQ(page.confirmedDate()->text(), earliest);
    EXPECT_TRUE(page.confirmedModeRow()->isVisible());
    EXPECT_EQ(page.confirmedMode()->text(), "From an existing business");
    EXPECT_FALSE(page.primaryButton()->isVisible());
    EXPECT_FALSE(page.navigationLocked());
}

TEST_F(FinancialSettingsFlowTest, AStartBeforeTheOpeningBalancesNamesThemAndTheWayOut)
{
    const auto store = maiStore();
    const QString openingDay = daysAgo(10);
    accountWithOpening(*store, openingDay);
    BookkeepingSetupView page(*store, true);
    page.show();
    BookkeepingSetupModel &model = page.model();
    // The page proposes the opening's day, ten days ago, so this is fifteen days ago.
    const QDate earlier = model.startDate().addDays(-5);

    // An earlier start is no later than any entry: the opening balance's own day holds it.
    model.setStartDate(earlier);
    page.primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
    // The message has to name the day of the recorded opening, not the refused start date, as that
    // is the day the member may choose instead.
    EXPECT_EQ(page.message()->text(),
              "Opening balances are already recorded on " + openingDay
                  + ", and opening balances belong on the bookkeeping start date. Choose that day "
                    "as the start date or, to start on another day, first reverse those opening "
                    "balances and enter them again once the start is confirmed.");
    EXPECT_TRUE(model.formEnabled());
    EXPECT_FALSE(model.confirmed());

    // The way out named there: reversed, the opening balance no longer holds the start.
    const QString openingID = store->snapshot()->transactions.last().id;
    // The ID was read while the opening was the only transaction, so the last in the list was sure
    // to be the right one.
    ASSERT_FALSE(settle(store->reverseTransaction(openingID, QStringLiteral("restart"))));
    // The date is not set again: the refusal left the earlier day in the form, and the same choice
    // now goes through.
    page.primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !model.saving(); }));
    EXPECT_TRUE(model.confirmed());
    EXPECT_EQ(model.confirmedStartDate(),
              LedgerDay::localGregorian(earlier.startOfDay(), QTimeZone::systemTimeZone()));
}

TEST_F(FinancialSettingsFlowTest, TheSetupListsOpeningsAndOpensTheOpeningBalanceForm)
{
    const auto store = maiStore();
    const QString recorded = accountWithOpening(*store, daysAgo(4));
    AccountCreate create;
    create.name = QStringLiteral("Till");
    // Two currencies in one account, because openings are recorded for each pair of account and
    // currency and the setup has an entry for each pair.
    create.currencies = { QStringLiteral("USD"), QStringLiteral("IDR") };
    ASSERT_FALSE(settle(store->createAccount(create)));
    const QString fresh = store->snapshot()->accounts.last().id;

    BookkeepingSetupView page(*store, false);
    page.show();
    // Without a start date nothing offers the form.
    auto *till = qobject_cast<QLabel *>(page.openingTrailing(fresh, QStringLiteral("USD")));
    // The widget at the end of a row is a label or a button depending on the state. The cast gives
    // null for the other kind, so this assertion also checks that no button is offered yet.
    ASSERT_TRUE(till);
    EXPECT_EQ(till->text(), "Opening balance not recorded");

    page.primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !page.model().saving(); }));
    ASSERT_TRUE(page.model().confirmed());
    // The widgets are asked for again after the confirmation, since a row that had a label before
    // may have a button now.
    auto *bank = qobject_cast<QLabel *>(page.openingTrailing(recorded, QStringLiteral("USD")));
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->text(), "Opening balance recorded");
    auto *enter = qobject_cast<QPushButton *>(page.openingTrailing(fresh, QStringLiteral("IDR")));
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->text(), "Enter opening balance");

    // The button opens the opening-balance form for that account and currency, dated on the
    // confirmed start rather than today.
    enter->click();
    auto *form = qobject_cast<OpeningBalanceForm *>(page.followUpSheet());
    ASSERT_TRUE(form);
    EXPECT_TRUE(waitUntil([&] { return form->model().loaded(); }));
    EXPECT_EQ(form->model().accountID(), fresh);
    EXPECT_EQ(form->model().currency(), "IDR");
    // The start was confirmed at the proposed day, which comes from the Bank account's opening
    // four days ago.
    EXPECT_EQ(form->model().recordingDate(), daysAgo(4));
    form->closeButton()->click();
    EXPECT_TRUE(waitUntil([&] { return !page.model().sheet(); }));

    // The fund-accounts step hosts the accounts page; an account made while it is open shows
    // there and as a row of the setup, and Close ends the step.
    page.accountsButton()->click();
    EXPECT_EQ(page.model().sheet(), SetupDestination::accounts());
    auto *accountsSheet = qobject_cast<SettingsPageSheet *>(page.followUpSheet());
    ASSERT_TRUE(accountsSheet);
    EXPECT_EQ(accountsSheet->page()->title(), "Manage fund accounts");
    auto *accounts = accountsSheet->findChild<AccountsView *>();
    ASSERT_TRUE(accounts);
    // The two are Bank and Till.
    EXPECT_EQ(accounts->lists().active.size(), 2);
    // The third account is made through the store, not through the page, to show that the open
    // pages follow changes they did not start.
    AccountCreate drawer;
    drawer.name = QStringLiteral("Drawer");
    drawer.currencies = { QStringLiteral("USD") };
    ASSERT_FALSE(settle(store->createAccount(drawer)));
    const QString made = store->snapshot()->accounts.last().id;
    EXPECT_TRUE(waitUntil([&] { return accounts->lists().active.size() == 3; }));
    // Just the presence of the row matters here, so the widget is not cast to either kind.
    EXPECT_TRUE(page.openingTrailing(made, QStringLiteral("USD")));
    auto *close = accountsSheet->findChild<QPushButton *>(QStringLiteral("setupAccountsClose"));
    ASSERT_TRUE(close);
    close->click();
    EXPECT_TRUE(waitUntil([&] { return !page.model().sheet(); }));
}

TEST_F(FinancialSettingsFlowTest, TheWorkspaceNoticeOpensTheSetupAsASheetOfItsOwn)
{
    // Done before the workspace is built, so that the factories are in place when the notice asks
    // for its sheet.
    WorkspaceSheets::registerFactories();
    const auto store = maiStore();
    // The features are now configured but no start is confirmed, the state in which the workspace
    // shows its notice.
    ASSERT_FALSE(settle(store->submitFinancialSettings(configure(0, true, true), false)));
    WorkspaceView workspace(*store, *store->snapshot(), settings());
    workspace.show();
    ASSERT_TRUE(workspace.banner());
    workspace.banner()->setupButton()->click();
    auto *sheet = workspace.findChild<SettingsPageSheet *>();
    ASSERT_TRUE(sheet);
    auto *page = qobject_cast<BookkeepingSetupView *>(sheet->page());
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isEmbedded());
    EXPECT_EQ(page->title(), "Bookkeeping setup");
    EXPECT_EQ(page->pageSize(), QSize(620, 580));
    page->closeButton()->click();
    EXPECT_TRUE(
        waitUntil([&] { return !workspace.isSheetPresented(WorkspaceSheet::bookkeepingSetup); }));
}

} // namespace
