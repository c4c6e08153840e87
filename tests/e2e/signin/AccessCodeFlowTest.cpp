// The e-mail access-code flow inside the sign-in page: joining a company with a new account,
// and resetting a password, with a wrong and an expired code on the way.
#include "SignInFlowFixture.h"

#include "shared/SignInLabel.h"
#include "signin/AccessFlowCopy.h"
#include "signin/AccessFlowView.h"
#include "signin/AuthInputSurface.h"
#include "signin/SignInView.h"

#include <QPushButton>

namespace {

// Expected texts are looked up by key and not spelled out in the tests, so a reworded message does
// not break them. The locale is fixed to en-US, so the comparisons hold while the flow itself
// shows English.
QString flowText(const char *key)
{
    return AccessFlowCopy::text(QString::fromLatin1(key), QStringLiteral("en-US"));
}

// Gives a code sure to differ from the real one while keeping six digits, so a refusal comes from
// the value and not from the length: "482913" gives "000000", and "000000" itself gives "111111".
QString otherCode(const QString &code)
{
    return code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
}

// The condition the tests hand to eventually() after a press. A request is still running when
// press() returns, so the step, error text or code read before this turns true would be those from
// before the answer. The flow is dereferenced, so it must not be null.
bool idle(const AccessFlowView *flow)
{
    return !flow->isBusy();
}

class AccessCodeFlowTest : public SignInFlowTest
{
protected:
    // Opens the password reset from the page and asks for a code for Mai's address.
    static AccessFlowView *askResetCode(SignInView &view)
    {
        // The link is pressed before the flow is fetched, since accessFlow() can return null while
        // no flow is open.
        press(view.forgotLink());
        AccessFlowView *flow = view.accessFlow();
        QTest::keyClicks(flow->emailField(), QStringLiteral("mai@example.com"));
        press(flow->sendButton());
        // An EXPECT, because the ASSERT macros of GoogleTest return without a value and cannot be
        // used in a function that returns one. A timeout therefore does not stop the caller, which
        // has to check the step itself.
        EXPECT_TRUE(eventually([&] { return idle(flow); }));
        return flow;
    }
};

TEST_F(AccessCodeFlowTest, JoinsWithANewAccount)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    // The invitation is issued with the owner's token for Budi's address, so the flow below has to
    // be given that same address.
    const QString invitation
        = invite(tokenOf(QStringLiteral("mai@example.com")), QStringLiteral("budi@example.com"));
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    press(view.activateLink());
    AccessFlowView *flow = view.accessFlow();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->stepCaptionText(), QStringLiteral("1 / 3 · Invitation"));

    QTest::keyClicks(flow->emailField(), QStringLiteral("budi@example.com"));
    // The address alone does not enable sending in a join; the invitation is needed as well.
    EXPECT_FALSE(flow->sendButton()->isEnabled());
    QTest::keyClicks(flow->invitationField(), invitation);
    press(flow->sendButton());
    // The page shares the flow's busy state.
    EXPECT_TRUE(view.isSubmitting());
    ASSERT_TRUE(eventually([&] { return idle(flow); }));
    EXPECT_FALSE(view.isSubmitting());
    // Stops here on failure, since the code field and the steps below depend on having reached
    // verifyCode. The error text is streamed so that a refusal explains itself in the test log.
    ASSERT_EQ(flow->state().step(), AccessStep::verifyCode) << flow->errorText().toStdString();
    EXPECT_EQ(flow->stepCaptionText(), QStringLiteral("2 / 3 · Verify email"));

    // The test service remembers the last code issued per address, which stands in for reading the
    // mail.
    const QString code = service().lastAccessCode(QStringLiteral("budi@example.com"));
    ASSERT_EQ(code.size(), 6);
    QTest::keyClicks(flow->codeField(), otherCode(code));
    press(flow->verifyButton());
    ASSERT_TRUE(eventually([&] { return idle(flow); }));
    EXPECT_EQ(flow->state().step(), AccessStep::verifyCode);
    EXPECT_EQ(flow->errorText(), flowText("invalid"));
    // A refused code stays in the field for correction. That is why the right code is put in with
    // setText below: key clicks would add to the wrong digits.
    EXPECT_EQ(flow->codeField()->text(), otherCode(code));

    flow->codeField()->setText(code);
    press(flow->verifyButton());
    ASSERT_TRUE(eventually([&] { return idle(flow); }));
    ASSERT_EQ(flow->state().step(), AccessStep::account) << flow->errorText().toStdString();
    EXPECT_TRUE(flow->errorText().isEmpty());
    // The verified value is filled by the accepted code, and the ASSERT on the step above guards
    // this dereference.
    EXPECT_EQ(flow->state().verified->companyName, QStringLiteral("Mai Trading"));
    EXPECT_TRUE(flow->nameField()->isVisible());

    QTest::keyClicks(flow->nameField(), QStringLiteral("Budi Santoso"));
    QTest::keyClicks(flow->passwordField(), QStringLiteral("short"));
    EXPECT_FALSE(flow->completeButton()->isEnabled());
    // Key clicks append, so the field now holds "short but now long": 5 characters were too few,
    // 18 are enough.
    QTest::keyClicks(flow->passwordField(), QStringLiteral(" but now long"));
    press(flow->completeButton());
    // Completing a join also signs the new member in, so the wait is for the store's snapshot and
    // not just for the flow to become idle.
    ASSERT_TRUE(eventually([&] { return m_store->snapshot().has_value(); }));
    EXPECT_EQ(m_store->snapshot()->company.name, QStringLiteral("Mai Trading"));
    EXPECT_EQ(m_store->snapshot()->currentMember.name, QStringLiteral("Budi Santoso"));
    EXPECT_TRUE(flow->passwordField()->text().isEmpty());
}

TEST_F(AccessCodeFlowTest, ResetsThePasswordAfterAnExpiredCode)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    QTest::keyClicks(view.emailField(), QStringLiteral("mai@example.com"));
    press(view.forgotLink());
    AccessFlowView *flow = view.accessFlow();
    ASSERT_NE(flow, nullptr);
    // A reset shows no step caption and asks for no invitation, unlike a join.
    EXPECT_TRUE(flow->stepCaptionText().isEmpty());
    EXPECT_FALSE(flow->invitationField()->isVisible());

    QTest::keyClicks(flow->emailField(), QStringLiteral("mai@example.com"));
    press(flow->sendButton());
    ASSERT_TRUE(eventually([&] { return idle(flow); }));
    ASSERT_EQ(flow->state().step(), AccessStep::verifyCode) << flow->errorText().toStdString();
    // Copied before the resend below, after which the service would report the newer code for this
    // address.
    const QString expired = service().lastAccessCode(QStringLiteral("mai@example.com"));

    // Past the code's ten minutes the right code is refused like a wrong one.
    service().advanceClock(11 * 60);
    QTest::keyClicks(flow->codeField(), expired);
    press(flow->verifyButton());
    ASSERT_TRUE(eventually([&] { return idle(flow); }));
    EXPECT_EQ(flow->state().step(), AccessStep::verifyCode);
    EXPECT_EQ(flow->errorText(), flowText("invalid"));

    // Resending clears both the error and the refused code, so the fresh code can be typed into an
    // empty field.
    press(flow->resendButton());
    ASSERT_TRUE(eventually([&] { return idle(flow); }));
    EXPECT_TRUE(flow->errorText().isEmpty());
    EXPECT_TRUE(flow->codeField()->text().isEmpty());
    const QString fresh = service().lastAccessCode(QStringLiteral("mai@example.com"));
    QTest::keyClicks(flow->codeField(), fresh);
    press(flow->verifyButton());
    ASSERT_TRUE(eventually([&] { return idle(flow); }));
    ASSERT_EQ(flow->state().step(), AccessStep::account) << flow->errorText().toStdString();
    // The account already has a name, so a reset asks for the password alone.
    EXPECT_FALSE(flow->nameField()->isVisible());

    QTest::keyClicks(flow->passwordField(), QStringLiteral("a brand new password"));
    press(flow->completeButton());
    ASSERT_TRUE(eventually([&] { return idle(flow); }));
    ASSERT_EQ(flow->state().step(), AccessStep::finished) << flow->errorText().toStdString();
    // Unlike a join, a finished reset does not sign in: the store stays empty, and the password is
    // dropped from the flow's state.
    EXPECT_FALSE(m_store->snapshot().has_value());
    EXPECT_TRUE(flow->state().password.isEmpty());

    // Done closes the flow and accessFlow() becomes null, so the flow pointer must not be used
    // from here on.
    press(flow->doneButton());
    EXPECT_EQ(view.form().mode, SignInMode::login);
    EXPECT_EQ(view.accessFlow(), nullptr);
    EXPECT_EQ(view.emailField()->text(), QStringLiteral("mai@example.com"));
    QTest::keyClicks(view.passwordField(), QStringLiteral("a brand new password"));
    press(view.submitButton());
    // Signing in through the ordinary form shows that the service took the new password, not
    // merely that the flow reported success.
    ASSERT_TRUE(eventually([&] { return !view.isSubmitting(); }));
    EXPECT_TRUE(m_store->snapshot().has_value());
}

TEST_F(AccessCodeFlowTest, ChangeEmailReturnsToTheFirstStepWithTheTexts)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    AccessFlowView *flow = askResetCode(view);
    ASSERT_EQ(flow->state().step(), AccessStep::verifyCode);
    // Two of the six digits leave a half-typed code, which going back has to discard while the
    // address is kept.
    QTest::keyClicks(flow->codeField(), QStringLiteral("12"));
    press(flow->changeEmailButton());
    EXPECT_EQ(flow->state().step(), AccessStep::sendCode);
    EXPECT_EQ(flow->emailField()->text(), QStringLiteral("mai@example.com"));
    EXPECT_TRUE(flow->state().code.isEmpty());
}

TEST_F(AccessCodeFlowTest, UnavailableMailGetsTheFlowsOwnText)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    service().setMailAvailable(false);
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    // The helper waits for idle and not for a step, so it also returns when the request fails, as
    // it does here.
    AccessFlowView *flow = askResetCode(view);
    EXPECT_EQ(flow->state().step(), AccessStep::sendCode);
    EXPECT_EQ(flow->errorText(), flowText("mail"));
    service().setMailAvailable(true);
}

// An address holding a control character, pasted into either flow, is refused under the field
// before a code is asked for, where an address the service finds malformed is sent and answered.
TEST_F(AccessCodeFlowTest, AnAddressHoldingAControlCharacterIsRefusedUnderTheFieldUnsent)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    const QString invitation
        = invite(tokenOf(QStringLiteral("mai@example.com")), QStringLiteral("budi@example.com"));
    const QString path = QStringLiteral("v1/auth/access/start");
    for (const bool join : { false, true }) {
        SCOPED_TRACE(join ? "join" : "reset");
        SignInView view(*m_store);
        view.resize(1160, 760);
        view.show();
        press(join ? view.activateLink() : view.forgotLink());
        AccessFlowView *flow = view.accessFlow();
        ASSERT_NE(flow, nullptr);
        if (join)
            QTest::keyClicks(flow->invitationField(), invitation);
        // With no @ but no control character either, this address passes the field's own check,
        // and the error comes from the service's answer.
        QTest::keyClicks(flow->emailField(), QStringLiteral("not.an.address"));
        press(flow->sendButton());
        ASSERT_TRUE(eventually([&] { return idle(flow); }));
        const QString malformed = flow->errorText();
        ASSERT_FALSE(malformed.isEmpty());

        // Counted after the malformed address was sent, so the check below is for no further
        // request and not for a fixed total.
        const int sent = service().requestCount("POST", path);
        flow->emailField()->clear();
        // Inserted in one piece, as a paste would be; a typed tab could move the focus instead.
        // The join case uses U+0085 and a trailing "x", which keeps the character inside the
        // address where trimming the ends cannot remove it.
        flow->emailField()->insert(join ? QStringLiteral("budi@example.com") + QChar(0x85)
                                           + QStringLiteral("x")
                                        : QStringLiteral("mai\t@example.com"));
        EXPECT_TRUE(flow->emailProblem()->isVisibleTo(flow));
        EXPECT_FALSE(flow->emailProblem()->text().isEmpty());
        EXPECT_FALSE(flow->sendButton()->isEnabled());
        // Clicking a disabled button does nothing, so the checks follow at once without waiting.
        flow->sendButton()->click();
        EXPECT_TRUE(idle(flow));
        EXPECT_EQ(flow->state().step(), AccessStep::sendCode);
        EXPECT_EQ(service().requestCount("POST", path), sent);
    }
}

// A join refuses, under the field and before a code is asked for, an address a new account may
// not have: an invisible character or a space inside. A
// reset asks for a code for an account kept with one (a soft hyphen, as an older service kept it),
// and a join goes on for an invited address that needs a joiner.
TEST_F(AccessCodeFlowTest, AJoinRefusesAnInvisibleCharacterWhereAResetTakesAnOlderAccounts)
{
    // The soft hyphen sits between "ma" and "i", so this looks like Mai's address but is a
    // different string.
    const QString older = QString::fromUtf8("ma\u00adi@example.com");
    // The U+200D here is a zero-width joiner between Devanagari letters, where it affects how they
    // are written. It is invisible too, yet has to be accepted.
    const QString indic
        = QString::fromUtf8("user@\u0915\u094d\u200d\u0937.\u092d\u093e\u0930\u0924");
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    const QString token = tokenOf(QStringLiteral("mai@example.com"));
    const QString budi = invite(token, QStringLiteral("budi@example.com"));
    const QString indicInvitation = invite(token, indic);
    // Done last, because the token and both invitations above were obtained under the plain
    // address.
    service().storeOlderAddress(QStringLiteral("mai@example.com"), older);
    const QString path = QStringLiteral("v1/auth/access/start");

    {
        SignInView view(*m_store);
        view.resize(1160, 760);
        view.show();
        press(view.activateLink());
        AccessFlowView *flow = view.accessFlow();
        ASSERT_NE(flow, nullptr);
        QTest::keyClicks(flow->invitationField(), budi);
        QTest::keyClicks(flow->emailField(), QStringLiteral("budi.example.com"));
        press(flow->sendButton());
        ASSERT_TRUE(eventually([&] { return idle(flow); }));
        const QString malformed = flow->errorText();
        ASSERT_FALSE(malformed.isEmpty());
        // An ordinary space, an ideographic space, a soft hyphen and a variation selector. The
        // soft hyphen refused here is the same character the reset below accepts.
        for (const QString &address :
             { QStringLiteral("budi @example.com"), QString::fromUtf8("budi\u3000@example.com"),
               QString::fromUtf8("bu\u00addi@example.com"),
               QString::fromUtf8("budi\ufe0f@example.com") }) {
            SCOPED_TRACE(address.toStdString());
            const int sent = service().requestCount("POST", path);
            flow->emailField()->clear();
            flow->emailField()->insert(address);
            EXPECT_TRUE(flow->emailProblem()->isVisibleTo(flow));
            EXPECT_FALSE(flow->sendButton()->isEnabled());
            flow->sendButton()->click();
            EXPECT_TRUE(idle(flow));
            EXPECT_EQ(flow->state().step(), AccessStep::sendCode);
            EXPECT_EQ(service().requestCount("POST", path), sent);
        }
        flow->emailField()->clear();
        flow->emailField()->insert(indic);
        // The refusals left Budi's invitation in the field, and typing would append to it. The new
        // address needs the invitation issued for it.
        flow->invitationField()->clear();
        QTest::keyClicks(flow->invitationField(), indicInvitation);
        press(flow->sendButton());
        ASSERT_TRUE(eventually([&] { return idle(flow); }));
        EXPECT_EQ(flow->state().step(), AccessStep::verifyCode) << flow->errorText().toStdString();
        // The code is looked up under the full address, joiner included, so dropping that
        // character on the way would fail here.
        EXPECT_EQ(service().lastAccessCode(indic).size(), 6);
    }

    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    press(view.forgotLink());
    AccessFlowView *flow = view.accessFlow();
    ASSERT_NE(flow, nullptr);
    flow->emailField()->insert(older);
    press(flow->sendButton());
    ASSERT_TRUE(eventually([&] { return idle(flow); }));
    EXPECT_EQ(flow->state().step(), AccessStep::verifyCode) << flow->errorText().toStdString();
    // Finding the code under the older spelling shows that the soft hyphen was sent along and not
    // stripped.
    EXPECT_EQ(service().lastAccessCode(older).size(), 6);
}

} // namespace
