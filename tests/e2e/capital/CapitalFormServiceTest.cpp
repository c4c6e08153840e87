// The capital form against the local service, through the store's real HTTP path.
#include "e2e/MemberBooksFixture.h"

#include "capital/CapitalActionFormModel.h"

#include <QJsonArray>

namespace {

// Runs the capital form's model, without its widgets, through the store to the local service. Each
// test opens a form for one action with openForm, fills in its state, sends it with submitted, and
// then reads the outcome from the form's state and the store's snapshot. The tests cover a lost
// reply with its retry, a conflict with a second session, and the ownership and baseline commands.
// Participants are added first, since these forms work on the people already in the book.
class CapitalFormServiceTest : public MemberBooksTest
{
protected:
    void SetUp() override
    {
        MemberBooksTest::SetUp();
        arrangeCompany({ "viewCompany", "manageCompany", "viewCapital", "postCapital",
                         "correctCapital", "viewDividends" },
                       { "view", "capitalContribution", "correct" });
        if (HasFatalFailure())
            return;
        store = signedInStore();
    }

    // The form keeps the revision and people the book had when it was opened, so open it after the
    // commands it should build on. The contribution id is passed only for a reversal.
    std::unique_ptr<CapitalActionFormModel> openForm(LedgerStore &on, const QString &action,
                                                     const QString &contributionID = {})
    {
        CapitalFormRoute route;
        route.action = action;
        route.currency = QStringLiteral("USD");
        route.contributionID = contributionID;
        auto form = std::make_unique<CapitalActionFormModel>(on, route, false);
        form->state().initialized = true;
        form->initialize(false);
        return form;
    }

    // Waits for the submission to end. A task that ends without a value counts as false, like a
    // refusal, so tests read the form's state to tell the causes apart.
    static bool submitted(CapitalActionFormModel &form)
    {
        const TaskOutcome<bool> outcome = settle(form.submit());
        return outcome.value.value_or(false);
    }

    void addParticipant(LedgerStore &on, const QString &name)
    {
        auto form = openForm(on, CapitalAction::kSetParticipant);
        form->state().name = name;
        ASSERT_TRUE(submitted(*form));
    }

    std::unique_ptr<LedgerStore> store;
};

TEST_F(CapitalFormServiceTest, DroppedReplyHoldsTheContributionAndTheRetryBooksItOnce)
{
    // A fresh company: the book is there before its first command, at revision 0.
    ASSERT_TRUE(store->snapshot()->capital);
    EXPECT_EQ(store->snapshot()->capital->revision, 0);
    addParticipant(*store, QStringLiteral("Lotus Fund"));

    auto form = openForm(*store, CapitalAction::kContribute);
    EXPECT_EQ(form->state().accountID, mainID);
    form->state().amount = QStringLiteral("250");
    // Armed only after the participant was added, so that it strikes the contribution; the retry
    // below goes through.
    service().armFault("POST", QStringLiteral("v1/capital/commands"), QStringLiteral("drop"));
    EXPECT_FALSE(submitted(*form));
    // With the reply lost, the form cannot know whether the command was booked. It keeps it as
    // pending and stays allowed, so the same contribution can be sent again.
    ASSERT_TRUE(form->state().pending);
    EXPECT_TRUE(form->allowed());
    EXPECT_TRUE(submitted(*form));

    // A copy of the book at this moment; the reversal below does not appear in it, which is why
    // the snapshot is read again afterwards.
    const LedgerSnapshot s = *store->snapshot();
    ASSERT_EQ(s.capital->contributions.size(), 1);
    // 250 USD is 25000 cents; a retry booked twice would show as a second contribution or a second
    // ledger entry.
    EXPECT_EQ(s.capital->contributions[0].amountMinor, 25000);
    const auto entries = std::count_if(
        s.transactions.cbegin(), s.transactions.cend(),
        [](const LedgerTransaction &t) { return t.kind == QLatin1String("capitalContribution"); });
    EXPECT_EQ(entries, 1);

    // Its reversal from the detail's route marks both records.
    auto reverse = openForm(*store, CapitalAction::kReverse, s.capital->contributions[0].id);
    EXPECT_TRUE(reverse->correctionAllowed());
    reverse->state().note = QStringLiteral("Entered twice");
    ASSERT_TRUE(submitted(*reverse));
    const CapitalState &book = *store->snapshot()->capital;
    ASSERT_EQ(book.contributions.size(), 2);
    // The two records point at each other. Here the original comes first, unlike in the page's
    // list, where the newest is on top.
    EXPECT_EQ(book.contributions[0].reversedBy, book.contributions[1].id);
    EXPECT_EQ(book.contributions[1].reversalOf, book.contributions[0].id);
}

TEST_F(CapitalFormServiceTest, ConflictFromASecondSessionIsResolvedByLoadingTheLatestBook)
{
    addParticipant(*store, QStringLiteral("Lotus Fund"));
    auto form = openForm(*store, CapitalAction::kContribute);
    form->state().amount = QStringLiteral("10");
    const qint64 captured = *form->state().revision;

    // The same member changes the book from another window meanwhile.
    auto elsewhere = signedInStore();
    // Moves the book past the revision the open form holds, which is what makes its submission
    // fail.
    addParticipant(*elsewhere, QStringLiteral("Mai"));

    EXPECT_FALSE(submitted(*form));
    // Unlike a lost reply, a conflict is a known refusal: nothing is pending, and the form stays
    // blocked until it has reloaded.
    EXPECT_TRUE(form->state().needsReload);
    EXPECT_FALSE(form->state().pending);
    EXPECT_FALSE(form->allowed());

    ASSERT_TRUE(form->beginReload());
    form->finishReload(nullptr); // the store re-read the book when it reported the conflict
    EXPECT_FALSE(form->state().needsReload);
    EXPECT_FALSE(form->state().errorMessage);
    // Reloading renews the revision and the people, now two, but keeps what was typed.
    EXPECT_EQ(form->state().amount, QStringLiteral("10"));
    EXPECT_GT(*form->state().revision, captured);
    EXPECT_EQ(form->state().capturedPeople.size(), 2);
    EXPECT_TRUE(submitted(*form));
    EXPECT_EQ(store->snapshot()->capital->contributions.size(), 1);
}

TEST_F(CapitalFormServiceTest, OwnershipAndBaselineGoThroughTheirRoutes)
{
    addParticipant(*store, QStringLiteral("Lotus Fund"));
    addParticipant(*store, QStringLiteral("Mai"));

    auto ownership = openForm(*store, CapitalAction::kSetOwnership);
    const QList<CapitalParticipant> people = ownership->state().capturedPeople;
    // Ratios are typed as percentages and stored in basis points: 40 becomes 4000, and the two add
    // up to 100.
    ownership->state().ratios
        = { { people[0].id, QStringLiteral("60") }, { people[1].id, QStringLiteral("40") } };
    ASSERT_TRUE(submitted(*ownership));
    ASSERT_EQ(store->snapshot()->capital->ownershipVersions.size(), 1);
    EXPECT_EQ(store->snapshot()->capital->ownershipVersions[0].entries[1].ownershipBps, 4000);

    auto baseline = openForm(*store, CapitalAction::kSetBaseline);
    // Only the first person gets an amount; 1000 USD is stored as 100000 cents.
    baseline->state().amounts[people[0].id] = QStringLiteral("1000");
    ASSERT_TRUE(submitted(*baseline));
    ASSERT_EQ(store->snapshot()->capital->baselines.size(), 1);
    EXPECT_EQ(store->snapshot()->capital->baselines[0].entries[0].amountMinor, 100000);

    // Replacing it names the one just recorded.
    baseline = openForm(*store, CapitalAction::kSetBaseline);
    EXPECT_EQ(baseline->state().baselineID, store->snapshot()->capital->baselines[0].id);
    baseline->state().amounts[people[1].id] = QStringLiteral("5");
    ASSERT_TRUE(submitted(*baseline));
    // A replacement is added beside the earlier baseline, so the count rises to two.
    EXPECT_EQ(store->snapshot()->capital->baselines.size(), 2);
}

} // namespace
