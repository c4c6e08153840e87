// The dividend book: allocation, payments, advances, offsets, returns, reversals, cancellation.
#include "BooksFixture.h"

namespace {

// Sends dividend commands to the service and checks the snapshot that comes back, both the book
// itself and the ledger entries and balance behind it. The tests start from allocated(), which
// also fills the participant ids a and b, so those are empty until it has run. money() then builds
// the commands that move cash. A command object sent again unchanged is a retry; to reuse one as a
// new request after it was accepted, a test gives it the current revision and a new key.
class DividendsTest : public BooksTest
{
protected:
    // Two participants sharing 60/40 and one batch of 100,001 cents; returns the batch.
    DividendBatch allocated()
    {
        for (const char *name : { "An", "Binh" }) {
            DividendCommand p = dividendCommand("setParticipant");
            p.name = name;
            // Both stored ratios stay 0, so the 60/40 split can only come from the shares sent
            // with the allocation.
            p.ratioBps = 0;
            p.archived = false;
            accepted(dividend(p));
        }
        const LedgerSnapshot s = current(director);
        // ADD_FAILURE is used because ASSERT_ macros need a function returning void. The caller
        // gets an empty batch and runs on, so the failure noted here is the one to read first.
        if (!s.dividends || s.dividends->participants.size() != 2) {
            ADD_FAILURE() << "the two participants were not set up";
            return {};
        }
        a = s.dividends->participants[0].id;
        b = s.dividends->participants[1].id;
        DividendCommand allocate = dividendCommand("allocate");
        // The spaces are deliberate: the batch must come back with the period "2026".
        allocate.period = " 2026 ";
        // An amount that does not divide evenly: 60 % is 60,000.6 cents and 40 % is 40,000.4, so
        // one cent is left over to place.
        allocate.amountMinor = 100'001;
        // Shares are in basis points and must add up to 10,000.
        allocate.shares = QList<DividendShare>{ { a, 6000 }, { b, 4000 } };
        const LedgerSnapshot withBatch = accepted(dividend(allocate));
        if (!withBatch.dividends || withBatch.dividends->batches.isEmpty()) {
            ADD_FAILURE() << "the batch was not allocated";
            return {};
        }
        return withBatch.dividends->batches.last();
    }
    // Fills in what the cash actions have in common. The caller adds the batchID for "pay" or the
    // advanceID for "return"; "advance" needs neither.
    DividendCommand money(const QString &action, const QString &participant, qint64 amount)
    {
        DividendCommand command = dividendCommand(action);
        command.participantID = participant;
        command.amountMinor = amount;
        command.accountID = mainID;
        command.note = "";
        command.attachmentIDs = QList<QString>{};
        return command;
    }

    // An, who holds 6000 of the 10,000 basis points.
    QString a;
    // Binh, who holds the other 4000.
    QString b;
};

TEST_F(DividendsTest, AllocationSplitsExactlyAndPaymentsBookDistributions)
{
    const DividendBatch batch = allocated();
    EXPECT_EQ(batch.period, "2026");
    ASSERT_EQ(batch.lines.size(), 2);
    // Rounding down gives 60,000 + 40,000 = 100,000; the remaining cent goes to this line, so the
    // lines add up to 100,001 again.
    EXPECT_EQ(batch.lines[0].amountMinor, 60'001);
    EXPECT_EQ(batch.lines[1].amountMinor, 40'000);

    DividendCommand pay = money("pay", a, 30'000);
    pay.batchID = batch.id;
    // The same object goes out twice, with the same key and revision. Exactly one movement may
    // result, or the retry would have paid An twice.
    svc().armFault("POST", "v1/dividends/commands", "error500");
    EXPECT_EQ(dividend(pay).status, 500);
    LedgerSnapshot s = accepted(dividend(pay)); // the retry replays
    ASSERT_TRUE(s.dividends);
    ASSERT_EQ(s.dividends->movements.size(), 1);
    const DividendMovement payment = s.dividends->movements.first();
    EXPECT_EQ(payment.kind, "payment");
    EXPECT_EQ(payment.batchID, batch.id);
    ASSERT_FALSE(s.transactions.isEmpty());
    const LedgerTransaction entry = s.transactions.last(); // a copy: `s` is assigned again below
    // The link runs both ways: the movement names its ledger entry and the entry names its
    // movement.
    EXPECT_EQ(payment.transactionID, entry.id);
    EXPECT_EQ(entry.kind, "distribution");
    EXPECT_EQ(entry.dividendMovementID, payment.id);
    EXPECT_EQ(entry.distributionKind, "payment");
    EXPECT_EQ(entry.participantName, "An");
    // A single negative leg: the cash leaves the main account, 1,000,000 - 30,000 = 970,000.
    EXPECT_EQ(entry.legs, (QList<LedgerLeg>{ { mainID, "USD", -30'000 } }));
    EXPECT_EQ(balance(s, mainID), 970'000);
    // An's line less the payment: 60,001 - 30,000 = 30,001.
    EXPECT_EQ(DividendAccounting::unpaid(batch.id, a, *s.dividends, std::nullopt), 30'001);

    // One cent more than the 30,001 still unpaid.
    DividendCommand over = money("pay", a, 30'002);
    over.batchID = batch.id;
    EXPECT_EQ(errorCode(dividend(over)), "dividend_overpayment");
    DividendCommand stale = over;
    // One cent would fit in what is unpaid, so only the old revision can be the reason for the
    // refusal.
    stale.amountMinor = 1;
    stale.expectedRevision = 0;
    EXPECT_EQ(errorCode(dividend(stale)), "dividend_revision_conflict");

    // The ledger leaves dividend entries to the dividend book; the book reverses them.
    const Reversal ledgerUndo{ "wrong", newKey(), "2026-12-02" };
    EXPECT_EQ(errorCode(send("POST", "v1/transactions/" + entry.id + "/reverse",
                             Json::encode(ledgerUndo), director)),
              "dividend_correction_required");
    // A batch cannot be cancelled while a payment on it stands. The same command is sent again
    // below, once the payment is reversed.
    DividendCommand cancel = dividendCommand("cancelBatch");
    cancel.batchID = batch.id;
    EXPECT_EQ(errorCode(dividend(cancel)), "dividend_dependencies");
    DividendCommand reverse = dividendCommand("reverse", "2026-12-02");
    reverse.movementID = payment.id;
    reverse.note = "Wrong person";
    s = accepted(dividend(reverse));
    ASSERT_TRUE(s.dividends);
    // Nothing is deleted: a reversal is a movement of its own, the first one points to it through
    // reversedBy, and the ledger gets a matching entry that brings the balance back to 1,000,000.
    EXPECT_EQ(s.dividends->movements.last().kind, "reversal");
    EXPECT_EQ(s.dividends->movements.first().reversedBy, s.dividends->movements.last().id);
    EXPECT_EQ(s.transactions.last().reversalOf, entry.id);
    EXPECT_EQ(balance(s, mainID), 1'000'000);
    // Reversing twice is not offered to anyone, as the client's access rule says.
    reverse.expectedRevision = s.dividends->revision;
    // With the old key this would count as a retry of the accepted reversal and not as a second
    // one.
    reverse.idempotencyKey = newKey();
    EXPECT_EQ(dividend(reverse).status, 403);

    // Only the revision is renewed. The key is still that of the refused attempt, so a refusal
    // must not use up a key.
    cancel.expectedRevision = s.dividends->revision;
    s = accepted(dividend(cancel));
    ASSERT_TRUE(s.dividends);
    // The batch stays in the book, marked as cancelled, with the date its command carried.
    EXPECT_TRUE(s.dividends->batches.first().cancelled);
    EXPECT_EQ(s.dividends->batches.first().cancelledDate, "2026-12-01");
}

TEST_F(DividendsTest, AdvancesAreAppliedAndReturnedWithinTheirAmount)
{
    const DividendBatch batch = allocated();
    // An advance names no batch; it is set against one later.
    LedgerSnapshot s = accepted(dividend(money("advance", b, 5'000)));
    ASSERT_TRUE(s.dividends);
    const DividendMovement advance = s.dividends->movements.last();
    EXPECT_EQ(advance.kind, "advance");
    EXPECT_EQ(s.transactions.last().distributionKind, "advance");

    // Applying sets 3,000 of the advance against Binh's line. It names no account because no cash
    // moves, so the movement has no transaction.
    DividendCommand apply = dividendCommand("apply");
    apply.participantID = b;
    apply.batchID = batch.id;
    apply.advanceID = advance.id;
    apply.amountMinor = 3'000;
    s = accepted(dividend(apply));
    ASSERT_TRUE(s.dividends);
    EXPECT_FALSE(s.dividends->movements.last().transactionID);
    apply.expectedRevision = s.dividends->revision;
    apply.idempotencyKey = newKey();
    // Another 3,000 is refused because only 5,000 - 3,000 = 2,000 of the advance is left, although
    // Binh's line still has 37,000 open.
    EXPECT_EQ(errorCode(dividend(apply)), "dividend_overapplication");

    DividendCommand back = money("return", b, 2'000);
    back.advanceID = advance.id;
    s = accepted(dividend(back));
    ASSERT_TRUE(s.dividends);
    // A return is the mirror of a payment: one positive leg into the account.
    EXPECT_EQ(s.transactions.last().legs, (QList<LedgerLeg>{ { mainID, "USD", 2'000 } }));
    // 1,000,000 - 5,000 + 2,000; the 3,000 applied does not touch the balance.
    EXPECT_EQ(balance(s, mainID), 997'000);
    // 5,000 - 3,000 applied - 2,000 returned = 0.
    EXPECT_EQ(DividendAccounting::advanceRemaining(advance.id, *s.dividends, std::nullopt), 0);

    DividendCommand reverse = dividendCommand("reverse");
    reverse.movementID = advance.id;
    reverse.note = "No";
    // The application and the return both rest on this advance, so it cannot be reversed under
    // them.
    EXPECT_EQ(errorCode(dividend(reverse)), "dividend_dependencies");

    // Switched off, the book takes no new allocation or advance.
    accepted(settings(owner.token, { "configure", 0, newKey(), true, false, {}, {} }));
    EXPECT_EQ(errorCode(dividend(money("advance", b, 1))), "dividends_disabled");
    DividendCommand visibility = dividendCommand("setVisibility");
    // Visibility can still be changed while the book is switched off.
    visibility.showInSidebar = true;
    // Only a manager may; the director manages.
    EXPECT_TRUE(accepted(dividend(visibility)).dividends->showInSidebar);
}

// A note longer than an entry may keep is refused before anything is booked; the longest one
// is booked as it was sent.
TEST_F(DividendsTest, NotesOfMoneyMovementsKeepTheEntryLimit)
{
    const DividendBatch batch = allocated();
    // The order matters: the advance must be booked first, because the return at the end takes the
    // first movement as its advance.
    for (const char *action : { "advance", "pay" }) {
        SCOPED_TRACE(action);
        DividendCommand tooLong = money(action, b, 100);
        if (QLatin1String(action) == QLatin1String("pay"))
            tooLong.batchID = batch.id;
        tooLong.note = QString(2001, u'x');
        // Read anew in each round, since the accepted command of the round before has moved the
        // balance.
        const qint64 before = balance(current(director), mainID);
        const RawReply refused = dividend(tooLong);
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(errorCode(refused), "invalid_input");
        EXPECT_EQ(balance(current(director), mainID), before);

        DividendCommand longest = money(action, b, 100);
        if (QLatin1String(action) == QLatin1String("pay"))
            longest.batchID = batch.id;
        longest.note = QString(2000, u'x');
        EXPECT_EQ(accepted(dividend(longest)).transactions.last().note.size(), 2000);
    }
    const LedgerSnapshot s = current(director);
    DividendCommand back = money("return", b, 50);
    // The advance of 100 from the first round; the refused commands left no movement ahead of it.
    // Returning 50 is within its amount, so only the note can be at fault.
    back.advanceID = s.dividends->movements.first().id;
    back.note = QString(2001, u'x');
    EXPECT_EQ(errorCode(dividend(back)), "invalid_input");
}

TEST_F(DividendsTest, AllocationsAreCheckedBeforeTheyCount)
{
    allocated();
    // The owner without a permission list sees the book but may not settle it.
    DividendCommand byOwner = dividendCommand("allocate");
    byOwner.period = "Q4";
    byOwner.amountMinor = 100;
    // One participant with the full 10,000 is a valid split, so the refusal is about the sender's
    // right alone.
    byOwner.shares = QList<DividendShare>{ { a, 10000 } };
    const RawReply refused
        = send("POST", "v1/dividends/commands", Json::encode(byOwner), owner.token);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(errorCode(refused), "forbidden");

    struct Case
    {
        const char *name;
        qint64 amount;
        // An empty list stands for the whole amount going to a; the loop fills it in.
        QList<DividendShare> shares;
        const char *code;
    } cases[] = {
        { "shares short of 100 %", 100, { { "x", 5000 } }, "invalid_input" },
        { "nothing to split", 0, {}, "dividend_amount_limit" },
        { "beyond the largest amount", 9'000'000'000'001, {}, "dividend_amount_limit" },
    };
    // Taken by value, because the loop may replace the shares.
    for (Case c : cases) {
        DividendCommand allocate = dividendCommand("allocate");
        allocate.period = "Q4";
        allocate.amountMinor = c.amount;
        if (c.shares.isEmpty())
            c.shares = { { a, 10000 } };
        allocate.shares = c.shares;
        EXPECT_EQ(errorCode(dividend(allocate)), c.code) << c.name;
    }
}

} // namespace

namespace {

// Switching off stops new allocations and advances only. The batch and the advance are therefore
// made first; paying, applying, returning, reversing and renaming must then still work on them.
TEST_F(DividendsTest, SwitchedOffBookStillSettlesCorrectsAndKeepsParticipants)
{
    const DividendBatch batch = allocated();
    LedgerSnapshot s = accepted(dividend(money("advance", b, 5'000)));
    const QString advance = s.dividends->movements.last().id;
    accepted(settings(owner.token, { "configure", 0, newKey(), true, false, {}, {} }));

    DividendCommand allocate = dividendCommand("allocate");
    allocate.period = "2026";
    allocate.amountMinor = 100;
    allocate.shares = QList<DividendShare>{ { a, 6000 }, { b, 4000 } };
    EXPECT_EQ(errorCode(dividend(allocate)), "dividends_disabled");
    EXPECT_EQ(errorCode(dividend(money("advance", b, 1))), "dividends_disabled");

    DividendCommand pay = money("pay", a, 1'000);
    pay.batchID = batch.id;
    s = accepted(dividend(pay));
    const QString payment = s.dividends->movements.last().id;
    DividendCommand apply = dividendCommand("apply");
    apply.participantID = b;
    apply.batchID = batch.id;
    apply.advanceID = advance;
    // 1,000 applied and 1,000 returned stay well within the advance of 5,000.
    apply.amountMinor = 1'000;
    accepted(dividend(apply));
    DividendCommand back = money("return", b, 1'000);
    back.advanceID = advance;
    accepted(dividend(back));
    DividendCommand reverse = dividendCommand("reverse");
    reverse.movementID = payment;
    reverse.note = "Paid twice";
    s = accepted(dividend(reverse));
    // The movements are now advance, payment, application, return and reversal, so size 5 - 4 =
    // index 1 is the payment.
    EXPECT_TRUE(s.dividends->movements[s.dividends->movements.size() - 4].reversedBy);
    DividendCommand rename = dividendCommand("setParticipant");
    // Giving the id changes the existing participant, who keeps the first place in the list;
    // without it a new one would be added.
    rename.participantID = a;
    rename.name = "An Nguyen";
    rename.ratioBps = 6000;
    rename.archived = false;
    EXPECT_EQ(accepted(dividend(rename)).dividends->participants[0].name, "An Nguyen");
}

TEST_F(DividendsTest, ParticipantLinksNameOneActiveMemberAndStayWithTheirHistory)
{
    const DividendBatch batch = allocated();
    Q_UNUSED(batch);
    // Sends a participant's whole state under a fresh command. An empty participant id adds a new
    // one, and no member means no link.
    const auto link = [&](const QString &participant, const std::optional<QString> &member,
                          const QString &name) {
        DividendCommand command = dividendCommand("setParticipant");
        if (!participant.isEmpty())
            command.participantID = participant;
        command.name = name;
        command.memberID = member;
        command.ratioBps = 0;
        command.archived = false;
        return dividend(command);
    };
    const QString ownerID = current(owner.token).currentMember.id;
    // An's line in the batch is history: once linked, the link cannot move to someone else.
    accepted(link(a, directorID, "An"));
    // The owner is not linked to anyone yet, so the refusal comes from An's history and not from a
    // member already taken.
    EXPECT_EQ(errorCode(link(a, ownerID, "An")), "invalid_input");
    // A member linked elsewhere cannot be linked again, nor can an unknown one.
    EXPECT_EQ(errorCode(link({}, directorID, "Dup")), "invalid_input");
    EXPECT_EQ(errorCode(link({}, QStringLiteral("nobody"), "Ghost")), "invalid_input");
    // Keeping the link, or dropping it, is fine; then another member may take it.
    accepted(link(a, directorID, "An Nguyen"));
    // This has to come before the next step: it frees the director, whom Budi then takes.
    accepted(link(a, std::nullopt, "An Nguyen"));
    const LedgerSnapshot s = accepted(link({}, directorID, "Budi"));
    EXPECT_EQ(s.dividends->participants.last().memberID, directorID);
    // A participant without history may move its link.
    EXPECT_EQ(accepted(link(s.dividends->participants.last().id, ownerID, "Budi"))
                  .dividends->participants.last()
                  .memberID,
              ownerID);
}

} // namespace
