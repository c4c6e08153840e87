// The capital page as the workspace hosts it, against the local service: tabs by rights and
// switches, the overview's "Add" menu, the participant panel and the settings page.
#include "CapitalPageFixture.h"

#include "capital/CapitalPersonDetail.h"
#include "capital/CapitalSettingsData.h"
#include "capital/CapitalSettingsView.h"
#include "money/Money.h"
#include "period/LedgerClock.h"
#include "shared/CapitalComponents.h"

#include <QFrame>

namespace {

// Goes from both features to contributions alone and back. SetUp has already switched both on, so
// the first block checks the starting state, and every later step sends the revision that the
// previous configure() left in the store.
TEST_F(CapitalPageFlowTest, TabsFollowTheFeatureSwitches)
{
    CapitalView *view = page();
    EXPECT_EQ(
        tabNames(*view),
        QStringList({ "capitalTab-overview", "capitalTab-contributions", "capitalTab-dividends" }));
    EXPECT_EQ(view->state().selectedTab(), CapitalTab::overview);
    ASSERT_TRUE(view->overview());

    // Dividends switched off: one tab left, so no tab bar, on the contributions page.
    configure(true, false);
    drain();
    // The view is looked up again after each change of switches, because the workspace may have
    // built a new page and the earlier pointer would then dangle.
    view = page();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->tabButtons().isEmpty());
    EXPECT_EQ(view->state().selectedTab(), CapitalTab::contributions);
    EXPECT_TRUE(view->contributions());

    // Switched on again: from one tab to three the page lands on the overview.
    configure(true, true);
    drain();
    view = page();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->tabButtons().size(), 3);
    EXPECT_EQ(view->state().selectedTab(), CapitalTab::overview);
}

TEST_F(CapitalPageFlowTest, AContributionFromAddShowsOnTheCardsAndTheParticipantPanel)
{
    CapitalView *view = page();
    CapitalOverviewView *overview = view->overview();
    ASSERT_TRUE(overview);
    ASSERT_TRUE(overview->addButton());
    const QString currency = store->snapshot()->capital->currencies.first();
    const QString participant = store->snapshot()->capital->participants.first().id;
    // The currency is set before the form opens because the form takes it into its route, which is
    // checked below.
    overview->setCurrency(currency);
    drain();

    // Held as a QPointer to the base sheet because closes() takes that type, and because it turns
    // null if the closed sheet is deleted.
    QPointer<LedgerSheet> form = openContribution(*overview);
    ASSERT_TRUE(form);
    EXPECT_TRUE(view->state().presentationActive());
    EXPECT_EQ(overview->form()->model().route().currency, currency);
    contribute(*overview->form(), participant, QStringLiteral("1250"));
    ASSERT_TRUE(closes(form));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    drain();
    EXPECT_FALSE(view->state().presentationActive());

    // The expected text comes from the same parse and format calls for this currency, so the
    // comparison doesn't depend on how many decimals the sample's first currency has.
    const QString recorded
        = Money::format(Money::parse(QStringLiteral("1250"), currency, QStringLiteral("en-US")),
                        currency, QStringLiteral("en-US"));
    // Polled rather than read once: the four event passes in drain() need not be enough for the
    // card to show the new figure.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return cardText(currency, "cardRecorded") == recorded; }, 10'000));

    // The participant row opens the panel: beside the main column from 1000 points, alone below.
    auto *row = page()->findChild<QWidget *>(QStringLiteral("capitalPerson-") + participant);
    ASSERT_TRUE(row);
    QTest::mouseClick(row, Qt::LeftButton);
    drain();
    ASSERT_TRUE(view->personDetail());
    auto *panelAmount = view->personDetail()->findChild<QLabel *>(QStringLiteral("personRecorded"));
    ASSERT_TRUE(panelAmount);
    EXPECT_EQ(panelAmount->text(), recorded);
    // The sample keeps one id per person across both books, so the panel finds the person's
    // dividend position too.
    EXPECT_TRUE(view->personDetail()->findChild<QWidget *>(QStringLiteral("personDividends")));
    // The page sits in the workspace's layout, which would undo a plain resize: fix its width.
    view->setFixedWidth(1000);
    drain();
    // Confirms that the fixed width took hold, since the checks below say something about the
    // limit only at exactly 1000; 999 is tried next.
    ASSERT_EQ(view->width(), 1000);
    EXPECT_TRUE(view->showsMainColumn());
    EXPECT_EQ(view->personPanel()->width(), 336);
    // The name has the panel's width to wrap in, whatever its length.
    auto *name = view->personDetail()->findChild<QLabel *>(QStringLiteral("personName"));
    ASSERT_TRUE(name);
    // Half of the panel's 336 points is 168, so a name label squeezed to its shortest wrapping
    // width fails here.
    EXPECT_GT(name->width(), 336 / 2);
    view->setFixedWidth(999);
    drain();
    ASSERT_EQ(view->width(), 999);
    EXPECT_FALSE(view->showsMainColumn());
    auto *close = view->findChild<QPushButton *>(QStringLiteral("closePerson"));
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    drain();
    EXPECT_EQ(view->personDetail(), nullptr);
    EXPECT_TRUE(view->showsMainColumn());
}

TEST_F(CapitalPageFlowTest, ADroppedContributionFromAddIsRetriedOnceWithoutADuplicate)
{
    CapitalOverviewView *overview = page()->overview();
    ASSERT_TRUE(overview);
    const QString participant = store->snapshot()->capital->participants.first().id;
    overview->choose({ QStringLiteral("recordContribution"), QStringLiteral("tray.and.arrow.down"),
                       QStringLiteral("contribute"), false });
    QPointer<LedgerSheet> form = overview->form();
    ASSERT_TRUE(form);
    // Armed before contribute(), because that helper ends by saving and the fault has to be
    // waiting for that very request.
    service().armFault("POST", QStringLiteral("v1/capital/commands"), QStringLiteral("drop"));
    contribute(*overview->form(), participant, QStringLiteral("300"));
    // The form has to stay up with its submission marked pending. The null test comes first in the
    // condition because the sheet could be deleted while the wait runs.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form && form->isVisible() && overview->form()->model().state().pending; },
        60'000));
    // Saved again from the same form with nothing refilled, so the pending contribution is what
    // gets retried.
    overview->form()->save();
    ASSERT_TRUE(closes(form));
    const LedgerSnapshot s = *store->snapshot();
    // Both the capital book and the ledger are counted, since a duplicate could show in either.
    // The expected 1 relies on the sample starting with no contributions.
    EXPECT_EQ(s.capital->contributions.size(), 1);
    const auto entries = std::count_if(
        s.transactions.cbegin(), s.transactions.cend(),
        [](const LedgerTransaction &t) { return t.kind == QLatin1String("capitalContribution"); });
    EXPECT_EQ(entries, 1);
}

TEST_F(CapitalPageFlowTest, DetailsAndRulesSetOwnershipBaselineAndFillDividendRatios)
{
    CapitalView *view = page();
    view->openSettings();
    CapitalSettingsView *settings = view->settingsSheet();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(view->state().presentationActive());

    // A new participant.
    settings->openForm(CapitalSettingsData::route(CapitalAction::kSetParticipant));
    QPointer<LedgerSheet> form = settings->form();
    ASSERT_TRUE(form);
    // Each form in this test is filled only after it reports itself initialized; a value written
    // earlier could be overwritten while the form loads its draft.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return settings->form()->model().state().initialized; }, 10'000));
    settings->form()->model().state().name = QStringLiteral("Nadia");
    settings->form()->save();
    ASSERT_TRUE(closes(form));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    // Copied after the new participant is saved. The order of this list decides who gets which
    // share below, and its last entry is the person whose panel is opened at the end.
    const QList<CapitalParticipant> people = store->snapshot()->capital->participants;
    ASSERT_EQ(people.size(), 3);

    // A new split: 50 / 30 / 20.
    settings->openForm(CapitalSettingsData::route(CapitalAction::kSetOwnership));
    form = settings->form();
    ASSERT_TRUE(form);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return settings->form()->model().state().initialized; }, 10'000));
    // Paired with people by index: the first gets 50, the second 30 and the last 20, together 100.
    // The size check above keeps shares[i] in range.
    const QStringList shares{ "50", "30", "20" };
    for (int i = 0; i < people.size(); ++i)
        settings->form()->model().state().ratios[people[i].id] = shares[i];
    settings->form()->save();
    ASSERT_TRUE(closes(form));
    EXPECT_EQ(store->errorMessage(), std::nullopt);

    // A baseline for the first currency, dated a year back.
    const QString currency = store->snapshot()->capital->currencies.first();
    settings->openForm(CapitalSettingsData::route(CapitalAction::kSetBaseline, {}, currency));
    form = settings->form();
    ASSERT_TRUE(form);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return settings->form()->model().state().initialized; }, 10'000));
    // The baseline date is counted from the ledger clock's current day, two years back, and each
    // of the three participants gets an amount of 100.
    settings->form()->model().state().historicalDate = LedgerClock::now().date().addYears(-2);
    for (const CapitalParticipant &p : people)
        settings->form()->model().state().amounts[p.id] = QStringLiteral("100");
    settings->form()->save();
    ASSERT_TRUE(closes(form));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    drain();
    auto *through = settings->findChild<QWidget *>(QStringLiteral("baseline-") + currency)
                        ->findChild<QLabel *>(QStringLiteral("baselineThrough"));
    ASSERT_TRUE(through);
    EXPECT_TRUE(through->text().startsWith(QStringLiteral("As of ")));

    // Filling the dividend ratios from ownership: the new participant keeps its id.
    ASSERT_TRUE(settings->findChild<QPushButton *>(QStringLiteral("copyOwnership")));
    // Has to follow the saved ownership split, because that split is what gets copied. The form is
    // saved as it opens, with no ratio typed.
    settings->openForm(CapitalSettingsData::route(CapitalAction::kCopyOwnership));
    form = settings->form();
    ASSERT_TRUE(form);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return settings->form()->model().state().initialized; }, 10'000));
    settings->form()->save();
    ASSERT_TRUE(closes(form));
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    settings->dismiss();
    drain();
    EXPECT_FALSE(view->state().presentationActive());

    // Opened after the settings sheet is dismissed, for the last participant, whose ownership
    // share was set to 20.
    view->openPerson({ people.last().id, currency, std::nullopt });
    view->resize(1400, 900);
    drain();
    ASSERT_TRUE(view->personDetail());
    auto *ratio
        = view->personDetail()->findChild<CapitalReadOnlyRow *>(QStringLiteral("personRatio"));
    ASSERT_TRUE(ratio);
    // The 20 from the 50 / 30 / 20 split has reached the dividend ratio through the copy, and the
    // row shows it with two decimals.
    EXPECT_EQ(ratio->valueText(), QStringLiteral("20.00%"));
}

TEST_F(CapitalPageFlowTest, ACompanySwitchClosesPanelAndSheets)
{
    CapitalView *view = page();
    const QString participant = store->snapshot()->capital->participants.first().id;
    // The panel and the settings sheet are both open before the switch, so one change of company
    // has to clear the two of them.
    view->openPerson({ participant, QStringLiteral("USD"), std::nullopt });
    view->openSettings();
    QPointer<CapitalSettingsView> settings = view->settingsSheet();
    ASSERT_TRUE(settings);
    drain();

    // The store now holds another company (as after switching): same rights, another id.
    LedgerSnapshot other = *store->snapshot();
    other.company.id = QStringLiteral("another-company");
    // Puts the snapshot straight into the store without a service call. Rights and switches are
    // the same as before, so whatever closes does so because of the company id alone.
    LedgerStoreTestAccess::setSnapshot(*store, other);
    drain();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return settings.isNull() || !settings->isVisible(); }, 10'000));
    // The workspace may no longer hold a capital page at this point, so its state is checked only
    // if there is one.
    if (CapitalView *now = page()) {
        EXPECT_EQ(now->state().person(), std::nullopt);
        EXPECT_FALSE(now->state().settings());
    }
}

TEST_F(CapitalPageFlowTest, SwitchingCapitalOffUnderAnOpenSheetKeepsThePageUntilItCloses)
{
    CapitalOverviewView *overview = page()->overview();
    ASSERT_TRUE(overview);
    overview->choose({ QStringLiteral("recordContribution"), QStringLiteral("tray.and.arrow.down"),
                       QStringLiteral("contribute"), false });
    QPointer<LedgerSheet> form = overview->form();
    ASSERT_TRUE(form);
    drain();

    // A second session switches both features off; this one refreshes.
    configure(false, false);
    drain();
    // The workspace stays on the page that hosts capital although both features are off, because
    // the contribution form is still up. Dismissing the form lets it move on to the ledger page.
    EXPECT_EQ(workspace->page(), WorkspacePage::dividends);
    form->dismiss();
    drain();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return workspace->page() == WorkspacePage::ledger; }, 10'000));
}

} // namespace
