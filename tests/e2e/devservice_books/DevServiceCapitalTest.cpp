// The capital book: participants, contributions and their reversal, baselines, ownership.
#include "BooksFixture.h"

namespace {

// Builders for commands on the capital book. They send and read as the director, who holds the
// capital rights; the owner does not.
class CapitalTest : public BooksTest
{
protected:
    // Two participants, Mai (a member) and an outside investor; returns their ids.
    QPair<QString, QString> participants()
    {
        CapitalCommand mai = capitalCommand("setParticipant");
        mai.name = " Mai ";
        // Links this participant to the owner's membership. Later tests depend on it: copying
        // ownership finds the same person in the dividend book by the member, and the link rules
        // need a member already taken.
        mai.memberID = owner.snapshot.currentMember.id;
        mai.archived = false;
        accepted(capital(mai));
        // Built only after the first command was accepted, because the builder reads the revision
        // and the first command raises it.
        CapitalCommand investor = capitalCommand("setParticipant");
        investor.name = "Lotus Fund";
        investor.archived = false;
        const LedgerSnapshot s = accepted(capital(investor));
        // ASSERT_* works only in functions that return void, so the failure is recorded by hand.
        // The test then goes on with two empty ids.
        if (!s.capital || s.capital->participants.size() != 2) {
            ADD_FAILURE() << "the two participants were not set up";
            return {};
        }
        // Participants stay in the order they were set up: Mai at 0, the investor at 1. Tests
        // index the list on that basis.
        return { s.capital->participants[0].id, s.capital->participants[1].id };
    }
    CapitalCommand contribution(const QString &participantID, qint64 amount,
                                const QString &date = "2026-12-01")
    {
        // Reads the revision now, so a contribution built before another capital command is sent
        // is refused as stale, unless it is a retry under a key already used.
        CapitalCommand command = capitalCommand("contribute", date);
        command.participantID = participantID;
        command.currency = "USD";
        command.amountMinor = amount;
        command.accountID = mainID;
        command.note = "";
        command.attachmentIDs = QList<QString>{};
        return command;
    }
};

// Follows one contribution through both books. The capital record and the ledger entry name each
// other by id, and undoing it adds a second record and a second entry; the first ones stay.
TEST_F(CapitalTest, AContributionBooksItsLedgerEntryAndReversesWithIt)
{
    const auto [mai, investor] = participants();
    LedgerSnapshot s = accepted(capital(contribution(investor, 500'000)));
    ASSERT_TRUE(s.capital);
    ASSERT_EQ(s.capital->contributions.size(), 1);
    const CapitalContribution c = s.capital->contributions.first();
    EXPECT_EQ(c.participantName, "Lotus Fund");
    // Asserted because the id is optional and is dereferenced below.
    ASSERT_TRUE(c.transactionID);
    ASSERT_FALSE(s.transactions.isEmpty());
    const LedgerTransaction entry = s.transactions.last(); // a copy: `s` is assigned again below
    EXPECT_EQ(entry.id, *c.transactionID);
    EXPECT_EQ(entry.kind, "capitalContribution");
    EXPECT_EQ(entry.capitalContributionID, c.id);
    EXPECT_EQ(entry.participantName, "Lotus Fund");
    // A single leg: the money arrives on Main, with no second account on the other side.
    EXPECT_EQ(entry.legs, (QList<LedgerLeg>{ { mainID, "USD", 500'000 } }));
    // The opening 1'000'000 plus 500'000.
    EXPECT_EQ(balance(s, mainID), 1'500'000);
    EXPECT_TRUE(s.capital->currencies.contains("USD"));

    // The ledger leaves capital entries to the capital book.
    const Reversal ledgerUndo{ "wrong", newKey(), "2026-12-02" };
    // The director holds "correct" on Main, so this refusal comes from the kind of entry and not
    // from a missing right.
    EXPECT_EQ(errorCode(send("POST", "v1/transactions/" + entry.id + "/reverse",
                             Json::encode(ledgerUndo), director)),
              "capital_correction_required");

    CapitalCommand reverse = capitalCommand("reverse", "2026-12-02");
    reverse.contributionID = c.id;
    reverse.note = "Entered twice";
    s = accepted(capital(reverse));
    ASSERT_TRUE(s.capital);
    ASSERT_EQ(s.capital->contributions.size(), 2);
    // The two records point at each other: the original names what reversed it, the new one what
    // it reverses. The ledger entry below links back in the same way.
    EXPECT_EQ(s.capital->contributions[0].reversedBy, s.capital->contributions[1].id);
    EXPECT_EQ(s.capital->contributions[1].reversalOf, c.id);
    EXPECT_EQ(s.transactions.last().kind, "reversal");
    EXPECT_EQ(s.transactions.last().reversalOf, entry.id);
    EXPECT_EQ(balance(s, mainID), 1'000'000);

    // With the current revision and a new key, the second attempt is neither stale nor a replay of
    // the first answer. What is left to refuse is that the contribution is already reversed.
    reverse.expectedRevision = s.capital->revision;
    reverse.idempotencyKey = newKey();
    EXPECT_EQ(errorCode(capital(reverse)), "capital_correction_required");
}

// A participant linked to a member looks the member list up while the change runs; the answer
// is still built from the member list as it stands (an instrumented build once caught it read
// from a list the rollback copy had freed).
TEST_F(CapitalTest, AContributionsNoteKeepsTheEntryLimit)
{
    const auto [mai, investor] = participants();
    CapitalCommand tooLong = contribution(investor, 500);
    // One character too many. The 2000 below are accepted, so the limit itself is still allowed.
    tooLong.note = QString(2001, u'x');
    const RawReply refused = capital(tooLong);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(errorCode(refused), "invalid_input");
    // The refusal booked nothing: Main still holds only the opening amount.
    EXPECT_EQ(balance(current(director), mainID), 1'000'000);

    CapitalCommand longest = contribution(investor, 500);
    longest.note = QString(2000, u'x');
    // The note reaches the ledger entry at full length, not cut short.
    EXPECT_EQ(accepted(capital(longest)).transactions.last().note.size(), 2000);
}

TEST_F(CapitalTest, ParticipantsLinkedToAMemberAnswerWithTheCurrentMember)
{
    // Runs the same check on both books. The director links himself, so the member looked up
    // during the change is also the one the answer must describe.
    for (const char *path : { "v1/capital/commands", "v1/dividends/commands" }) {
        SCOPED_TRACE(path);
        const bool capitalBook = QByteArray(path).contains("capital");
        const LedgerSnapshot before = current(director);
        QByteArray body;
        if (capitalBook) {
            CapitalCommand command{ "setParticipant", before.capital ? before.capital->revision : 0,
                                    "2026-12-01", newKey() };
            command.name = "Budi";
            command.memberID = directorID;
            command.archived = false;
            body = Json::encode(command);
        } else {
            DividendCommand command = dividendCommand("setParticipant");
            command.name = "Budi";
            command.memberID = directorID;
            // Basis points: 10000 is the whole, so this one participant takes all of it.
            command.ratioBps = 10000;
            command.archived = false;
            body = Json::encode(command);
        }
        const RawReply reply = send("POST", path, body, director);
        ASSERT_EQ(reply.status, 200) << reply.body.toStdString();
        const LedgerSnapshot s = accepted(reply);
        EXPECT_EQ(s.currentMember.id, directorID);
        // Compares the whole member with a fresh read, since a matching id alone would not show
        // damage in the other fields.
        EXPECT_EQ(s.currentMember, current(director).currentMember);
        if (capitalBook) {
            ASSERT_TRUE(s.capital);
            ASSERT_FALSE(s.capital->participants.isEmpty());
            EXPECT_EQ(s.capital->participants.last().memberID, directorID);
        } else {
            ASSERT_TRUE(s.dividends);
            ASSERT_FALSE(s.dividends->participants.isEmpty());
            EXPECT_EQ(s.dividends->participants.last().memberID, directorID);
        }
    }
}

TEST_F(CapitalTest, StaleRevisionsAndRetries)
{
    const auto [mai, investor] = participants();
    const CapitalCommand command = contribution(mai, 20'000);
    // The service carries out the next such command but its answer is lost, so the client cannot
    // tell whether it was booked. The fault hits one request; the retry below gets through.
    svc().armFault("POST", "v1/capital/commands", "drop");
    EXPECT_TRUE(capital(command).transportFailed);
    LedgerSnapshot s = accepted(capital(command)); // replayed, although the revision moved
    ASSERT_TRUE(s.capital);
    // One contribution and 1'000'000 + 20'000 on Main: the retry returned the first result and did
    // not book the amount twice.
    EXPECT_EQ(s.capital->contributions.size(), 1);
    EXPECT_EQ(balance(s, mainID), 1'020'000);

    CapitalCommand stale = command;
    // A new key makes this a new command, so the revision counts again. It still expects 2, the
    // value from before the first contribution was booked.
    stale.idempotencyKey = newKey();
    const RawReply refused = capital(stale);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(errorCode(refused), "capital_revision_conflict");
    s = current(director);
    ASSERT_TRUE(s.capital);
    EXPECT_EQ(s.capital->contributions.size(), 1);
}

TEST_F(CapitalTest, BaselinesAndOwnershipKeepTheBookConsistent)
{
    const auto [mai, investor] = participants();
    // Sets the limit for the baselines below, which may reach up to the day before this
    // contribution but not to the day itself.
    accepted(capital(contribution(mai, 10'000, "2026-12-01")));
    // Each call reads the revision afresh, so none of the refusals below can be put down to a
    // stale command.
    auto baseline = [&](const QString &through, std::optional<QString> replaces,
                        QList<CapitalAmountLine> entries) {
        CapitalCommand command = capitalCommand("setBaseline", "2026-12-05");
        command.currency = "USD";
        command.throughDate = through;
        command.replacesID = std::move(replaces);
        command.entries = std::move(entries);
        return command;
    };
    const QList<CapitalAmountLine> both{ { mai, "Mai", 70'000 }, { investor, "Lotus", 30'000 } };
    // Reaching 2026-12-01 would take in the contribution already recorded on that day. 2026-11-30
    // is early enough.
    EXPECT_EQ(errorCode(capital(baseline("2026-12-01", {}, both))), "capital_baseline_boundary");
    // Only Mai is listed; a baseline that leaves the investor out is refused.
    EXPECT_EQ(errorCode(capital(baseline("2026-11-30", {}, { both.first() }))),
              "capital_baseline_coverage");
    LedgerSnapshot s = accepted(capital(baseline("2026-11-30", {}, both)));
    ASSERT_TRUE(s.capital);
    ASSERT_EQ(s.capital->baselines.size(), 1);
    EXPECT_EQ(s.capital->baselines.first().entries[0].participantName, "Mai");
    // A second baseline for the currency has to name the one it replaces. The same lines pass
    // below once the id is given.
    EXPECT_EQ(errorCode(capital(baseline("2026-11-30", {}, both))), "capital_baseline_conflict");
    s = accepted(capital(baseline("2026-11-30", s.capital->baselines.first().id, both)));
    ASSERT_TRUE(s.capital);
    // 70'000 + 30'000 from the baseline that now counts, plus the later contribution of 10'000.
    // Counting the replaced baseline as well would give 210'000.
    EXPECT_EQ(CapitalSummary(*s.capital, "USD").recordedMinor(), 110'000);

    // A contribution inside the baseline's history is refused.
    EXPECT_EQ(errorCode(capital(contribution(mai, 1, "2026-11-15"))), "capital_baseline_overlap");

    CapitalCommand ownership = capitalCommand("setOwnership", "2026-12-05");
    // Basis points that add up to the whole: 6000 + 4000 = 10000.
    ownership.ownership
        = QList<CapitalOwnershipLine>{ { mai, "Mai", 6000 }, { investor, "Lotus", 4000 } };
    s = accepted(capital(ownership));
    ASSERT_TRUE(s.capital);
    // Kept to show further down that the copy leaves the capital book's revision alone.
    const qint64 capitalRevision = s.capital->revision;
    CapitalCommand earlier = capitalCommand("setOwnership", "2026-12-04");
    earlier.ownership = ownership.ownership;
    // One day before the ownership just recorded; a split may not be dated ahead of the latest
    // one.
    EXPECT_EQ(errorCode(capital(earlier)), "capital_date_order");

    // The dividend book knows Mai already, under another name, and a partner of its own.
    for (const auto &[name, memberID] :
         { std::pair{ QStringLiteral("Mai T."), std::optional(owner.snapshot.currentMember.id) },
           std::pair{ QStringLiteral("Old Partner"), std::optional<QString>() } }) {
        const LedgerSnapshot now = current(director);
        DividendCommand person{ "setParticipant", now.dividends ? now.dividends->revision : 0,
                                "2026-12-05", newKey() };
        person.name = name;
        person.memberID = memberID;
        // Half each for the two partners, so the copy has ratios to change: Mai goes from 5000 to
        // 6000 and the old partner from 5000 to 0.
        person.ratioBps = 5000;
        person.archived = false;
        accepted(send("POST", "v1/dividends/commands", Json::encode(person), director));
    }

    // Copying into dividend ratios changes the dividend book only: the same member takes the
    // share, a missing participant is created, one outside the split keeps ratio 0.
    s = accepted(capital(capitalCommand("copyOwnershipToDividends", "2026-12-06")));
    ASSERT_TRUE(s.dividends);
    ASSERT_TRUE(s.capital);
    EXPECT_EQ(s.capital->revision, capitalRevision);
    // Two participants set up above and the copy make three changes; the copy counts as one
    // although it touches three participants.
    EXPECT_EQ(s.dividends->revision, 3);
    ASSERT_EQ(s.dividends->participants.size(), 3);
    // Found through the linked member, not the name: the dividend book's own name stays and only
    // the share is taken over.
    EXPECT_EQ(s.dividends->participants[0].name, "Mai T.");
    EXPECT_EQ(s.dividends->participants[0].ratioBps, 6000);
    EXPECT_EQ(s.dividends->participants[1].name, "Old Partner");
    EXPECT_EQ(s.dividends->participants[1].ratioBps, 0);
    EXPECT_EQ(s.dividends->participants[2].name, "Lotus Fund");
    EXPECT_EQ(s.dividends->participants[2].ratioBps, 4000);
    // The participant made by the copy is the same person under the same id in both books, so
    // the capital pages find its dividend position; a second copy finds it by that id.
    EXPECT_EQ(s.dividends->participants[2].id, investor);
    s = accepted(capital(capitalCommand("copyOwnershipToDividends", "2026-12-06")));
    ASSERT_TRUE(s.dividends);
    // Still three: the second copy did not create Lotus Fund again.
    ASSERT_EQ(s.dividends->participants.size(), 3);
    EXPECT_EQ(s.dividends->participants[2].id, investor);
    EXPECT_EQ(s.dividends->participants[2].ratioBps, 4000);
}

TEST_F(CapitalTest, SwitchedOffOrUnpermittedCommandsAreRefused)
{
    const auto [mai, investor] = participants();
    // Starting from 0, each of the two participants set up raised the revision by one.
    EXPECT_EQ(capitalCommand("setOwnership").expectedRevision, 2);
    // Participants exist but no split was recorded, so there is nothing to copy.
    EXPECT_EQ(errorCode(capital(capitalCommand("copyOwnershipToDividends"))),
              "capital_ownership_missing");

    // The owner has no permission list: capital is beyond them.
    CapitalCommand byOwner = contribution(mai, 1);
    // The command is complete and carries the current revision, so only the sender can be the
    // reason for the 403. Being linked to the participant Mai gives the owner no right to the
    // book.
    EXPECT_EQ(send("POST", "v1/capital/commands", Json::encode(byOwner), owner.token).status, 403);

    // Participants change in place; the book's visibility is a manager's switch.
    CapitalCommand rename = capitalCommand("setParticipant");
    // With an id, setParticipant changes that participant; without one it adds a new one. That is
    // why the list still has two below.
    rename.participantID = investor;
    rename.name = "Lotus Fund II";
    rename.archived = true;
    LedgerSnapshot s = accepted(capital(rename));
    ASSERT_TRUE(s.capital);
    ASSERT_EQ(s.capital->participants.size(), 2);
    EXPECT_EQ(s.capital->participants[1].name, "Lotus Fund II");
    EXPECT_TRUE(s.capital->participants[1].archived);
    // An archived participant takes no more contributions. The amount of 1 is not the reason, as
    // other tests book it.
    EXPECT_EQ(errorCode(capital(contribution(investor, 1))), "invalid_input");
    CapitalCommand visibility = capitalCommand("setVisibility");
    visibility.showInSidebar = true;
    s = accepted(capital(visibility));
    ASSERT_TRUE(s.capital);
    EXPECT_TRUE(s.capital->showInSidebar);

    // The financial settings count revisions of their own, apart from both books: the three
    // settings commands here expect 0, 1 and 2.
    accepted(settings(owner.token, { "configure", 0, newKey(), true, true, {}, {} }));
    accepted(
        settings(owner.token, { "initialize", 1, newKey(), {}, {}, "2026-01-01", "fromExisting" }));
    // The last day before the start date of 2026-01-01 given above.
    EXPECT_EQ(errorCode(capital(contribution(mai, 1, "2025-12-31"))),
              "financial_before_start_date");
    // Turns the first of the two switches off, the one for contributions. The contribution below
    // uses the default date, well after the start, so the date cannot be what refuses it.
    accepted(settings(owner.token, { "configure", 2, newKey(), false, true, {}, {} }));
    const RawReply off = capital(contribution(mai, 1));
    EXPECT_EQ(off.status, 409);
    EXPECT_EQ(errorCode(off), "contributions_disabled");
}

TEST_F(CapitalTest, EachBookGoesOnlyToItsReadersEvenBeforeItsFirstCommand)
{
    // The director reads both books before anything was recorded: empty, revision 0, with the
    // company's currencies; the owner, without a permission list, may read dividends by role but
    // not capital.
    const LedgerSnapshot director = current(this->director);
    ASSERT_TRUE(director.capital);
    EXPECT_EQ(director.capital->revision, 0);
    // USD comes from Main, the company's account, since nothing was booked in the capital book
    // yet.
    EXPECT_EQ(director.capital->currencies, QList<QString>{ "USD" });
    ASSERT_TRUE(director.dividends);
    EXPECT_EQ(director.dividends->revision, 0);
    const LedgerSnapshot ownerView = current(owner.token);
    EXPECT_FALSE(ownerView.currentMember.canViewCapital());
    // A book the reader may not see is left out altogether; an empty book with revision 0 means a
    // reader with the right and no records.
    EXPECT_FALSE(ownerView.capital);
    // Compared with the member's own right instead of a fixed value, so the book is present
    // exactly when the role allows it.
    EXPECT_EQ(ownerView.dividends.has_value(), ownerView.currentMember.canViewDividends());
}

TEST_F(CapitalTest, SwitchedOffContributionsStillTakeCorrectionsAndUpkeep)
{
    const auto [mai, investor] = participants();
    // Booked while contributions are still on, because the reversal below needs something to undo.
    const CapitalContribution c
        = accepted(capital(contribution(investor, 700))).capital->contributions.first();
    accepted(settings(owner.token, { "configure", 0, newKey(), false, true, {}, {} }));
    // Shows that the switch took effect before the rename and the reversal are tried.
    EXPECT_EQ(errorCode(capital(contribution(investor, 1))), "contributions_disabled");
    CapitalCommand rename = capitalCommand("setParticipant");
    rename.participantID = investor;
    rename.name = "Lotus";
    rename.archived = false;
    accepted(capital(rename));
    CapitalCommand reverse = capitalCommand("reverse", "2026-12-02");
    reverse.contributionID = c.id;
    reverse.note = "Entered twice";
    // The original and its reversal: switching contributions off must not leave a wrong one beyond
    // correction.
    EXPECT_EQ(accepted(capital(reverse)).capital->contributions.size(), 2);
    Q_UNUSED(mai);
}

TEST_F(CapitalTest, ReversalNeedsEveryRightOnTheEntrysAccounts)
{
    const auto [mai, investor] = participants();
    Q_UNUSED(mai);
    const LedgerSnapshot s = accepted(capital(contribution(investor, 900)));
    const CapitalContribution c = s.capital->contributions.first();
    // The director keeps the book right but loses "correct" on the account.
    ASSERT_EQ(grantOnMain({ "view", "income", "opening", "distribution", "capitalContribution" }),
              200);
    // Built after the grant changed, with the current revision, so the 403 comes from the missing
    // account right and not from a conflict.
    CapitalCommand reverse = capitalCommand("reverse", "2026-12-02");
    reverse.contributionID = c.id;
    reverse.note = "Entered twice";
    EXPECT_EQ(capital(reverse).status, 403);
    // Read again from the service: the refused reversal left no mark on the contribution.
    EXPECT_FALSE(current(director).capital->contributions.first().reversedBy);
}

TEST_F(CapitalTest, ALinkNamesOneActiveMemberAndNeverMoves)
{
    const auto [mai, investor] = participants(); // Mai is linked to the owner
    const QString ownerID = owner.snapshot.currentMember.id;
    struct Case
    {
        const char *name;
        // Without an id the command adds a participant; with one it changes that participant.
        std::optional<QString> participantID;
        QString memberID;
        // Refused rows only have to answer something other than 200; the code is not checked.
        bool accepted;
    } cases[] = {
        { "a second link to the same member", investor, ownerID, false },
        { "a new participant linking a taken member", std::nullopt, ownerID, false },
        { "moving a link to another member", mai, directorID, false },
        { "an unknown member", investor, QStringLiteral("nobody"), false },
        { "a free member", investor, directorID, true },
    };
    // The rows run in order on one book. The accepted one comes last because it takes the
    // director's membership; before that the member is free, so the refused move to him fails for
    // being a move.
    for (const Case &c : cases) {
        CapitalCommand link = capitalCommand("setParticipant");
        link.participantID = c.participantID;
        link.name = QStringLiteral("Linked");
        link.memberID = c.memberID;
        link.archived = false;
        EXPECT_EQ(capital(link).status == 200, c.accepted) << c.name;
    }
    // Dropping a link is always allowed.
    CapitalCommand unlink = capitalCommand("setParticipant");
    // The command describes the whole participant, so leaving memberID unset removes the link to
    // the owner.
    unlink.participantID = mai;
    unlink.name = QStringLiteral("Mai");
    unlink.archived = false;
    EXPECT_FALSE(accepted(capital(unlink)).capital->participants[0].memberID);
}

TEST_F(CapitalTest, RecordingTimesRiseWithinTheBook)
{
    const auto [mai, investor] = participants();
    Q_UNUSED(mai);
    accepted(capital(contribution(investor, 1)));
    const LedgerSnapshot s = accepted(capital(contribution(investor, 2)));
    ASSERT_EQ(s.capital->contributions.size(), 2);
    // Strictly earlier: two contributions sent right after each other may not share a recording
    // time, or their order could not be told from it.
    EXPECT_LT(s.capital->contributions[0].createdAt, s.capital->contributions[1].createdAt);
}

} // namespace
