// Who may send which capital action, and when the form may submit.
#include "CapitalFormFixture.h"

using namespace CapitalFormFixtureData;

// Drives the form's model without showing a form: a sample snapshot goes into the store, form()
// builds a model on it, and the test reads what the model seeded, offers or permits. Permission is
// asked through capability() for the member's rights, allowed() for the drafts against the ledger,
// and correctionAllowed() for a reversal. Drafts are seeded when the model is built, so tests that
// need good drafts in a changed ledger build the model first and replace the snapshot afterwards.
// Edits go straight into state(), past any widget.
TEST_F(CapitalFormTest, CapabilityFollowsTheRightOfEachAction)
{
    // The rights differ by action: contributing falls with either postCapital or viewCapital,
    // while recording a baseline survives the loss of postCapital. Copying ownership depends on
    // viewDividends.
    struct Case
    {
        QString action;
        const char *removed; // a permission taken away
        bool expected;
    } cases[] = {
        { CapitalAction::kContribute, "", true },
        { CapitalAction::kContribute, "postCapital", false },
        { CapitalAction::kContribute, "viewCapital", false },
        { CapitalAction::kReverse, "", true },
        { CapitalAction::kReverse, "correctCapital", false },
        { CapitalAction::kSetParticipant, "manageCompany", false },
        { CapitalAction::kSetBaseline, "postCapital", true },
        { CapitalAction::kSetOwnership, "manageCompany", false },
        { CapitalAction::kCopyOwnership, "", true },
        { CapitalAction::kCopyOwnership, "viewDividends", false },
    };
    for (const Case &c : cases) {
        // A fresh snapshot for each row, so that a permission removed for one is back for the
        // next.
        LedgerSnapshot s = capitalSnapshot();
        s.currentMember.permissions->removeAll(QLatin1String(c.removed));
        setSnapshot(s);
        const auto model = form(formRoute(c.action));
        EXPECT_EQ(model->capability(), c.expected) << c.action.toStdString() << " " << c.removed;
    }
}

// Each refused row departs from the allowed first one in a single condition, so a wrong answer
// points at that condition.
TEST_F(CapitalFormTest, ContributionGateNeedsFeatureAccountAndActiveParticipant)
{
    struct Case
    {
        const char *name;
        // Applied once the model exists: the drafts seeded from the sample then meet a changed
        // ledger, as in the row whose capital book is gone.
        std::function<void(LedgerSnapshot &)> change;
        bool historyMode;
        // Runs last, on the drafts themselves: p3 is archived, and a2 does not list CNY, the
        // currency that was seeded.
        std::function<void(CapitalFormState &)> edit;
        bool allowed;
    } cases[] = {
        { "seeded drafts", [](LedgerSnapshot &) {}, false, [](CapitalFormState &) {}, true },
        { "history mode", [](LedgerSnapshot &) {}, true, [](CapitalFormState &) {}, false },
        { "contributions off", [](LedgerSnapshot &s) { s.financialSettings = FinancialSettings{}; },
          false, [](CapitalFormState &) {}, false },
        { "archived participant", [](LedgerSnapshot &) {}, false,
          [](CapitalFormState &d) { d.participantID = QStringLiteral("p3"); }, false },
        { "account not offered for the currency", [](LedgerSnapshot &) {}, false,
          [](CapitalFormState &d) { d.accountID = QStringLiteral("a2"); }, false },
        { "reload needed", [](LedgerSnapshot &) {}, false,
          [](CapitalFormState &d) { d.needsReload = true; }, false },
        { "saving", [](LedgerSnapshot &) {}, false, [](CapitalFormState &d) { d.saving = true; },
          false },
        { "no capital book", [](LedgerSnapshot &s) { s.capital.reset(); }, false,
          [](CapitalFormState &) {}, false },
    };
    for (const Case &c : cases) {
        // Puts the sample back before the model is built; otherwise the drafts would be seeded
        // from the previous row's altered ledger.
        setSnapshot(capitalSnapshot());
        const auto model = form(formRoute(CapitalAction::kContribute), c.historyMode);
        LedgerSnapshot s = capitalSnapshot();
        c.change(s);
        setSnapshot(s);
        c.edit(model->state());
        EXPECT_EQ(model->allowed(), c.allowed) << c.name;
    }
}

// A held command is judged more leniently than a new draft: with contributions switched off a
// draft is refused, yet the held one stays allowed. Losing the contribution right on the account,
// or the account turning into another member's employee account, still blocks it.
TEST_F(CapitalFormTest, HeldContributionStaysSendableWhileItsAccountStillQualifies)
{
    const auto model = form(formRoute(CapitalAction::kContribute));
    model->state().amount = QStringLiteral("10");
    // makeCommand() builds the command from the drafts, so the amount is entered before it;
    // storing the result as pending is what makes the model treat it as held.
    CapitalCommand held = model->makeCommand();
    model->state().pending = held;

    struct Case
    {
        const char *name;
        std::function<void(LedgerSnapshot &)> change;
        bool allowed;
    } cases[] = {
        { "participant archived meanwhile",
          [](LedgerSnapshot &s) { s.capital->participants[0].archived = true; }, true },
        { "account archived meanwhile", [](LedgerSnapshot &s) { s.accounts[0].archived = true; },
          true },
        { "contributions switched off",
          [](LedgerSnapshot &s) { s.financialSettings = FinancialSettings{}; }, true },
        { "contribution right on the account lost",
          [](LedgerSnapshot &s) { (*s.currentMember.accountGrants)[0].actions = { "view" }; },
          false },
        { "account became an employee account",
          [](LedgerSnapshot &s) {
              s.accounts[0].purpose = QStringLiteral("employee");
              // The owner has to be somebody else for this row: the current member is m1, not m9.
              s.accounts[0].ownerMemberID = QStringLiteral("m9");
          },
          false },
    };
    for (const Case &c : cases) {
        // One model serves all the rows, but each row starts from the unchanged sample, so the
        // changes do not add up.
        LedgerSnapshot s = capitalSnapshot();
        c.change(s);
        setSnapshot(s);
        EXPECT_EQ(model->allowed(), c.allowed) << c.name;
    }
}

// The contribution must not be reversed, must not be a reversal, and must have its ledger entry.
// The grant on the entry's account counts too: view and capitalContribution together are not
// enough to correct it.
TEST_F(CapitalFormTest, ReversalNeedsAnUnreversedContributionWithRightsOnEveryLeg)
{
    struct Case
    {
        const char *name;
        std::function<void(LedgerSnapshot &)> change;
        // With a reversal pending, reversedBy no longer refuses: the same change gives false
        // without it and true with it.
        bool held;
        bool allowed;
    } cases[] = {
        { "plain contribution", [](LedgerSnapshot &) {}, false, true },
        { "already reversed",
          [](LedgerSnapshot &s) { s.capital->contributions[0].reversedBy = QStringLiteral("k2"); },
          false, false },
        { "already reversed while the reversal is held",
          [](LedgerSnapshot &s) { s.capital->contributions[0].reversedBy = QStringLiteral("k2"); },
          true, true },
        { "a reversal itself",
          [](LedgerSnapshot &s) { s.capital->contributions[0].reversalOf = QStringLiteral("k0"); },
          false, false },
        { "ledger entry missing", [](LedgerSnapshot &s) { s.transactions.clear(); }, false, false },
        { "no correct right on the leg's account",
          [](LedgerSnapshot &s) {
              (*s.currentMember.accountGrants)[0].actions = { "view", "capitalContribution" };
          },
          false, false },
    };
    for (const Case &c : cases) {
        setSnapshot(capitalSnapshot());
        // The second argument is the participant, left empty here; the third picks contribution
        // k1. The model is built while k1 is still intact, and the change arrives afterwards.
        const auto model = form(formRoute(CapitalAction::kReverse, "", "k1"));
        LedgerSnapshot s = capitalSnapshot();
        c.change(s);
        setSnapshot(s);
        if (c.held) {
            // The action alone is filled in; the command's other fields stay at their defaults,
            // since the gate is what is tested and nothing is sent.
            CapitalCommand command;
            command.action = CapitalAction::kReverse;
            model->state().pending = command;
        }
        EXPECT_EQ(model->correctionAllowed(), c.allowed) << c.name;
    }
}

// Seeding happens when a model is built, so each part below prepares the ledger or the language
// first and then makes a new model.
TEST_F(CapitalFormTest, InitializationSeedsDraftsFromTheBook)
{
    CapitalFormRoute route = formRoute(CapitalAction::kContribute);
    route.currency = QStringLiteral("EUR"); // not listed: the first listed currency is taken
    auto model = form(route);
    EXPECT_EQ(model->state().currency, QStringLiteral("CNY"));
    EXPECT_EQ(model->state().participantID, QStringLiteral("p1"));
    EXPECT_EQ(model->state().accountID, QStringLiteral("a1"));
    EXPECT_EQ(model->state().revision, 7);
    // Shares count in hundredths of a percent and are written with two decimals, so 6000 reads as
    // 60.00.
    EXPECT_EQ(model->state().ratios.value("p1"), QStringLiteral("60.00"));
    EXPECT_EQ(model->state().ratios.value("p3"), QString()); // no line: empty text
    EXPECT_EQ(model->title(), QStringLiteral("Record contribution"));

    // Every participant archived: no participant is chosen.
    LedgerSnapshot s = capitalSnapshot();
    // Taken by reference, since archiving copies would leave the snapshot's participants active.
    for (CapitalParticipant &p : s.capital->participants)
        p.archived = true;
    setSnapshot(s);
    model = form(formRoute(CapitalAction::kContribute));
    EXPECT_TRUE(model->state().participantID.isEmpty());

    // Ratios follow the interface language's decimal separator.
    m_store->setAppLanguage(QStringLiteral("id-ID"));
    // Brings back the active participants that the previous part archived. The language is already
    // set by now, so the model writes its ratios with a comma.
    setSnapshot(capitalSnapshot());
    model = form(formRoute(CapitalAction::kSetOwnership));
    EXPECT_EQ(model->state().ratios.value("p2"), QStringLiteral("40,00"));
}

// Both recordings are for CNY, and b2 carries the later dates, so its id, as-of day and amounts
// are the ones to load.
TEST_F(CapitalFormTest, BaselineLoadsTheLatestRecordingOfTheCurrency)
{
    LedgerSnapshot s = capitalSnapshot();
    CapitalBaseline later{ "b2",
                           "CNY",
                           "2025-12-31",
                           "2026-03-02",
                           "2026-03-02T09:00:00Z",
                           { { "p1", "Ana", 12345 } },
                           std::nullopt };
    CapitalBaseline earlier{ "b1",
                             "CNY",
                             "2025-06-30",
                             "2026-03-01",
                             "2026-03-01T10:00:00Z",
                             { { "p1", "Ana", 1 } },
                             std::nullopt };
    s.capital->baselines = { later, earlier };
    setSnapshot(s);
    auto model = form(formRoute(CapitalAction::kSetBaseline));
    EXPECT_EQ(model->state().baselineID, QStringLiteral("b2"));
    EXPECT_EQ(model->state().historicalDate, QDate(2025, 12, 31));
    // Amounts are held in hundredths of the currency unit: 12345 becomes 123.45. p3 has no line in
    // b2 and gets 0.00, unlike a missing ratio, which gives an empty text.
    EXPECT_EQ(model->state().amounts.value("p1"), QStringLiteral("123.45"));
    EXPECT_EQ(model->state().amounts.value("p3"), QStringLiteral("0.00"));

    // A currency without a baseline: zeros, no id, the as-of day kept.
    model->state().currency = QStringLiteral("USD");
    // Works from the currency in the drafts, so it is called after the assignment. It replaces the
    // baseline id and the amounts.
    model->currencyChanged();
    EXPECT_FALSE(model->state().baselineID);
    EXPECT_EQ(model->state().amounts.value("p2"), QStringLiteral("0.00"));
    EXPECT_EQ(model->state().historicalDate, QDate(2025, 12, 31));
    EXPECT_EQ(model->state().accountID, QStringLiteral("a1")); // still offered for USD
}

// A link held by an archived participant still counts: m3 stays out although Chi is archived. With
// m2 linked and m4 inactive, a new participant is left with m1.
TEST_F(CapitalFormTest, LinkableMembersLeaveOutTakenAndInactiveMembers)
{
    LedgerSnapshot s = capitalSnapshot();
    Member m2 = capitalMember("m2");
    Member m3 = capitalMember("m3");
    Member gone = capitalMember("m4");
    gone.active = false;
    s.members = { s.currentMember, m2, m3, gone };
    s.capital->participants[1].memberID = QStringLiteral("m2"); // Budi links m2
    s.capital->participants[2].memberID = QStringLiteral("m3"); // archived Chi links m3
    setSnapshot(s);

    EXPECT_EQ(idsOf(form(formRoute(CapitalAction::kSetParticipant))->linkableMembers()),
              QList<QString>{ "m1" });
    // Budi already links m2, so that member alone is offered, without the free m1.
    EXPECT_EQ(idsOf(form(formRoute(CapitalAction::kSetParticipant, "p2"))->linkableMembers()),
              QList<QString>{ "m2" });
    // Ana has no link yet and gets the same choice as a new participant.
    EXPECT_EQ(idsOf(form(formRoute(CapitalAction::kSetParticipant, "p1"))->linkableMembers()),
              QList<QString>{ "m1" });
}

// Texts become hundredths of a percent before they are added: 33.33 and 66.67 give 3333 + 6667 =
// 10000, and the archived participant's 50 is ignored. A text that is empty, negative, above 100
// or has a third decimal adds nothing, so 12.345 with 10 gives 1000. The total is not capped: 60
// and 40.5 give 10050.
TEST_F(CapitalFormTest, RatioTotalCountsOnlyReadableSharesOfActiveParticipants)
{
    struct Case
    {
        const char *locale;
        QString p1, p2, archived;
        qint64 total;
    } cases[] = {
        { "en-US", "33.33", "66.67", "50", 10000 }, { "en-US", "12.345", "10", "", 1000 },
        { "en-US", "-5", "100.01", "", 0 },         { "en-US", "60", "40.5", "", 10050 },
        { "en-US", "", "100", "", 10000 },          { "vi-VN", "12,5", "0", "", 1250 },
    };
    for (const Case &c : cases) {
        // The language is set before the model is built and decides the decimal separator: under
        // vi-VN, 12,5 counts as 1250.
        m_store->setAppLanguage(QLatin1String(c.locale));
        const auto model = form(formRoute(CapitalAction::kSetOwnership));
        // Replaces the whole map, so none of the seeded shares enters the total.
        model->state().ratios = { { "p1", c.p1 }, { "p2", c.p2 }, { "p3", c.archived } };
        EXPECT_EQ(model->ratioTotal(), c.total) << c.p1.toStdString() << " " << c.p2.toStdString();
    }
}
