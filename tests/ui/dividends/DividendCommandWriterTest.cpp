// The commands the dividend form writes, what each outcome of sending one does to the form, and
// the reload after a conflict.
#include "DividendFormFixture.h"

#include "money/MoneyError.h"
#include "shared/DividendsCopy.h"
#include "ui/CommandOutcome.h"

#include <functional>

using namespace DividendFormFixtureData;

namespace {

// Drives the dividend form model over the fixture's ledger and checks the path from draft to
// command to outcome. makeCommand turns the form state into a command or throws; prepareSubmission
// reports the same refusal as a message in the state and returns nothing. What prepareSubmission
// returns goes back into finishSubmission with the failure, or null for success, and that decides
// whether the command is held for a retry, released, or followed by a demand to reload. After a
// conflict, beginReload and then finishReload must run before the form will submit again.
QString dividendWriterText(const char *key)
{
    return DividendsCopy::text(QLatin1String(key), QStringLiteral("en-US"));
}

} // namespace

// Each row fills a fresh form and then checks both sides of its command: the fields the action
// sends and the optional fields it must leave unset. What the actions have in common is checked
// once, in the loop at the end.
TEST_F(DividendFormTest, EachActionWritesItsOwnFields)
{
    using Fill = std::function<void(DividendActionFormModel &)>;
    struct Case
    {
        QString action;
        const char *movement;
        Fill fill;
        std::function<void(const DividendCommand &)> check;
    } cases[] = {
        { DividendAction::kAllocate, "",
          [](DividendActionFormModel &m) {
              // The period is trimmed before it is sent, unlike the notes further down, which keep
              // their blanks.
              m.state().period = QStringLiteral("  2026-Q1 \n");
              m.state().amount = QStringLiteral("800");
              // A note left in the state must not leak into an allocation; the last check of this
              // row proves that it stays unset.
              m.state().note = QStringLiteral("not sent");
          },
          [](const DividendCommand &c) {
              EXPECT_EQ(c.period, QStringLiteral("2026-Q1"));
              // Amounts travel in minor units, so 800 becomes 800 × 100 = 80000.
              EXPECT_EQ(c.amountMinor, 80000);
              // No ratio is filled in here, so these are the form's starting ratios in basis
              // points: 60% and 40% become 6000 and 4000, together the full 10000.
              EXPECT_EQ(c.shares, (QList<DividendShare>{ { "p1", 6000 }, { "p2", 4000 } }));
              // These are optionals, so the test is for presence, not content: an empty text or a
              // zero amount that was set would also fail here.
              EXPECT_FALSE(c.participantID || c.accountID || c.note || c.attachmentIDs);
          } },
        { DividendAction::kAdvance, "",
          [](DividendActionFormModel &m) {
              m.state().accountID = QStringLiteral("a2");
              m.state().amount = QStringLiteral("90000000000"); // the ceiling itself
              m.state().note = QStringLiteral("   ");
              m.state().attachmentIDs = { QStringLiteral("r1") };
          },
          [](const DividendCommand &c) {
              EXPECT_EQ(c.participantID, QStringLiteral("p1"));
              EXPECT_EQ(c.accountID, QStringLiteral("a2"));
              // 90000000000 × 100 gives nine million million minor units, far beyond 32 bits, so
              // the amount has to stay a 64-bit integer all the way.
              EXPECT_EQ(c.amountMinor, 9'000'000'000'000);
              EXPECT_EQ(c.note, QStringLiteral("   ")); // blanks are sent as typed
              EXPECT_EQ(c.attachmentIDs, QList<QString>{ "r1" });
              EXPECT_FALSE(c.batchID || c.advanceID || c.period || c.shares);
          } },
        { DividendAction::kPay, "",
          [](DividendActionFormModel &m) {
              m.state().accountID = QStringLiteral("a1");
              m.state().amount = QStringLiteral("500.00");
          },
          [](const DividendCommand &c) {
              // Neither the fill nor the loop names a batch for a payment; the form settles on b1
              // by itself.
              EXPECT_EQ(c.batchID, QStringLiteral("b1"));
              EXPECT_EQ(c.amountMinor, 50000);
              EXPECT_EQ(c.note, QString()); // an empty note is an empty text, not absent
              // The list is present but empty. An unset optional would not compare equal to an
              // empty list, so this tells "no attachments" from "not sent".
              EXPECT_EQ(c.attachmentIDs, QList<QString>{});
              EXPECT_FALSE(c.advanceID);
          } },
        { DividendAction::kApply, "",
          [](DividendActionFormModel &m) { m.state().amount = QStringLiteral("300"); },
          [](const DividendCommand &c) {
              EXPECT_EQ(c.batchID, QStringLiteral("b1"));
              // The advance to draw on is likewise taken without being filled in: v1 is the one
              // the form offers Ana.
              EXPECT_EQ(c.advanceID, QStringLiteral("v1"));
              EXPECT_FALSE(c.accountID || c.note || c.attachmentIDs);
          } },
        { DividendAction::kReturn, "",
          [](DividendActionFormModel &m) {
              m.state().accountID = QStringLiteral("a1");
              m.state().amount = QStringLiteral("100");
          },
          [](const DividendCommand &c) {
              EXPECT_EQ(c.advanceID, QStringLiteral("v1"));
              EXPECT_EQ(c.accountID, QStringLiteral("a1"));
              EXPECT_FALSE(c.batchID);
          } },
        { DividendAction::kCancelBatch, "",
          [](DividendActionFormModel &m) { m.state().note = QStringLiteral("ignored"); },
          [](const DividendCommand &c) {
              EXPECT_EQ(c.batchID, QStringLiteral("b1"));
              EXPECT_EQ(c.currency, QStringLiteral("USD"));
              // A cancellation sends neither a person nor an amount, and it drops the note that
              // was typed.
              EXPECT_FALSE(c.participantID || c.amountMinor || c.note || c.period);
          } },
        { DividendAction::kReverse, "v1",
          [](DividendActionFormModel &m) { m.state().note = QStringLiteral("  twice"); },
          [](const DividendCommand &c) {
              EXPECT_EQ(c.movementID, QStringLiteral("v1"));
              // The reason is sent with its leading blanks, although a reason made of blanks alone
              // is refused in the next test.
              EXPECT_EQ(c.note, QStringLiteral("  twice"));
              EXPECT_FALSE(c.participantID || c.amountMinor || c.batchID);
          } },
    };
    for (const Case &c : cases) {
        DividendActionRoute route = dividendRoute(c.action, "p1");
        route.movementID = QLatin1String(c.movement);
        // A cancellation acts on the batch its route names, so the id must be set before the form
        // is built from that route.
        if (c.action == DividendAction::kCancelBatch)
            route.batchID = QStringLiteral("b1");
        auto model = form(route);
        c.fill(*model);
        SCOPED_TRACE(c.action.toStdString());
        const DividendCommand first = model->makeCommand();
        EXPECT_EQ(first.action, c.action);
        // The revision comes from the book as it stood when the form was built; a later test moves
        // the book on to show the difference.
        EXPECT_EQ(first.expectedRevision, 7);
        EXPECT_EQ(first.date, QStringLiteral("2026-03-10"));
        EXPECT_EQ(first.idempotencyKey.size(), 36);
        EXPECT_EQ(first.currency, QStringLiteral("USD"));
        // None of the seven actions in the table may set these fields, so the check sits in the
        // loop and not in the rows.
        EXPECT_FALSE(first.name || first.memberID || first.ratioBps || first.archived);
        c.check(first);
        // Every call to makeCommand draws a new idempotency key. A retry therefore has to resend
        // the stored command; building it again would look like a second request to the service.
        EXPECT_NE(model->makeCommand().idempotencyKey, first.idempotencyKey);
    }
}

// Each row spoils one thing in an otherwise sendable draft. The refusal must return no command,
// leave the form idle, show the right message and keep what was typed.
TEST_F(DividendFormTest, WriterRefusesWhatMayNotBeSent)
{
    struct Case
    {
        const char *name;
        QString action;
        std::function<void(DividendActionFormModel &)> fill;
        // The same mistake can read differently by action: an advance of zero is an amount error,
        // while an allocation of zero falls under the message for the split.
        const char *message; // a key of the dividend words; "amount" as below
    } cases[] = {
        { "advance of zero", DividendAction::kAdvance,
          [](DividendActionFormModel &m) { m.state().amount = QStringLiteral("0"); }, "amount" },
        { "advance above the ceiling", DividendAction::kAdvance,
          [](DividendActionFormModel &m) { m.state().amount = QStringLiteral("90000000000.01"); },
          "amount" },
        { "unreadable amount", DividendAction::kReturn,
          [](DividendActionFormModel &m) { m.state().amount = QStringLiteral("ten"); }, "amount" },
        { "allocation of zero", DividendAction::kAllocate,
          [](DividendActionFormModel &m) { m.state().amount = QStringLiteral("0"); },
          "ratioInvalid" },
        { "allocation without a period", DividendAction::kAllocate,
          [](DividendActionFormModel &m) {
              m.state().amount = QStringLiteral("10");
              // The period is trimmed first, so blanks and a line break count as no period at all.
              m.state().period = QStringLiteral(" \n");
          },
          "ratioInvalid" },
        { "allocation not split fully", DividendAction::kAllocate,
          [](DividendActionFormModel &m) {
              m.state().amount = QStringLiteral("10");
              // Ana's ratio stays at 60.00, so the split is 60.00 + 39.99 = 99.99, or 9999 of the
              // 10000 basis points needed. One basis point short is enough to refuse.
              m.state().ratios["p2"] = QStringLiteral("39.99");
          },
          "ratioInvalid" },
        { "reversal reason of blanks", DividendAction::kReverse,
          [](DividendActionFormModel &m) { m.state().note = QStringLiteral(" \n "); },
          "selectRequired" },
        { "payment without a recipient", DividendAction::kPay,
          [](DividendActionFormModel &m) {
              // The route already put p1 into the form, so the recipient has to be cleared after
              // the form is built.
              m.state().participantID.clear();
              m.state().amount = QStringLiteral("1");
          },
          "selectRequired" },
        { "return of an advance not offered", DividendAction::kReturn,
          [](DividendActionFormModel &m) {
              // b1 is the id of an allocation, not of an advance. An id outside the advances on
              // offer is refused like an empty choice and never reaches a command.
              m.state().advanceID = QStringLiteral("b1");
              m.state().amount = QStringLiteral("1");
          },
          "selectRequired" },
    };
    for (const Case &c : cases) {
        DividendActionRoute route = dividendRoute(c.action, "p1");
        // The reversal row needs a movement to reverse, otherwise it could fail for a missing
        // target and not for its blank reason.
        route.movementID = QStringLiteral("v1");
        auto model = form(route);
        // The account is chosen before the row's own fill, so that a missing account cannot be the
        // reason for a refusal.
        model->state().accountID = QStringLiteral("a1");
        c.fill(*model);
        // A copy, not a reference: it has to keep the draft as it was before the refused attempt.
        const DividendFormState before = model->state();
        EXPECT_FALSE(model->prepareSubmission()) << c.name;
        EXPECT_FALSE(model->state().submitting) << c.name;
        // "amount": a number the books cannot hold.
        const QString expected = QLatin1String(c.message) == QLatin1String("amount")
            ? MoneyError(MoneyError::Case::outOfRange).friendlyMessage("en-US")
            : dividendWriterText(c.message);
        // Text that is no number at all has a message of its own, apart from a number that is
        // outside the limits.
        if (QLatin1String(c.name) == QLatin1String("unreadable amount")) {
            EXPECT_EQ(model->state().errorMessage,
                      MoneyError(MoneyError::Case::invalidFormat).friendlyMessage("en-US"));
        } else {
            EXPECT_EQ(model->state().errorMessage, expected) << c.name;
        }
        EXPECT_EQ(model->state().amount, before.amount) << c.name;
        EXPECT_EQ(model->state().note, before.note) << c.name;
    }

    // Without the right the writer refuses as the service would.
    auto budi = form(dividendRoute(DividendAction::kPay, "p2"));
    // This is exactly Budi's unpaid amount and so within the limit, which leaves account a3 as the
    // only reason to refuse.
    budi->state().amount = QStringLiteral("300.00");
    budi->state().accountID = QStringLiteral("a3");
    // makeCommand is called directly because prepareSubmission would turn the exception into a
    // message, and the status and code could not be checked.
    try {
        (void)budi->makeCommand();
        ADD_FAILURE() << "an account that may not pay out was accepted";
    } catch (const APIError &error) {
        EXPECT_EQ(error.status(), 403);
        EXPECT_EQ(error.code(), QStringLiteral("forbidden"));
    }
}

// The currency of the sheet and that of the record can differ. The command takes the record's when
// the record is found, and falls back to the sheet's when it is not.
TEST_F(DividendFormTest, CorrectionsAreWrittenInTheCorrectedRecordsCurrency)
{
    // A reversal or cancellation opened from a sheet of another currency still names the
    // record's own currency, so the service finds the record.
    DividendActionRoute reverse = dividendRoute(DividendAction::kReverse, "", "CNY");
    reverse.movementID = QStringLiteral("v1");
    auto reversal = form(reverse);
    // The form state still shows the sheet's currency; the change to USD happens only while the
    // command is written, by way of movement v1.
    EXPECT_EQ(reversal->state().currency, QStringLiteral("CNY"));
    reversal->state().note = QStringLiteral("wrong person");
    EXPECT_EQ(reversal->makeCommand().currency, QStringLiteral("USD"));

    DividendActionRoute cancel = dividendRoute(DividendAction::kCancelBatch, "", "USD");
    cancel.batchID = QStringLiteral("b2");
    // The other way round: the sheet is in USD, while allocation b2 is kept in CNY.
    EXPECT_EQ(form(cancel)->makeCommand().currency, QStringLiteral("CNY"));

    // A record that is gone keeps the sheet's currency; the service answers not_found.
    cancel.batchID = QStringLiteral("gone");
    EXPECT_EQ(form(cancel)->makeCommand().currency, QStringLiteral("USD"));
}

// For each limit the rows try the exact amount, which must pass, and one minor unit more, which
// must not: Budi's 300.00 is sent as 30000 and 300.01 is refused. Every refused row is run through
// both makeCommand and prepareSubmission, which must agree.
TEST_F(DividendFormTest, AmountsAtAndAroundTheLimitOfEachAction)
{
    // Limits: Budi's unpaid line of b1 is 300.00; Ana's advance v1 has 300.00 left, less than
    // her unpaid 500.00, so applying it is held to 300.00 as well. An advance has only the
    // ceiling of 9,000,000,000,000 minor units.
    struct Case
    {
        QString action;
        const char *participant;
        const char *amount;
        std::optional<qint64> sent; // none: refused as out of range
    } cases[] = {
        { DividendAction::kPay, "p2", "299.99", 29999 },
        { DividendAction::kPay, "p2", "300.00", 30000 },
        { DividendAction::kPay, "p2", "300", 30000 },
        { DividendAction::kPay, "p2", "300.01", std::nullopt },
        { DividendAction::kPay, "p2", "0.01", 1 },
        { DividendAction::kPay, "p2", "0", std::nullopt },
        { DividendAction::kPay, "p1", "500.00", 50000 },
        { DividendAction::kPay, "p1", "500.01", std::nullopt },
        { DividendAction::kApply, "p1", "300.00", 30000 },
        { DividendAction::kApply, "p1", "300.01", std::nullopt },
        { DividendAction::kApply, "p1", "0", std::nullopt },
        { DividendAction::kReturn, "p1", "299.99", 29999 },
        { DividendAction::kReturn, "p1", "300.00", 30000 },
        { DividendAction::kReturn, "p1", "300.01", std::nullopt },
        { DividendAction::kReturn, "p1", "-1", std::nullopt },
        { DividendAction::kAdvance, "p1", "90000000000.00", 9'000'000'000'000 },
        { DividendAction::kAdvance, "p1", "90000000000.01", std::nullopt },
        { DividendAction::kAdvance, "p1", "0.01", 1 },
        { DividendAction::kAdvance, "p1", "0", std::nullopt },
    };
    const QString outOfRange = MoneyError(MoneyError::Case::outOfRange).friendlyMessage("en-US");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action.toStdString() + " " + c.participant + " " + c.amount);
        auto model = form(dividendRoute(c.action, c.participant));
        model->state().accountID = QStringLiteral("a1");
        model->state().amount = QLatin1String(c.amount);
        if (c.sent) {
            // amountMinor is itself optional, so this also fails if the command leaves the amount
            // out.
            EXPECT_EQ(model->makeCommand().amountMinor, *c.sent);
            continue;
        }
        // The exception type matters as much as the refusal: a MoneyError with the outOfRange case
        // is what selects the message checked below.
        try {
            (void)model->makeCommand();
            ADD_FAILURE() << "accepted";
        } catch (const MoneyError &error) {
            EXPECT_EQ(error.errorCase(), MoneyError::Case::outOfRange);
        }
        // The sheet says so in the member's language, and keeps the draft.
        EXPECT_FALSE(model->prepareSubmission());
        EXPECT_EQ(model->state().errorMessage, outOfRange);
        // A limit broken on this side is no conflict with the service, so the member can correct
        // the amount and submit again without a reload.
        EXPECT_FALSE(model->state().needsReload);
        EXPECT_EQ(model->state().amount, QLatin1String(c.amount));
    }

    // The same refusal in the other languages.
    auto budi = form(dividendRoute(DividendAction::kPay, "p2"));
    budi->state().accountID = QStringLiteral("a1");
    budi->state().amount = QStringLiteral("300.01");
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN" }) {
        // The form was built before the language changed, so the message must be worded when the
        // refusal happens and not taken from the language at opening.
        m_store->setAppLanguage(QLatin1String(locale));
        EXPECT_FALSE(budi->prepareSubmission());
        EXPECT_EQ(budi->state().errorMessage,
                  MoneyError(MoneyError::Case::outOfRange).friendlyMessage(QLatin1String(locale)))
            << locale;
    }
}

// The command's revision is the one captured in formRevision, if there is one, and otherwise the
// book's at the moment of sending.
TEST_F(DividendFormTest, CommandNamesTheCapturedRevisionElseTheBooks)
{
    // Captured when the sheet opened, the revision stays what the member reviewed while the
    // book moves on; the service then answers with a conflict.
    auto captured = form(dividendRoute(DividendAction::kReverse, "p1"));
    EXPECT_EQ(captured->state().formRevision, 7);
    changeSnapshot([](LedgerSnapshot &s) { s.dividends->revision = 9; });
    captured->state().note = QStringLiteral("reason");
    // The book is at 9 by now. Sending 9 would let the change through against figures the member
    // has not seen.
    EXPECT_EQ(captured->makeCommand().expectedRevision, 7);

    // Opened before the book arrived, the sheet names the book's revision as it is now.
    const LedgerSnapshot full = snapshot();
    // The snapshot saved just above already carries revision 9; with the book taken out, the next
    // form has nothing to capture.
    changeSnapshot([](LedgerSnapshot &s) { s.dividends.reset(); });
    auto model = form(dividendRoute(DividendAction::kReverse, "p1"));
    EXPECT_FALSE(model->state().formRevision);
    setSnapshot(full); // the book arrives while the sheet is open, at revision 9
    model->state().note = QStringLiteral("reason");
    const auto sent = model->prepareSubmission();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->command.expectedRevision, 9);
    // A book that arrives late is not a conflict, so the form submits at once, without a reload or
    // an error.
    EXPECT_FALSE(model->state().needsReload);
    EXPECT_FALSE(model->state().errorMessage);
}

TEST_F(DividendFormTest, OutcomesHoldReleaseOrReportTheCommand)
{
    // The four flags of a row are, in order: held before the attempt, held after it, reload
    // needed, form dismissed. An unclear result (no connection, or a 502) keeps the command, while
    // a definite refusal of a fresh one releases it. A 403 on a held command keeps it, because the
    // earlier attempt may have gone through; the same 403 on a fresh command does not.
    const CommandOutcome cases[] = {
        { "confirmed", nullptr, false, false, false, true, nullptr },
        { "confirmed retry", nullptr, true, false, false, true, nullptr },
        { "dropped", serviceFailure(0, "NETWORK"), false, true, false, false, "" },
        { "server error", serviceFailure(502, "HTTP_ERROR"), false, true, false, false, "" },
        { "insufficient funds", serviceFailure(409, "insufficient_funds"), false, false, false,
          false, "The selected fund account has insufficient funds." },
        { "refused, switched off", serviceFailure(409, "dividends_disabled"), false, false, false,
          false, "" },
        { "forbidden while held", serviceFailure(403, "forbidden"), true, true, false, false,
          "Your permissions have changed and the original request's result is unconfirmed. Check "
          "the original record first. You can retry the original request after your permissions "
          "are restored." },
        { "forbidden fresh", serviceFailure(403, "forbidden"), false, false, false, false, "" },
        { "conflict while held", serviceFailure(409, "dividend_revision_conflict"), true, false,
          true, false, "" },
    };
    for (const CommandOutcome &c : cases) {
        auto model = form(dividendRoute(DividendAction::kAllocate));
        model->state().amount = QStringLiteral("800");
        if (c.heldBefore) {
            // Puts the form in the state an unconfirmed attempt leaves behind: the command and the
            // allocation shown with it are stored together.
            const DividendCommand held = model->makeCommand();
            model->state().pending = held;
            model->state().pendingAllocation.emplace(held, snapshot().dividends->participants);
        }
        const auto sent = model->prepareSubmission();
        ASSERT_TRUE(sent) << c.name;
        ASSERT_TRUE(sent->allocation) << c.name;
        // One line for each of the two people in the split, Ana and Budi.
        EXPECT_EQ(sent->allocation->lines.size(), 2) << c.name;
        if (c.heldBefore) {
            // With a command held, prepareSubmission must hand out that same one, its idempotency
            // key included, and not write another from the form.
            EXPECT_EQ(sent->command, *model->state().pending) << c.name;
        }
        // Between prepareSubmission and finishSubmission the form is locked, whether or not a
        // command was held before.
        EXPECT_TRUE(model->locked()) << c.name;
        const bool dismissed = model->finishSubmission(*sent, c.failure);
        EXPECT_EQ(dismissed, c.dismissed) << c.name;
        EXPECT_FALSE(model->state().submitting) << c.name;
        EXPECT_EQ(model->state().pending.has_value(), c.heldAfter) << c.name;
        // The stored allocation must come and go with the command; one without the other would
        // leave a retry half described.
        EXPECT_EQ(model->state().pendingAllocation.has_value(), c.heldAfter) << c.name;
        if (c.heldAfter) {
            EXPECT_EQ(*model->state().pending, sent->command) << c.name;
        }
        EXPECT_EQ(model->state().needsReload, c.needsReload) << c.name;
        expectOutcomeMessage(model->state().errorMessage, c);
        // The typed amount survives every outcome, the confirmed ones included.
        EXPECT_EQ(model->state().amount, QStringLiteral("800")) << c.name;
    }
}

// An unconfirmed payment may already be booked, so the retry must repeat the first command in
// full, whatever the date or the form says by then.
TEST_F(DividendFormTest, HeldCommandIsResentUnchangedOnALaterDay)
{
    auto model = form(dividendRoute(DividendAction::kPay, "p1"));
    model->state().accountID = QStringLiteral("a1");
    model->state().amount = QStringLiteral("120");
    const auto first = model->prepareSubmission();
    ASSERT_TRUE(first);
    model->finishSubmission(*first, serviceFailure(0, "NETWORK"));
    ASSERT_TRUE(model->state().pending);
    EXPECT_TRUE(model->locked());
    EXPECT_TRUE(model->dirty());

    // The override is a named local, so it stays in force to the end of the test. A command
    // written anew would now carry 2026-03-11.
    LedgerClock::Override tomorrow{ { QDateTime(QDate(2026, 3, 11), QTime(9, 0), QTimeZone::utc()),
                                      QTimeZone::utc(), std::nullopt } };
    // 999 is also above Ana's unpaid 500.00: if the retry were written from the form, it would be
    // refused and not sent.
    model->state().amount = QStringLiteral("999");
    const auto retry = model->prepareSubmission();
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->command, first->command);
    // Only an allocation brings lines to show along with the command; a payment has none.
    EXPECT_FALSE(retry->allocation);
    // A reload never throws a held command away.
    model->finishSubmission(*retry, serviceFailure(0, "NETWORK"));
    EXPECT_FALSE(model->beginReload());
}

TEST_F(DividendFormTest, ReloadAfterAConflictResetsRatiosAndKeepsTheDraft)
{
    auto model = form(dividendRoute(DividendAction::kAllocate));
    // A reference into the model, so the checks after the reload read the live state.
    DividendFormState &state = model->state();
    state.amount = QStringLiteral("800");
    state.note = QStringLiteral("kept");
    state.attachmentIDs = { QStringLiteral("r1") };
    state.period = QStringLiteral("2025-12");
    state.ratios["p1"] = QStringLiteral("70");
    // 70 and 30 still add up to 100, so the first submission passes and it is the service that
    // turns it down.
    state.ratios["p2"] = QStringLiteral("30");
    const auto sent = model->prepareSubmission();
    ASSERT_TRUE(sent);
    model->finishSubmission(*sent, serviceFailure(409, "dividend_revision_conflict"));
    ASSERT_TRUE(state.needsReload);
    // Until the reload is done the form allows nothing, and a second submission yields no command.
    EXPECT_FALSE(model->allowed());
    EXPECT_FALSE(model->prepareSubmission());

    // Another session added a participant and moved the book on.
    changeSnapshot([](LedgerSnapshot &s) {
        s.dividends->revision = 9;
        // The new participant starts with a ratio of 0 and is not archived, so the reload is
        // expected to select her.
        s.dividends->participants.append({ "p4", "Dewi", std::nullopt, 0, false });
    });
    ASSERT_TRUE(model->beginReload());
    // Null means the reload itself did not fail, as it does for finishSubmission.
    model->finishReload(nullptr);
    EXPECT_FALSE(state.needsReload);
    EXPECT_FALSE(state.errorMessage);
    EXPECT_EQ(state.formRevision, 9);
    EXPECT_EQ(state.selectedPeople, (QSet<QString>{ "p1", "p2", "p4" }));
    // The typed 70 is gone and the book's 60.00 is back: ratios belong to the reviewed revision,
    // unlike the amount, note, attachments and period, which stay.
    EXPECT_EQ(state.ratios.value("p1"), QStringLiteral("60.00"));
    EXPECT_EQ(state.ratios.value("p4"), QStringLiteral("0.00"));
    EXPECT_EQ(state.amount, QStringLiteral("800"));
    EXPECT_EQ(state.note, QStringLiteral("kept"));
    EXPECT_EQ(state.attachmentIDs, QList<QString>{ "r1" });
    EXPECT_EQ(state.period, QStringLiteral("2025-12"));
    // The split is complete again at 60 + 40 + 0, so the kept draft can go out at once under the
    // new revision.
    EXPECT_EQ(model->prepareSubmission()->command.expectedRevision, 9);

    // A reload that finds another member signed in leaves the draft alone.
    auto other = form(dividendRoute(DividendAction::kAllocate));
    // Set by hand to reach the reload without going through a conflict first.
    other->state().needsReload = true;
    ASSERT_TRUE(other->beginReload());
    // The member has to change between beginReload and finishReload, since it is finishReload that
    // must notice.
    changeSnapshot([](LedgerSnapshot &s) { s.currentMember.id = QStringLiteral("m2"); });
    other->finishReload(nullptr);
    EXPECT_TRUE(other->state().needsReload);
    // Although the reload is not accepted, the form must not be left busy.
    EXPECT_FALSE(other->state().submitting);
}
