// What each outcome of sending a capital command does to the form.
#include "CapitalFormFixture.h"

#include "service/APICancelled.h"
#include "ui/CommandOutcome.h"

using namespace CapitalFormFixtureData;

// Runs each outcome through a new form, from prepareSubmission to finishSubmission. A failure that
// leaves the result unknown (no connection, cancelled, 502) holds the command for a retry. A plain
// refusal releases a first attempt but keeps a command that was already held, because its earlier
// sending may have gone through. A revision conflict releases even a held command and asks for a
// reload.
TEST_F(CapitalFormTest, OutcomesHoldReleaseOrReportTheCommand)
{
    // After the name and the failure, the flags are held before, held after, needs reload and
    // dismissed; the expected message comes last.
    const CommandOutcome cases[] = {
        { "confirmed", nullptr, false, false, false, true, nullptr },
        { "confirmed retry", nullptr, true, false, false, true, nullptr },
        { "dropped connection", serviceFailure(0, "NETWORK"), false, true, false, false, "" },
        { "cancelled", std::make_exception_ptr(APICancelled()), false, true, false, false, "" },
        { "bad gateway", serviceFailure(502, "HTTP_ERROR"), false, true, false, false, "" },
        { "refused, feature off", serviceFailure(409, "contributions_disabled"), false, false,
          false, false, "" },
        { "refused while held", serviceFailure(400, "bad_request"), true, true, false, false, "" },
        { "forbidden without hold", serviceFailure(403, "forbidden"), false, false, false, false,
          "" },
        { "forbidden while held", serviceFailure(403, "forbidden"), true, true, false, false,
          "Your permissions have changed and the original request's result is unconfirmed. Check "
          "the original record first. You can retry the original request after your permissions "
          "are restored." },
        { "revision conflict while held", serviceFailure(409, "capital_revision_conflict"), true,
          false, true, false, "" },
    };
    for (const CommandOutcome &c : cases) {
        const auto model = form(formRoute(CapitalAction::kContribute));
        model->state().amount = QStringLiteral("25");
        if (c.heldBefore)
            model->state().pending = model->makeCommand();
        const std::optional<CapitalCommand> sent = model->prepareSubmission();
        ASSERT_TRUE(sent) << c.name;
        EXPECT_TRUE(model->state().saving) << c.name;
        // A held command must go out again as it is, not be built anew from the drafts.
        if (c.heldBefore) {
            EXPECT_EQ(*sent, *model->state().pending) << c.name;
        }
        // Returns whether the form is done and may close, which here is so only without a failure.
        const bool dismissed = model->finishSubmission(*sent, c.failure);
        EXPECT_EQ(dismissed, c.dismissed) << c.name;
        EXPECT_FALSE(model->state().saving) << c.name;
        EXPECT_EQ(model->state().pending.has_value(), c.heldAfter) << c.name;
        if (c.heldAfter) {
            EXPECT_EQ(*model->state().pending, *sent) << c.name;
        }
        EXPECT_EQ(model->state().needsReload, c.needsReload) << c.name;
        expectOutcomeMessage(model->state().errorMessage, c);
    }
}

// A retry must repeat the first request exactly, so neither a new day nor an edited draft may
// reach it.
TEST_F(CapitalFormTest, HeldCommandIsResentUnchangedAfterMidnightAndNewDrafts)
{
    const auto model = form(formRoute(CapitalAction::kContribute));
    model->state().amount = QStringLiteral("25");
    const std::optional<CapitalCommand> first = model->prepareSubmission();
    ASSERT_TRUE(first);
    // A network failure leaves the result unknown, which is what puts the command on hold.
    model->finishSubmission(*first, serviceFailure(0, "NETWORK"));
    ASSERT_TRUE(model->state().pending);
    EXPECT_TRUE(model->locked());
    EXPECT_TRUE(model->allowed());

    // Five minutes into 11 March, while the held command is dated 10 March.
    LedgerClock::Override nextDay({ QDateTime(QDate(2026, 3, 11), QTime(0, 5), QTimeZone::utc()),
                                    std::nullopt, std::nullopt });
    // The retry must still equal the first command, which was built from 25.
    model->state().amount = QStringLiteral("99");
    const std::optional<CapitalCommand> retry = model->prepareSubmission();
    ASSERT_TRUE(retry);
    EXPECT_EQ(*retry, *first);
    EXPECT_EQ(retry->date, QStringLiteral("2026-03-10"));
}

// The company is switched between sending and answer. The answer then belongs to a book no longer
// shown, so it may neither close the form nor leave a held command or a message in it.
TEST_F(CapitalFormTest, LateAnswerForAnotherCompanyTouchesOnlyTheSavingFlag)
{
    const auto model = form(formRoute(CapitalAction::kContribute));
    model->state().amount = QStringLiteral("25");
    const std::optional<CapitalCommand> sent = model->prepareSubmission();
    ASSERT_TRUE(sent);
    LedgerSnapshot other = capitalSnapshot();
    other.company.id = QStringLiteral("c2");
    setSnapshot(other);
    // Without the switch, this confirmation would dismiss the form.
    EXPECT_FALSE(model->finishSubmission(*sent, nullptr));
    // Without the switch, this failure would hold the command and report a message.
    EXPECT_FALSE(model->finishSubmission(*sent, serviceFailure(0, "NETWORK")));
    EXPECT_FALSE(model->state().pending);
    EXPECT_FALSE(model->state().errorMessage);
    // The sending is over whichever company is shown, so the flag is cleared although the answer
    // is ignored.
    EXPECT_FALSE(model->state().saving);
}

// When no command can be built, prepareSubmission returns nothing, leaves the reason in
// errorMessage and sets neither saving nor pending.
TEST_F(CapitalFormTest, BuildingFailuresShowTheirMessageWithoutSending)
{
    struct Case
    {
        QString action;
        const char *message;
    } cases[] = {
        { CapitalAction::kContribute, "Enter an actual contribution amount greater than zero." },
        { CapitalAction::kReverse, "Enter a name or complete the required details." },
        { CapitalAction::kSetOwnership,
          "Participating ratios must total 100%, with no more than two decimal places." },
        { CapitalAction::kSetBaseline,
          "Historical contributions cannot be negative. If all are zero, confirm the zero "
          "baseline." },
    };
    for (const Case &c : cases) {
        const auto model = form(formRoute(c.action));
        // One poor draft fails all four actions, each by its own rule: a contribution of 0 is not
        // greater than zero, and with no ratios the total cannot be 100%.
        model->state().amount = QStringLiteral("0");
        model->state().ratios.clear();
        EXPECT_FALSE(model->prepareSubmission()) << c.action.toStdString();
        EXPECT_EQ(model->state().errorMessage, QLatin1String(c.message)) << c.action.toStdString();
        EXPECT_FALSE(model->state().saving);
        EXPECT_FALSE(model->state().pending);
    }
}

// A reload takes the revision and the ratios from the new book, replacing a typed ratio, while the
// chosen participant stays. It also clears the reload request and the old message.
TEST_F(CapitalFormTest, ReloadRefreshesTheBookAndKeepsTheDrafts)
{
    const auto model = form(formRoute(CapitalAction::kSetOwnership));
    model->state().needsReload = true;
    model->state().errorMessage = QStringLiteral("old");
    // Differs from the 50.00 of the new book, so the check below can tell which of the two was
    // kept.
    model->state().ratios[QStringLiteral("p1")] = QStringLiteral("70");
    model->state().participantID = QStringLiteral("p2");
    ASSERT_TRUE(model->beginReload());
    EXPECT_FALSE(model->beginReload()); // one at a time
    LedgerSnapshot s = capitalSnapshot();
    s.capital->revision = 9;
    // Shares are in hundredths of a percent: 5000 is shown as 50.00.
    s.capital->ownershipVersions.append(
        version("v2", "2026-03-05", { { "p1", "Ana", 5000 }, { "p2", "Budi", 5000 } }));
    // The new book has to be in the store before finishReload, which fills the form from it; the
    // null passed there means the reload did not fail.
    setSnapshot(s);
    model->finishReload(nullptr);
    EXPECT_EQ(model->state().revision, 9);
    EXPECT_EQ(model->state().ratios.value("p1"), QStringLiteral("50.00"));
    EXPECT_EQ(model->state().participantID, QStringLiteral("p2"));
    EXPECT_FALSE(model->state().needsReload);
    EXPECT_FALSE(model->state().errorMessage);

    // Not while a command is held.
    model->state().pending = CapitalCommand{};
    // The command's mere presence is what blocks the reload; a default one with no details is
    // enough.
    EXPECT_FALSE(model->beginReload());
}
