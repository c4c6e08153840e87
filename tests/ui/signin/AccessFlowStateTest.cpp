/*
 * Checks AccessFlowState by filling its fields directly and asking what is allowed next. One type
 * serves both a join and a reset, told apart by the reset flag. The step is derived from which
 * answers are present: challenge, then verified, then completed. The can... queries decide whether
 * a step may be sent, while changeEmail and finishCompletion clear what must not outlive their
 * step.
 */
#include "foundation/LedgerError.h"
#include "service/APIError.h"

#include "signin/AccessFlowCopy.h"
#include "signin/AccessFlowState.h"

#include <gtest/gtest.h>

namespace {

// Sets both challenge and verified, so step() reports account; callers then add a name and a
// password. AccessVerification is filled by position, so existingAccount must stay its second
// member.
AccessFlowState atAccountStep(bool reset, bool existingAccount)
{
    AccessFlowState state;
    state.reset = reset;
    state.challenge = AccessChallenge{ QStringLiteral("c1") };
    state.verified = AccessVerification{ QStringLiteral("t1"), existingAccount,
                                         QStringLiteral("Acme"), QStringLiteral("a@b.c") };
    return state;
}

TEST(AccessFlowState, StepFollowsTheAnswers)
{
    AccessFlowState state;
    EXPECT_EQ(state.step(), AccessStep::sendCode);
    state.challenge = AccessChallenge{ QStringLiteral("c1") };
    EXPECT_EQ(state.step(), AccessStep::verifyCode);
    // A default-built verification is enough to move on: the step depends on the answer being
    // present, not on its contents. Earlier answers stay set, so the latest one has to win.
    state.verified = AccessVerification{};
    EXPECT_EQ(state.step(), AccessStep::account);
    state.completed = true;
    EXPECT_EQ(state.step(), AccessStep::finished);
}

TEST(AccessFlowState, SendNeedsTheInvitationOnlyInAJoin)
{
    struct Case
    {
        bool reset;
        const char *email;
        const char *invitation;
        bool enabled;
    };
    // The check is for emptiness, not for blanks: two spaces as address and one as invitation
    // still enable sending, so trimming first would break that row.
    const Case cases[] = {
        { false, "a@b.c", "", false }, { false, "", "INV", false }, { false, "a@b.c", "INV", true },
        { false, "  ", " ", true },    { true, "a@b.c", "", true }, { true, "", "", false },
    };
    for (const Case &c : cases) {
        AccessFlowState state;
        state.reset = c.reset;
        state.email = QString::fromUtf8(c.email);
        state.invitation = QString::fromUtf8(c.invitation);
        EXPECT_EQ(state.canSend(), c.enabled) << c.reset << c.email << "/" << c.invitation;
    }
}

TEST(AccessFlowState, VerifyNeedsSixUserPerceivedCharacters)
{
    struct Case
    {
        const char *code;
        bool enabled;
    };
    // Grapheme clusters are counted, not UTF-16 units or code points. The family emoji is three
    // emoji and two joiners, eight UTF-16 units, so its row is 13 units long yet six characters.
    // The last row pairs each e with a combining accent: 12 code points, six characters.
    const Case cases[] = {
        { "12345", false },
        { "123456", true },
        { "1234567", false },
        { "ab c!?", true },
        // A family emoji is one character made of several code points.
        { "12345👨‍👩‍👧", true },
        { "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", true },
    };
    for (const Case &c : cases) {
        AccessFlowState state;
        state.code = QString::fromUtf8(c.code);
        EXPECT_EQ(state.canVerify(), c.enabled) << c.code;
    }
}

TEST(AccessFlowState, CompletionRules)
{
    struct Case
    {
        const char *name;
        bool reset;
        bool existing;
        QString userName;
        QString password;
        bool enabled;
    };
    const QString nine(9, QLatin1Char('x'));
    const QString ten(10, QLatin1Char('x'));
    const QString max(256, QLatin1Char('x'));
    const QString over(257, QLatin1Char('x'));
    // New passwords are measured in UTF-16 units, unlike the code above: eight x plus an emoji
    // stored as a surrogate pair gives 8 + 2 = 10 and passes. An existing account is not choosing
    // a password, so the 10 to 256 range does not apply: one character passes, none fails.
    const Case cases[] = {
        { "reset 9", true, false, {}, nine, false },
        { "reset 10", true, false, {}, ten, true },
        { "reset 256", true, false, {}, max, true },
        { "reset 257", true, false, {}, over, false },
        { "reset emoji counts twice", true, false, {}, QString(8, QLatin1Char('x')) + "😀", true },
        { "new account needs a name", false, false, {}, ten, false },
        { "new account name of spaces", false, false, QStringLiteral(" \t\u3000"), ten, false },
        { "new account name of a line break", false, false, QStringLiteral("\n"), ten, false },
        { "new account name of a separator", false, false, QStringLiteral("\u2028"), ten, false },
        { "new account name of a zero-width space", false, false, QStringLiteral("\u200b"), ten,
          false },
        { "new account name with a bidi isolate", false, false, QStringLiteral("Lan\u2067Pham"),
          ten, false },
        { "new account name with a line feed", false, false, QStringLiteral("Lan\nPham"), ten,
          false },
        { "new account name with U+0085", false, false, QStringLiteral("Lan\u0085Pham"), ten,
          false },
        { "new account name with a tab", false, false, QStringLiteral("Lan\tPham"), ten, false },
        { "new account", false, false, QStringLiteral("Lan"), ten, true },
        { "new account short password", false, false, QStringLiteral("Lan"), nine, false },
        { "existing one character", false, true, {}, QStringLiteral("x"), true },
        { "existing empty", false, true, {}, {}, false },
    };
    for (const Case &c : cases) {
        AccessFlowState state = atAccountStep(c.reset, c.existing);
        state.name = c.userName;
        state.password = c.password;
        EXPECT_EQ(state.canComplete(), c.enabled) << c.name;
    }
    // The last check has existingAccount false but reset true: the reset flag wins, and no name is
    // asked for.
    EXPECT_FALSE(atAccountStep(false, true).setsNewPassword());
    EXPECT_FALSE(atAccountStep(false, true).asksForName());
    EXPECT_TRUE(atAccountStep(false, false).asksForName());
    EXPECT_FALSE(atAccountStep(true, false).asksForName());
}

// The new account's name field says why a name cannot be sent, at a person name's limit.
TEST(AccessFlowState, TheNameFieldSaysWhyANameIsRefused)
{
    struct Case
    {
        const char *label;
        QString typed;
        std::optional<QString> refusal;
    };
    // A blank name brings no message although canComplete() refuses it, so nullopt does not mean
    // the name can be sent. The limit is inclusive: 200 characters pass, 201 do not.
    const Case cases[] = {
        { "a name", QStringLiteral("Lan"), std::nullopt },
        { "blank", QStringLiteral(" \t"), std::nullopt },
        { "200 characters", QString(200, QLatin1Char('x')), std::nullopt },
        { "201 characters", QString(201, QLatin1Char('x')),
          QStringLiteral("The name cannot be longer than 200 characters.") },
        { "a tab inside", QStringLiteral("Lan\tPham"),
          QStringLiteral("The name must not contain line breaks, tabs, text direction controls, "
                         "or other control characters.") },
    };
    for (const Case &c : cases) {
        AccessFlowState state = atAccountStep(false, false);
        state.name = c.typed;
        EXPECT_EQ(state.nameRefusal(QStringLiteral("en-US")), c.refusal) << c.label;
    }
}

TEST(AccessFlowState, ChangeEmailKeepsTheTypedAddressAndInvitation)
{
    AccessFlowState state;
    state.email = QStringLiteral("a@b.c");
    state.invitation = QStringLiteral("INV");
    state.challenge = AccessChallenge{ QStringLiteral("c1") };
    state.code = QStringLiteral("123");
    state.error = QStringLiteral("x");
    // The typed code belongs to the challenge being dropped, so both go together; a challenge left
    // behind would hold step() at verifyCode.
    state.changeEmail();
    EXPECT_EQ(state.step(), AccessStep::sendCode);
    EXPECT_EQ(state.email, QStringLiteral("a@b.c"));
    EXPECT_EQ(state.invitation, QStringLiteral("INV"));
    EXPECT_TRUE(state.code.isEmpty());
    EXPECT_FALSE(state.error);
}

// The password is cleared in both flows, but completed is set only for a reset, so a join does not
// reach finished through this call.
TEST(AccessFlowState, CompletionForgetsThePassword)
{
    AccessFlowState reset = atAccountStep(true, false);
    reset.password = QStringLiteral("0123456789");
    reset.finishCompletion();
    EXPECT_TRUE(reset.password.isEmpty());
    EXPECT_EQ(reset.step(), AccessStep::finished);

    AccessFlowState join = atAccountStep(false, true);
    join.password = QStringLiteral("x");
    join.finishCompletion();
    EXPECT_TRUE(join.password.isEmpty());
    EXPECT_FALSE(join.completed);
}

// The caption's number follows step(). A reset has no caption at all: nullopt, not an empty
// string.
TEST(AccessFlowState, StepCaptionOnlyInAJoin)
{
    const QString en = QStringLiteral("en-US");
    AccessFlowState join;
    EXPECT_EQ(join.stepCaption(en), QStringLiteral("1 / 3 · Invitation"));
    join.challenge = AccessChallenge{ QStringLiteral("c") };
    EXPECT_EQ(join.stepCaption(en), QStringLiteral("2 / 3 · Verify email"));
    join.verified = AccessVerification{};
    EXPECT_EQ(join.stepCaption(en), QStringLiteral("3 / 3 · Confirm account"));
    AccessFlowState reset;
    reset.reset = true;
    EXPECT_EQ(reset.stepCaption(en), std::nullopt);
    EXPECT_EQ(reset.purpose(), QStringLiteral("reset"));
    EXPECT_EQ(join.purpose(), QStringLiteral("join"));
}

TEST(AccessFlowState, MainButtonFailureTexts)
{
    const QString vi = QStringLiteral("vi-VN");
    struct Case
    {
        const char *code;
        const char *flowKey; // nullptr: the general message
    };
    // Expected texts come from the same lookups the code can use, so this pins which message is
    // chosen, not its wording.
    for (const Case &c :
         { Case{ "mail_unavailable", "mail" }, Case{ "invalid_verification", "invalid" },
           Case{ "rate_limited", nullptr }, Case{ "NETWORK", nullptr } }) {
        const auto error = std::make_exception_ptr(APIError(400, QString::fromLatin1(c.code)));
        const QString expected = c.flowKey
            ? AccessFlowCopy::text(QString::fromLatin1(c.flowKey), vi)
            : ledgerError(error, vi);
        EXPECT_EQ(AccessFlowState::mainActionFailure(error, vi), expected) << c.code;
    }
    // An exception that is not an APIError carries no service code, so it must fall back to the
    // general message.
    const auto other = std::make_exception_ptr(std::runtime_error("x"));
    EXPECT_EQ(AccessFlowState::mainActionFailure(other, vi), ledgerError(other, vi));
}

} // namespace
