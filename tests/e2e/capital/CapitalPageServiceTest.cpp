// The capital page while the service changes things under it: rights taken and given back, a
// second session of the same member, dividends paid and reversed from the dividends tab, and a
// company switch while a contribution's result is unconfirmed.
#include "CapitalPageFixture.h"

#include "capital/CapitalSettingsData.h"
#include "capital/CapitalSettingsView.h"
#include "dividends/DividendActionForm.h"
#include "dividends/DividendBatchDetail.h"
#include "dividends/DividendMovementList.h"
#include "dividends/DividendPersonDetail.h"
#include "dividends/DividendsView.h"
#include "foundation/LedgerSurfaces.h"
#include "model/JsonCodec.h"
#include "model/LedgerDay.h"
#include "money/Money.h"
#include "period/LedgerClock.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendSharedViews.h"
#include "shared/DividendsCopy.h"
#include "support/FormEditing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// The dividend book is open to whoever manages the company, so taking the book away takes that
// right too.
const QList<QString> kWithoutDividendRights{ "viewCompany", "exportData",     "viewCapital",
                                             "postCapital", "correctCapital", "exportCapital" };
// Drops the four capital rights but keeps manageCompany, so giving these rights back doesn't
// involve the management right, unlike with the list above.
const QList<QString> kWithoutCapitalRights{
    "viewCompany",     "manageCompany", "exportData",       "viewDividends",
    "settleDividends", "postDividends", "correctDividends", "exportDividends",
};

// A member whose rights the owner changes from a session of the owner's own; the member's page
// learns of it on its next refresh, as it would in the running application.
class CapitalMemberRightsTest : public CapitalPageFlowTest
{
protected:
    // Called from SetUp before grant() and configure(), which then act through the member's
    // session. The owner comes first because the account and the invitation need the owner's
    // token; the account must exist before grant() hands out account rights; the store logs in
    // last, as the member and not as the owner.
    void signIn() override
    {
        approvedOwner(kMai, QStringLiteral("Mai Trading"));
        ownerToken = tokenOf(kMai);
        ASSERT_EQ(call("POST", QStringLiteral("v1/accounts"),
                       QJsonObject{ { "name", "Main" }, { "currencies", QJsonArray{ "USD" } } },
                       ownerToken)
                      .status,
                  200);
        memberID
            = joinedMember(ownerToken, kBudi, QJsonArray::fromStringList(kCapitalPagePermissions));
        ASSERT_EQ(apiErrorOf(settle(store->login(kBudi, kPassword))), std::nullopt);
    }

    // The change goes out with the owner's token, past the member's store, so the store learns of
    // it only through the refresh. The refresh and the event passes are part of the helper so that
    // callers can check the page at once. A failed ASSERT here leaves the helper, not the calling
    // test.
    void setRightsFromOwner(const QList<QString> &permissions)
    {
        const RawReply reply = call(
            "PATCH", QStringLiteral("v1/members/") + memberID,
            QJsonObject{ { "permissions", QJsonArray::fromStringList(permissions) } }, ownerToken);
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
        ASSERT_EQ(apiErrorOf(settle(store->refresh(true))), std::nullopt);
        drain();
    }

    // Needed where the member has lost manageCompany, since configure() would send the command in
    // the member's own session. The expected revision is read from the member's store, which
    // therefore has to be up to date; the refresh at the end keeps it so for the next call.
    // Settings must already exist, which SetUp's configure() sees to.
    void configureFromOwner(bool contributions, bool dividends)
    {
        FinancialSettingsCommand command;
        command.action = QStringLiteral("configure");
        command.expectedRevision = store->snapshot()->financialSettings->revision;
        command.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        command.contributionsEnabled = contributions;
        command.dividendsEnabled = dividends;
        const RawReply reply
            = call("POST", QStringLiteral("v1/financial-settings/commands"),
                   QJsonDocument::fromJson(Json::encode(command)).object(), ownerToken);
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
        ASSERT_EQ(apiErrorOf(settle(store->refresh(true))), std::nullopt);
        drain();
    }

    QString ownerToken;
    QString memberID;
};

// The lock is searched for under the button's parent, not in the button, so this tells tabs apart
// only while each tab has a parent of its own. A tab that isn't drawn counts as having no lock.
bool capitalTabShowsLock(const CapitalView &view, CapitalTab tab)
{
    const LedgerSectionTab *button = view.tabButton(tab);
    return button && button->parentWidget()
        && button->parentWidget()->findChild<QLabel *>(QStringLiteral("tabLock"));
}

// Free to switch tabs: nothing presented, every tab button enabled.
bool capitalTabsEnabled(const CapitalView &view)
{
    // An empty tab bar counts as not enabled. Without this test the loop below would run zero
    // times and a page without tabs would pass as ready.
    if (view.state().presentationActive() || view.tabButtons().isEmpty())
        return false;
    for (const LedgerSectionTab *button : view.tabButtons()) {
        if (!button->isEnabled())
            return false;
    }
    return true;
}

// Collects the text of labels at any depth, hidden ones included, so callers can look for a
// sentence without knowing where the notice places it.
QStringList capitalNoticeTexts(const QWidget &notice)
{
    QStringList texts;
    for (const QLabel *label : notice.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

// Takes both the moment and the time zone from LedgerClock, so commands built by hand are dated by
// the ledger's clock and not by a separate reading of the system date.
QString capitalServiceToday()
{
    return LedgerDay::localGregorian(LedgerClock::now(), LedgerClock::timeZone());
}

// Each case begins and ends with the full set of rights, so the second case depends on the first
// having given them back. The rights are taken away while the tab they open is showing, which
// makes the fall back visible.
TEST_F(CapitalMemberRightsTest, ARightTakenAwayLocksItsTabUntilItIsGivenBack)
{
    struct Case
    {
        // A case has to be consistent in itself: startOn must be a tab that the kept rights no
        // longer open, fallsBackTo one that they do, and pressed one of the locked tabs.
        const char *name;
        QList<QString> kept;
        CapitalTab startOn;
        CapitalTab fallsBackTo;
        QList<CapitalTab> locked;
        CapitalTab pressed;
        const char *help;
        // Giving back the management right changes the workspace's pages, which builds the
        // capital page afresh: it then opens on its first tab instead of the one pressed.
        CapitalTab shownAfter;
    };
    const Case cases[] = {
        { "no dividend rights",
          kWithoutDividendRights,
          CapitalTab::dividends,
          CapitalTab::contributions,
          { CapitalTab::dividends },
          CapitalTab::dividends,
          "dividendPermissionHelp",
          CapitalTab::overview },
        { "no capital rights",
          kWithoutCapitalRights,
          CapitalTab::contributions,
          CapitalTab::dividends,
          { CapitalTab::overview, CapitalTab::contributions },
          CapitalTab::overview,
          "capitalPermissionHelp",
          CapitalTab::overview },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CapitalView *view = page();
        ASSERT_TRUE(view);
        QTest::mouseClick(view->tabButton(c.startOn), Qt::LeftButton);
        drain();
        ASSERT_EQ(view->state().selectedTab(), c.startOn);

        // Taken away through the service while the tab shows: the page falls back, and with the
        // features still on every tab stays drawn, the ones out of reach with their lock.
        setRightsFromOwner(c.kept);
        // Looked up again because losing a right can make the workspace rebuild the page, as
        // giving one back does.
        view = page();
        ASSERT_TRUE(view);
        // Without dividend rights the page lands on contributions, although the overview is
        // unlocked too. Without capital rights dividends is the one tab left in reach.
        EXPECT_EQ(view->state().selectedTab(), c.fallsBackTo);
        ASSERT_EQ(view->tabButtons().size(), 3);
        for (CapitalTab tab :
             { CapitalTab::overview, CapitalTab::contributions, CapitalTab::dividends }) {
            const bool locked = c.locked.contains(tab);
            EXPECT_EQ(capitalTabShowsLock(*view, tab), locked)
                << CapitalTabs::rawValue(tab).toStdString();
            // The tab's raw value doubles as the key of its title, and the lock is announced by
            // text added after that title, so a screen reader hears the reason as well.
            const QString title
                = CapitalCopy::text(CapitalTabs::rawValue(tab), QStringLiteral("en-US"));
            EXPECT_EQ(view->tabButton(tab)->accessibleName(),
                      locked ? title + QStringLiteral(" · Viewing permission required") : title);
        }

        // Pressing a locked tab shows why, draws that tab as selected and keeps the tab behind.
        QTest::mouseClick(view->tabButton(c.pressed), Qt::LeftButton);
        drain();
        // Two values are kept apart here: lockedTab() is the tab that was pressed, tab() the one
        // still usable behind it. In the first case these are dividends and contributions.
        EXPECT_EQ(view->state().lockedTab(), c.pressed);
        EXPECT_EQ(view->state().tab(), c.fallsBackTo);
        auto *notice = view->findChild<EmptyLedgerView *>(QStringLiteral("capitalLockedNotice"));
        ASSERT_TRUE(notice);
        EXPECT_TRUE(notice->isVisible());
        const QStringList texts = capitalNoticeTexts(*notice);
        // The notice carries two sentences: a general one shared by both cases and a help text
        // that depends on which kind of right is missing.
        EXPECT_TRUE(texts.contains(
            CapitalCopy::text(QStringLiteral("viewPermissionRequired"), QStringLiteral("en-US"))));
        EXPECT_TRUE(texts.contains(
            CapitalCopy::text(QString::fromLatin1(c.help), QStringLiteral("en-US"))));
        EXPECT_TRUE(view->tabButton(c.pressed)->isChecked());
        EXPECT_FALSE(view->tabButton(c.fallsBackTo)->isChecked());

        // Given back: the lock and the notice go.
        setRightsFromOwner(kCapitalPagePermissions);
        view = page();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->state().lockedTab(), std::nullopt);
        // Both cases expect the overview, for different reasons. In the first the rebuilt page
        // opens on its first tab although dividends was pressed; in the second the overview is
        // itself the pressed tab and now opens.
        EXPECT_EQ(view->state().selectedTab(), c.shownAfter);
        EXPECT_FALSE(view->findChild<EmptyLedgerView *>(QStringLiteral("capitalLockedNotice")));
        EXPECT_FALSE(capitalTabShowsLock(*view, c.pressed));
    }
}

TEST_F(CapitalMemberRightsTest, ALockedTabIsForgottenWhenItsFeatureIsSwitchedOff)
{
    // Takes the dividend rights first, so that pressing the dividends tab records it as the locked
    // tab instead of opening it.
    setRightsFromOwner(kWithoutDividendRights);
    QTest::mouseClick(page()->tabButton(CapitalTab::dividends), Qt::LeftButton);
    drain();
    ASSERT_EQ(page()->state().lockedTab(), CapitalTab::dividends);

    // Dividends off: no tab bar, no notice, the contributions page.
    configureFromOwner(true, false);
    CapitalView *view = page();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->state().lockedTab(), std::nullopt);
    EXPECT_TRUE(view->tabButtons().isEmpty());
    EXPECT_FALSE(view->findChild<EmptyLedgerView *>(QStringLiteral("capitalLockedNotice")));
    EXPECT_TRUE(view->contributions());

    // On again: the lock is drawn again, nothing is pressed, the contributions stay.
    configureFromOwner(true, true);
    view = page();
    ASSERT_TRUE(view);
    // The earlier press isn't remembered across the switch: the tab comes back with its lock, but
    // the notice would need a new press.
    EXPECT_EQ(view->state().lockedTab(), std::nullopt);
    // With full rights, going from one tab back to three lands on the overview, as
    // TabsFollowTheFeatureSwitches checks. This member still lacks the dividend rights, and the
    // page stays on contributions.
    EXPECT_EQ(view->state().selectedTab(), CapitalTab::contributions);
    EXPECT_TRUE(capitalTabShowsLock(*view, CapitalTab::dividends));
    EXPECT_FALSE(view->findChild<EmptyLedgerView *>(QStringLiteral("capitalLockedNotice")));
    EXPECT_TRUE(view->contributions());
}

TEST_F(CapitalPageFlowTest, TheDividendsTabPaysAndReversesAnAllocationLine)
{
    CapitalView *view = page();
    QTest::mouseClick(view->tabButton(CapitalTab::dividends), Qt::LeftButton);
    drain();
    auto *dividends = qobject_cast<DividendsView *>(view->tabPage());
    ASSERT_TRUE(dividends);
    // A copy, so the batch id, the currency and the participant stay usable after the payment and
    // the reversal have changed the store's snapshot.
    const DividendBatch batch = store->snapshot()->dividends->batches.first();
    // The sample paid the owner half; the investor's line is open.
    const QString investor = batch.lines.last().participantID;

    // A participant's detail holds the page's tab while it is up, and lets go once closed.
    dividends->openPerson(investor, batch.currency);
    QPointer<DividendPersonDetail> person = dividends->personDetail();
    ASSERT_TRUE(person);
    drain();
    EXPECT_TRUE(view->state().presentationActive());
    person->dismiss();
    // The tabs are polled through page() because they are freed some time after the sheet is
    // dismissed, not necessarily within the same call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return capitalTabsEnabled(*page()); }, 10'000));

    dividends->openBatch(batch.id);
    QPointer<DividendBatchDetail> detail = dividends->batchDetail();
    ASSERT_TRUE(detail);
    drain();
    // The page holds its tab while the dividends tab presents something.
    EXPECT_TRUE(view->state().presentationActive());
    EXPECT_FALSE(capitalTabsEnabled(*view));
    // The line's figures before any payment. They serve twice: the payment must make the line
    // differ from them, and the reversal must bring back exactly these.
    const QList<QString> open = detail->lineFigures(investor);
    ASSERT_TRUE(detail->payButton(investor));
    QTest::mouseClick(detail->payButton(investor), Qt::LeftButton);
    QPointer<DividendActionForm> pay = qobject_cast<DividendActionForm *>(detail->openedSheet());
    ASSERT_TRUE(pay);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pay->model().state().initialized; }, 10'000));
    // The account is filled in by the form's own initialization, so the test adds just the amount
    // before saving.
    EXPECT_FALSE(pay->model().state().accountID.isEmpty());
    pay->model().state().amount = QStringLiteral("10");
    pay->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pay.isNull() || !pay->isVisible(); }, 30'000));
    EXPECT_EQ(store->errorMessage(), std::nullopt);

    const DividendMovement *paid = nullptr;
    // The participant test keeps out the sample's payment to the owner. The loop runs on after a
    // match, so if several payments fit, the last one is taken.
    for (const DividendMovement &m : store->snapshot()->dividends->movements) {
        if (m.kind == QLatin1String("payment") && m.participantID == investor)
            paid = &m;
    }
    ASSERT_TRUE(paid);
    // The id is copied out because paid points into the store's snapshot, which the reversal below
    // will replace or change.
    const QString paymentID = paid->id;
    EXPECT_EQ(paid->amountMinor,
              Money::parse(QStringLiteral("10"), batch.currency, QStringLiteral("en-US")));
    // Waits for the open detail to redraw itself with the payment, before it is dismissed; opening
    // it afresh later would not show that it follows the store.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail->lineFigures(investor) != open; }, 10'000));
    detail->dismiss();
    ASSERT_TRUE(QTest::qWaitFor([&] { return capitalTabsEnabled(*page()); }, 10'000));

    // The payment's row on the same tab reverses it.
    DividendMovementList *rows = dividends->movementList();
    ASSERT_TRUE(rows);
    // The new payment's row has to be listed and to offer the reversal before trigger() can act on
    // it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rows->actions(paymentID).contains(DividendMovementAction::reverse); },
        10'000));
    rows->trigger(paymentID, DividendMovementAction::reverse);
    QPointer<DividendActionForm> reverse
        = qobject_cast<DividendActionForm *>(rows->actionSheet(paymentID));
    ASSERT_TRUE(reverse);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reverse->model().state().initialized; }, 10'000));
    // A note is all that gets filled in. The amount is left to the form, and the comparison at the
    // end shows that the full 10 came back.
    reverse->model().state().note = QStringLiteral("Paid to the wrong person");
    reverse->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reverse.isNull() || !reverse->isVisible(); }, 30'000));
    EXPECT_EQ(store->errorMessage(), std::nullopt);

    const DividendMovement *reversed = nullptr;
    // Looked up by the payment's id: a reversal leaves the original movement in the book and marks
    // it through reversedBy instead of removing it.
    for (const DividendMovement &m : store->snapshot()->dividends->movements) {
        if (m.id == paymentID)
            reversed = &m;
    }
    ASSERT_TRUE(reversed);
    EXPECT_TRUE(reversed->reversedBy);
    // A negative row means that the list doesn't hold the payment yet, so the wait also keeps an
    // invalid index out of the entry() call below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->listModel()->rowOf(paymentID) >= 0; }));
    EXPECT_EQ(rows->listModel()->entry(rows->listModel()->rowOf(paymentID)).model->marks("en-US"),
              QList<QString>{ "Reversed" });
    // The line is open again by the whole amount.
    dividends->openBatch(batch.id);
    ASSERT_TRUE(dividends->batchDetail());
    // The detail was dismissed after the payment and is opened anew here, so its figures are drawn
    // from the book after the reversal.
    EXPECT_EQ(dividends->batchDetail()->lineFigures(investor), open);
    dividends->batchDetail()->dismiss();
}

TEST_F(CapitalPageFlowTest, AConflictFromASecondSessionReloadsTheFormAndKeepsWhatWasTyped)
{
    CapitalOverviewView *overview = page()->overview();
    ASSERT_TRUE(overview);
    const QString currency = store->snapshot()->capital->currencies.first();
    const QString participant = store->snapshot()->capital->participants.first().id;
    overview->setCurrency(currency);
    drain();
    QPointer<CapitalActionForm> form = openContribution(*overview);
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->model().state().initialized; }, 10'000));
    // The participant is set in the model, while amount and note are typed into their fields,
    // because the test has to show that the text on screen survives the reload as well as the
    // draft.
    form->model().state().participantID = participant;
    auto *amount = form->findChild<QLineEdit *>(QStringLiteral("capitalAmount"));
    auto *note = form->findChild<QPlainTextEdit *>(QStringLiteral("capitalNote"));
    ASSERT_TRUE(amount && note);
    QTest::keyClicks(amount, QStringLiteral("1250"));
    QTest::keyClicks(note, QStringLiteral("Second tranche"));
    ASSERT_EQ(form->model().state().amount, QStringLiteral("1250"));
    // The revision the form was opened against. A missing one counts as -1, so a form that lost
    // its revision in the reload fails the greater-than check further down.
    const qint64 captured = form->model().state().revision.value_or(-1);

    // The same member, signed in a second time, adds a participant meanwhile.
    auto elsewhere = makeStore();
    // The second store signs in by restoring the session the first one left behind, not by a new
    // login. The company ids are compared next, since a conflict can arise only if both stores
    // work on the same book.
    ASSERT_EQ(settle(elsewhere->restoreSession()), nullptr);
    ASSERT_TRUE(elsewhere->snapshot());
    ASSERT_EQ(elsewhere->snapshot()->company.id, store->snapshot()->company.id);
    CapitalCommand add;
    add.action = QStringLiteral("setParticipant");
    // Uses the second store's own current revision, so the service accepts the command and the
    // book moves on. The open form still holds the revision it captured before, which makes its
    // next save the outdated one.
    add.expectedRevision = elsewhere->snapshot()->capital->revision;
    add.date = capitalServiceToday();
    add.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    add.name = QStringLiteral("Nadia");
    ASSERT_EQ(apiErrorOf(settle(elsewhere->submitCapital(add, false))), std::nullopt);

    // Saving meets the newer book: the reload block shows and saving waits for it.
    form->save();
    // Waiting for saving to end matters: the save button could also be disabled just because a
    // request is running, and the check below has to see it held back by the needed reload.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->model().state().needsReload && !form->model().state().saving; },
        30'000));
    auto *reload = form->findChild<QPushButton *>(QStringLiteral("capitalReload"));
    ASSERT_TRUE(reload);
    EXPECT_TRUE(reload->isVisible());
    EXPECT_FALSE(form->footer()->saveButton()->isEnabled());
    EXPECT_TRUE(form->model().state().errorMessage);

    QTest::mouseClick(reload, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !form->model().state().needsReload && !form->model().state().saving; },
        30'000));
    EXPECT_FALSE(form->model().state().errorMessage);
    EXPECT_GT(form->model().state().revision.value_or(-1), captured);
    // The people are read from the form's own captured list, not from the store, so finding Nadia
    // there shows that the form itself took in the newer book.
    QStringList people;
    for (const CapitalParticipant &p : form->model().state().capturedPeople)
        people.append(p.name);
    EXPECT_TRUE(people.contains(QStringLiteral("Nadia")));
    // What was typed is still there, on screen and in the draft.
    amount = form->findChild<QLineEdit *>(QStringLiteral("capitalAmount"));
    note = form->findChild<QPlainTextEdit *>(QStringLiteral("capitalNote"));
    ASSERT_TRUE(amount && note);
    EXPECT_EQ(amount->text(), QStringLiteral("1250"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Second tranche"));
    EXPECT_EQ(form->model().state().participantID, participant);
    EXPECT_TRUE(form->footer()->saveButton()->isEnabled());

    // closes() takes a pointer to the base sheet, so a second QPointer of that type is made before
    // the save can delete the form.
    QPointer<LedgerSheet> sheet = form.data();
    form->save();
    ASSERT_TRUE(closes(sheet));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    const QList<CapitalContribution> &recorded = store->snapshot()->capital->contributions;
    // A count of one also shows that the attempt that met the conflict recorded nothing.
    ASSERT_EQ(recorded.size(), 1);
    EXPECT_EQ(recorded.first().amountMinor,
              Money::parse(QStringLiteral("1250"), currency, QStringLiteral("en-US")));
    // The note travels with the ledger record that books it.
    ASSERT_TRUE(recorded.first().transactionID);
    // The note is looked for on the transaction that the contribution names, so the same text on
    // an unrelated entry wouldn't count.
    bool noted = false;
    for (const LedgerTransaction &t : store->snapshot()->transactions)
        noted |= t.id == *recorded.first().transactionID && t.note == u"Second tranche";
    EXPECT_TRUE(noted);
}

// The owner of two companies, so the store can switch between them through the service.
class CapitalCompanySwitchTest : public CapitalPageFlowTest
{
protected:
    // The application for the second company has to be approved before the companies are listed,
    // or the new one may be missing from the choices. The store stays in the first company
    // throughout, so SetUp's grant() and configure() apply to that one alone.
    void signIn() override
    {
        approvedOwner(kMai, QStringLiteral("Mai Trading"));
        ASSERT_EQ(apiErrorOf(settle(store->login(kMai, kPassword))), std::nullopt);
        AccountCreate main;
        main.name = QStringLiteral("Main");
        main.currencies = { QStringLiteral("USD") };
        ASSERT_EQ(apiErrorOf(settle(store->createAccount(main))), std::nullopt);
        const auto applied = settle(
            store->createAnotherCompany(QStringLiteral("Mai Export"), QStringLiteral("capital-2")));
        ASSERT_TRUE(applied.value);
        service().decideApplication(applied.value->applicationID, true);
        const auto choices = settle(store->listCompanies());
        ASSERT_TRUE(choices.value);
        for (const CompanyChoice &choice : choices.value->companies) {
            // The store is still in the first company, so the choice with a different id is the
            // second one. If none differs, secondCompany stays empty and the check below fails.
            if (choice.id != store->snapshot()->company.id)
                secondCompany = choice.id;
        }
        ASSERT_FALSE(secondCompany.isEmpty());
    }

    // Both companies show the capital page with a participant, so the page stays up across a
    // switch and only what belonged to the company left goes. Ends in the first company.
    void showCapitalInBothCompanies()
    {
        // SetUp has already prepared the first company, so rights and switches are set here for
        // the second only. These helpers work on whichever company the store currently holds,
        // which is why the switch comes before them.
        const QString firstCompany = store->snapshot()->company.id;
        ASSERT_EQ(apiErrorOf(settle(store->switchCompany(secondCompany))), std::nullopt);
        grant(kCapitalPagePermissions);
        configure(true, true);
        addParticipant(QStringLiteral("Export Partner"));
        ASSERT_EQ(apiErrorOf(settle(store->switchCompany(firstCompany))), std::nullopt);
        addParticipant(QStringLiteral("Lotus Fund"));
        drain();
    }

    // Reads the revision afresh and makes a new idempotency key on each call, so it can be called
    // again after a switch. A failure ends just this helper and its caller continues, so tests
    // check HasFatalFailure() afterwards.
    void addParticipant(const QString &name)
    {
        CapitalCommand person;
        person.action = QStringLiteral("setParticipant");
        person.expectedRevision = store->snapshot()->capital->revision;
        person.date = capitalServiceToday();
        person.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        person.name = name;
        ASSERT_EQ(apiErrorOf(settle(store->submitCapital(person, false))), std::nullopt);
    }

    QString secondCompany;
};

TEST_F(CapitalCompanySwitchTest, SwitchingCompanyOverAnUnconfirmedContributionClosesItWithAWarning)
{
    // The company here isn't the sample one and needs a participant before a contribution can name
    // one; participants.first() below relies on it.
    CapitalCommand person;
    person.action = QStringLiteral("setParticipant");
    person.expectedRevision = store->snapshot()->capital->revision;
    person.date = capitalServiceToday();
    person.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    person.name = QStringLiteral("Lotus Fund");
    ASSERT_EQ(apiErrorOf(settle(store->submitCapital(person, false))), std::nullopt);
    drain();

    CapitalOverviewView *overview = page()->overview();
    ASSERT_TRUE(overview && overview->addButton());
    QPointer<LedgerSheet> sheet = openContribution(*overview);
    ASSERT_TRUE(sheet);
    CapitalActionForm *form = overview->form();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->model().state().initialized; }, 10'000));
    form->model().state().participantID = store->snapshot()->capital->participants.first().id;
    form->model().state().amount = QStringLiteral("75");
    // Armed last, when the draft is complete, so the command that save() sends is the one to meet
    // the fault.
    service().armFault("POST", QStringLiteral("v1/capital/commands"), QStringLiteral("drop"));
    form->save();
    // Pending with saving off means that the attempt is over and its result still unknown, which
    // is the state the company switch has to meet.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->model().state().pending && !form->model().state().saving; }, 60'000));
    EXPECT_TRUE(page()->state().presentationActive());

    // The member turns to the other company: the sheet goes, and says what it leaves behind.
    ASSERT_EQ(apiErrorOf(settle(store->switchCompany(secondCompany))), std::nullopt);
    ASSERT_EQ(store->snapshot()->company.id, secondCompany);
    ASSERT_TRUE(closes(sheet));
    // The switch itself succeeded, so this message doesn't report a failed call: it is the warning
    // left by closing a form whose contribution was unconfirmed.
    EXPECT_EQ(store->errorMessage(),
              DividendsCopy::text(QStringLiteral("uncertainClose"), QStringLiteral("en-US")));
    drain();
    // This test hasn't set up capital in the second company, so the workspace may show no capital
    // page there. The state is checked only if a page exists.
    if (CapitalView *now = page()) {
        EXPECT_FALSE(now->state().presentationActive());
    }
}

TEST_F(CapitalCompanySwitchTest, ASwitchThroughTheServiceClosesThePanelAndEverySheet)
{
    const QString firstCompany = store->snapshot()->company.id;
    showCapitalInBothCompanies();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(page());

    enum class Opened { settingsWithForm, contributionFromAdd, allocationFromAdd };
    struct Case
    {
        const char *name;
        Opened opened;
    };
    const Case cases[] = {
        { "settings with a participant form over it", Opened::settingsWithForm },
        { "a contribution from Add", Opened::contributionFromAdd },
        { "an allocation from Add", Opened::allocationFromAdd },
    };
    // Tracks where the store is, because the cases run in one session and switch back and forth:
    // first to second, second to first, then first to second again.
    QString company = firstCompany;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CapitalView *view = page();
        ASSERT_TRUE(view);
        const QString participant = store->snapshot()->capital->participants.first().id;
        // value(0) gives an empty string if the company has no currency yet, where first() would
        // need a list that isn't empty.
        view->openPerson(
            { participant, store->snapshot()->capital->currencies.value(0), std::nullopt });
        drain();
        ASSERT_TRUE(view->personDetail());

        // Held as plain widgets because the settings sheet, the contribution form and the dividend
        // form have different types. QPointer lets the wait below notice a sheet that was deleted.
        QList<QPointer<QWidget>> sheets;
        switch (c.opened) {
        case Opened::settingsWithForm: {
            view->openSettings();
            CapitalSettingsView *settings = view->settingsSheet();
            ASSERT_TRUE(settings);
            settings->openForm(CapitalSettingsData::route(CapitalAction::kSetParticipant));
            ASSERT_TRUE(settings->form());
            // Two sheets are stacked in this case, and both have to go; closing just the form on
            // top would leave the settings of the company that was left.
            sheets = { settings, settings->form() };
            break;
        }
        case Opened::contributionFromAdd:
        case Opened::allocationFromAdd: {
            ASSERT_TRUE(view->tabButton(CapitalTab::overview));
            // The add button belongs to the overview, and an earlier round may have left another
            // tab showing.
            QTest::mouseClick(view->tabButton(CapitalTab::overview), Qt::LeftButton);
            drain();
            CapitalOverviewView *overview = page()->overview();
            ASSERT_TRUE(overview && overview->addButton());
            const QString action = c.opened == Opened::contributionFromAdd
                ? QStringLiteral("contribute")
                : QStringLiteral("allocate");
            ASSERT_TRUE(chooseCreation(*overview, action));
            QWidget *sheet = c.opened == Opened::contributionFromAdd
                ? static_cast<QWidget *>(overview->form())
                : overview->dividendForm();
            ASSERT_TRUE(sheet);
            sheets = { sheet };
            break;
        }
        }
        drain();
        // Makes sure that something is really presented before the switch; otherwise the closing
        // checks below would pass without having tested anything.
        ASSERT_TRUE(page()->state().presentationActive());

        company = company == firstCompany ? secondCompany : firstCompany;
        ASSERT_EQ(apiErrorOf(settle(store->switchCompany(company))), std::nullopt);
        ASSERT_EQ(store->snapshot()->company.id, company);
        for (const QPointer<QWidget> &sheet : sheets)
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return sheet.isNull() || !sheet->isVisible(); }, 10'000));
        drain();
        view = page();
        // The page must still exist here, unlike in the test before, because both companies were
        // given the capital page beforehand.
        ASSERT_TRUE(view);
        EXPECT_EQ(view->state().person(), std::nullopt);
        EXPECT_EQ(view->personDetail(), nullptr);
        EXPECT_FALSE(view->state().settings());
        EXPECT_FALSE(view->settingsSheet());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page()->state().presentationActive(); }, 10'000));
        EXPECT_TRUE(page()->showsMainColumn());
    }
}

TEST_F(CapitalCompanySwitchTest, ASwitchWhileTheDiscardQuestionIsOpenClosesTheSheetAndTheQuestion)
{
    const QString firstCompany = store->snapshot()->company.id;
    showCapitalInBothCompanies();
    if (HasFatalFailure())
        return;

    // Carried from one round to the next: the contribution round moves from the first company to
    // the second, and the allocation round moves back.
    QString company = firstCompany;
    for (const QString &action : { QStringLiteral("contribute"), QStringLiteral("allocate") }) {
        SCOPED_TRACE(action.toStdString());
        ASSERT_TRUE(page());
        CapitalOverviewView *overview = page()->overview();
        ASSERT_TRUE(overview && overview->addButton());
        ASSERT_TRUE(chooseCreation(*overview, action));
        const QPointer<LedgerSheet> sheet = action == QStringLiteral("contribute")
            ? static_cast<LedgerSheet *>(overview->form())
            : qobject_cast<LedgerSheet *>(overview->dividendForm());
        ASSERT_TRUE(sheet);
        drain();
        // An amount is typed where the sheet has this field, so that the draft differs from an
        // untouched one when the discard question comes up.
        if (auto *amount = sheet->findChild<QLineEdit *>(QStringLiteral("capitalAmount")))
            QTest::keyClicks(amount, QStringLiteral("75"));

        // The member leaves the question open; meanwhile the company changes underneath (as a
        // refresh that meets another company would), which closes and deletes the sheet.
        company = company == firstCompany ? secondCompany : firstCompany;
        // Kept outside the lambda because the task has to outlive the timer callback that starts
        // it; it is awaited further down.
        std::optional<QCoro::Task<void>> switching;
        // Queued before the question is asked, so the switch starts once events are processed,
        // even if the question runs an event loop of its own and askToDiscard() hasn't returned
        // yet. The company is captured by value and the task's holder by reference.
        QTimer::singleShot(0, store.get(),
                           [&, company] { switching.emplace(store->switchCompany(company)); });
        if (auto *capital = qobject_cast<CapitalActionForm *>(sheet.data()))
            capital->askToDiscard();
        else
            qobject_cast<DividendActionForm *>(sheet.data())->askToDiscard();
        // Waits for the sheet to be deleted, which is stricter than closes(), where being hidden
        // is enough.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.isNull(); }, 60'000));
        // The optional must hold the task before it is dereferenced and moved into settle() below,
        // which runs the switch to its end and yields its error, if any.
        ASSERT_TRUE(QTest::qWaitFor([&] { return switching.has_value(); }, 10'000));
        EXPECT_EQ(apiErrorOf(settle(std::move(*switching))), std::nullopt);
        EXPECT_EQ(store->snapshot()->company.id, company);
        // The question must go together with its sheet; one left on screen would ask about a form
        // that no longer exists.
        EXPECT_FALSE(messageBoxShown());
        drain();
    }
}

} // namespace
