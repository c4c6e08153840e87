// Logging in, a refused log-in, and applying for a company through the sign-in page.
#include "SignInFlowFixture.h"

#include "foundation/LedgerError.h"
#include "shared/SignInLabel.h"
#include "signin/AuthEntryCopy.h"
#include "signin/AuthInputSurface.h"
#include "signin/DemoIdentitySelection.h"
#include "signin/PendingApplicationView.h"
#include "signin/SignInView.h"

#include <QDialog>
#include <QPushButton>

namespace {

// Plays a signed-out user on the sign-in page, typing and pressing through its widgets against the
// local service. A view is built over the fixture's store, filled in and submitted, and the test
// waits until it is no longer submitting. The outcome is then read in two places: the store holds
// the session, the pending application and the error message, while the view holds the fields, the
// mode and the problem labels. Input refused by the page itself is checked by comparing the
// service's request count before and after.
class SignInPageTest : public SignInFlowTest
{
protected:
    // Opens the application form and types Lan's company, name, `email` and a long password.
    static void typeApplication(SignInView &view, const QString &email)
    {
        // Needs a view that is already shown and in log-in mode, since press() insists on a
        // visible link. With an empty `email` nothing is typed there, and the caller can insert an
        // address that key clicks would not carry faithfully.
        press(view.registerLink());
        QTest::keyClicks(view.companyNameField(), QStringLiteral("Lan Foods"));
        QTest::keyClicks(view.nameField(), QStringLiteral("Lan"));
        QTest::keyClicks(view.emailField(), email);
        QTest::keyClicks(view.passwordField(), QStringLiteral("a long password"));
    }
};

TEST_F(SignInPageTest, LogsInAndForgetsThePassword)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    QTest::keyClicks(view.emailField(), QStringLiteral("mai@example.com"));
    QTest::keyClicks(view.passwordField(), kPassword);
    QTest::keyClick(view.passwordField(), Qt::Key_Return);
    // Read without a turn of the event loop after Return, so these checks see the page while the
    // request is still on its way.
    EXPECT_TRUE(view.isSubmitting());
    EXPECT_FALSE(view.submitButton()->isEnabled());
    // The working state belongs to SignInPrimaryButton, so the cast has to succeed before it can
    // be read.
    auto *submit = qobject_cast<SignInPrimaryButton *>(view.submitButton());
    ASSERT_NE(submit, nullptr);
    EXPECT_TRUE(submit->isWorking());
    ASSERT_TRUE(eventually([&] { return !view.isSubmitting(); }));
    EXPECT_FALSE(submit->isWorking());
    ASSERT_TRUE(m_store->snapshot().has_value());
    EXPECT_EQ(m_store->snapshot()->company.name, QStringLiteral("Mai Trading"));
    // The password is held both by the widget and by the form state, and a successful log-in has
    // to empty the two of them.
    EXPECT_TRUE(view.passwordField()->text().isEmpty());
    EXPECT_TRUE(view.form().password.isEmpty());
    EXPECT_FALSE(view.form().focusedField.has_value());
}

TEST_F(SignInPageTest, WrongPasswordShowsTheSignInHintAndKeepsTheInput)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    // Blanks around the address are sent as typed; the service trims nothing for us.
    QTest::keyClicks(view.emailField(), QStringLiteral("mai@example.com"));
    QTest::keyClicks(view.passwordField(), QStringLiteral("not the password"));
    press(view.submitButton());
    ASSERT_TRUE(eventually([&] { return !view.isSubmitting(); }));
    EXPECT_FALSE(m_store->snapshot().has_value());
    // The page's own hint, not the table's text about an expired session.
    EXPECT_EQ(m_store->errorMessage(),
              AuthEntryCopy::text(QStringLiteral("inputMessage"), QStringLiteral("en-US")));
    EXPECT_NE(m_store->errorMessage(),
              ledgerError(std::make_exception_ptr(APIError(401, QStringLiteral("unauthorized"))),
                          QStringLiteral("en-US")));
    // Unlike after a success, the password stays, so a typing slip can be corrected and sent again
    // at once.
    EXPECT_EQ(view.passwordField()->text(), QStringLiteral("not the password"));
    EXPECT_TRUE(view.submitButton()->isEnabled());
}

TEST_F(SignInPageTest, RefusedApplicationInputShowsTheFormHint)
{
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    // This address has no control character or blank, so the page leaves the button on and press()
    // can go through; the refusal comes only after submitting.
    typeApplication(view, QStringLiteral("not-an-address"));
    press(view.submitButton());
    ASSERT_TRUE(eventually([&] { return !view.isSubmitting(); }));
    EXPECT_EQ(m_store->errorMessage(),
              AuthEntryCopy::text(QStringLiteral("inputMessage"), QStringLiteral("en-US")));
    // The failure must not throw the user back to the log-in form or cost them what they typed.
    EXPECT_EQ(view.form().mode, SignInMode::registration);
    EXPECT_EQ(view.passwordField()->text(), QStringLiteral("a long password"));
}

// An address holding a control character, pasted into either form, is refused under the field
// and not sent: the button is off.
TEST_F(SignInPageTest, AnAddressHoldingAControlCharacterIsRefusedUnderTheFieldUnsent)
{
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    // Without the line feed this is Mai's real address, so a log-in form that quietly dropped the
    // character would sign in and fail the snapshot check below.
    const QString address = QStringLiteral("mai\n@example.com");
    for (const bool application : { false, true }) {
        SCOPED_TRACE(application ? "application" : "sign-in");
        const QString path
            = application ? QStringLiteral("v1/auth/register") : QStringLiteral("v1/auth/login");
        // Counted per path before each round and compared with itself later, not with zero, so
        // requests made earlier do not disturb the check.
        const int sent = service().requestCount("POST", path);
        // Both rounds share one store, so a message from the first must not carry over into the
        // second.
        m_store->setErrorMessage(std::nullopt);
        SignInView view(*m_store);
        view.resize(1160, 760);
        view.show();
        if (application) {
            // Everything but the address is filled in, which leaves the address as the only reason
            // for the button to be off.
            typeApplication(view, QString());
        } else {
            QTest::keyClicks(view.passwordField(), kPassword);
        }
        // Inserted in one piece, as a paste would be. The next check makes sure that the line feed
        // reached the form; otherwise the refusal would be tested on a clean address.
        view.emailField()->insert(address);
        EXPECT_EQ(view.form().email, address);
        EXPECT_TRUE(view.emailProblem()->isVisibleTo(&view));
        EXPECT_FALSE(view.emailProblem()->text().isEmpty());
        EXPECT_FALSE(view.submitButton()->isEnabled());
        // Return and the button are two ways to submit. Clicking a disabled button does nothing in
        // Qt, but Return in the field does not pass through the button's click, so the refusal has
        // to hold there too.
        QTest::keyClick(view.passwordField(), Qt::Key_Return);
        view.submitButton()->click();
        EXPECT_FALSE(view.isSubmitting());
        EXPECT_FALSE(m_store->snapshot().has_value());
        EXPECT_FALSE(m_store->pendingCompanyRegistration().has_value());
        EXPECT_EQ(service().requestCount("POST", path), sent);
    }
}

// The application refuses, under the field and unsent, an address a new account may not have:
// an invisible character or a space inside. The log-in form sends such an address, and an
// account kept with one (a soft hyphen, as an older service kept it) signs in from it.
TEST_F(SignInPageTest, OnlyTheApplicationRefusesAnInvisibleCharacterOrSpaceInTheAddress)
{
    // The soft hyphen sits between "ma" and "i", so the address usually looks like Mai's but is a
    // different string.
    const QString older = QString::fromUtf8("ma\u00adi@example.com");
    approvedOwner(QStringLiteral("mai@example.com"), QStringLiteral("Mai Trading"));
    // Set on the service directly, because the application form would refuse this address.
    service().storeOlderAddress(QStringLiteral("mai@example.com"), older);
    const QString path = QStringLiteral("v1/auth/register");
    // In order: a soft hyphen, a plain space, a no-break space, a Hangul filler and a combining
    // grapheme joiner. The first is the very address that logs in at the end.
    for (const QString &address : { older, QStringLiteral("lan foods@example.com"),
                                    QString::fromUtf8("lan\u00a0foods@example.com"),
                                    QString::fromUtf8("lan\u3164@example.com"),
                                    QString::fromUtf8("la\u034fn@example.com") }) {
        SCOPED_TRACE(address.toStdString());
        const int sent = service().requestCount("POST", path);
        m_store->setErrorMessage(std::nullopt);
        SignInView view(*m_store);
        view.resize(1160, 760);
        view.show();
        typeApplication(view, QString());
        view.emailField()->insert(address);
        EXPECT_EQ(view.form().email, address);
        EXPECT_TRUE(view.emailProblem()->isVisibleTo(&view));
        EXPECT_FALSE(view.submitButton()->isEnabled());
        view.submitButton()->click();
        EXPECT_FALSE(view.isSubmitting());
        EXPECT_FALSE(m_store->pendingCompanyRegistration().has_value());
        EXPECT_EQ(service().requestCount("POST", path), sent);
    }

    m_store->setErrorMessage(std::nullopt);
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    // The same string the application refused five lines of input ago is accepted here: press()
    // below demands an enabled button.
    view.emailField()->insert(older);
    QTest::keyClicks(view.passwordField(), kPassword);
    press(view.submitButton());
    ASSERT_TRUE(eventually([&] { return !view.isSubmitting(); }));
    // On failure the store's own message is printed, which tells a refused log-in from one that
    // never went out.
    ASSERT_TRUE(m_store->snapshot().has_value())
        << m_store->errorMessage().value_or(QString()).toStdString();
    // The address comes back with its soft hyphen, so it was neither cleaned nor matched to the
    // plain spelling.
    EXPECT_EQ(m_store->snapshot()->currentMember.email, older);
}

// A company or person name holding a control character or a separator, pasted into the
// application, is refused under its own field, and the application is not sent, by the button or
// by Return; once the name is clean the field says nothing more and the application goes.
TEST_F(SignInPageTest, ANameHoldingAControlCharacterIsRefusedUnderItsFieldUnsent)
{
    const QString path = QStringLiteral("v1/auth/register");
    // Written out in full, so a change of wording shows up here. It is the English text, which the
    // fixture's store language selects.
    const QString refusal = QStringLiteral(
        "The name must not contain line breaks, tabs, text direction controls, or other control "
        "characters.");
    // Line feed, carriage return, tab, null, escape, delete, next line, line separator and
    // paragraph separator. With two fields that makes 18 rounds, each with a view of its own.
    const char16_t refused[] = { u'\n', u'\r', u'\t', u'\0', 0x1b, 0x7f, 0x85, 0x2028, 0x2029 };
    for (const bool company : { true, false }) {
        SCOPED_TRACE(company ? "company name" : "person name");
        for (const char16_t character : refused) {
            // Cast to a number so that the trace names the character by its code, such as 10 for a
            // line feed, instead of printing it raw.
            SCOPED_TRACE(int(character));
            const int sent = service().requestCount("POST", path);
            SignInView view(*m_store);
            view.resize(1160, 760);
            view.show();
            typeApplication(view, QStringLiteral("lan@example.com"));
            // The field under test is paired with its own label and with the other name's label,
            // to prove that the refusal appears under the right field only.
            AuthInputSurface *field = company ? view.companyNameField() : view.nameField();
            SignInLabel *problem = company ? view.companyNameProblem() : view.nameProblem();
            SignInLabel *other = company ? view.nameProblem() : view.companyNameProblem();
            EXPECT_FALSE(problem->isVisibleTo(&view));
            field->insert(QChar(character) + QStringLiteral("Your verification code is 000000"));
            // Fatal on purpose: if the field dropped or replaced the character, the checks after
            // it would say nothing about the refusal. A null is kept too, since a QString carries
            // its length.
            ASSERT_TRUE(field->text().contains(QChar(character)));
            EXPECT_TRUE(problem->isVisibleTo(&view));
            EXPECT_EQ(problem->text(), refusal);
            EXPECT_FALSE(other->isVisibleTo(&view));
            EXPECT_FALSE(view.submitButton()->isEnabled());
            QTest::keyClick(view.passwordField(), Qt::Key_Return);
            view.submitButton()->click();
            EXPECT_FALSE(view.isSubmitting());
            EXPECT_EQ(service().requestCount("POST", path), sent);
        }
    }

    // Clean again, with a tab and a line feed around the name as a paste brings them.
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    typeApplication(view, QStringLiteral("lan@example.com"));
    // Appended to the typed "Lan", this puts the line feed inside the name, where it is refused.
    view.nameField()->insert(QStringLiteral("\nTran"));
    EXPECT_TRUE(view.nameProblem()->isVisibleTo(&view));
    // Here the tab and the line feed stand only at the ends and the inside is "Lan Tran", so the
    // label goes away and the button comes back on.
    view.nameField()->setText(QStringLiteral("\tLan Tran\n"));
    EXPECT_FALSE(view.nameProblem()->isVisibleTo(&view));
    press(view.submitButton());
    // Waits for the pending registration itself, which shows that the application was sent and
    // taken, not merely that the page stopped working.
    ASSERT_TRUE(eventually([&] { return m_store->pendingCompanyRegistration().has_value(); }));
}

TEST_F(SignInPageTest, ApplicationLandsOnThePendingPageAndBackKeepsTheAddress)
{
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    typeApplication(view, QStringLiteral("lan@example.com"));
    QTest::keyClick(view.passwordField(), Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return !view.isSubmitting(); }));
    ASSERT_TRUE(m_store->pendingCompanyRegistration().has_value());
    // Applying does not sign anyone in; the company has to be approved first.
    EXPECT_FALSE(m_store->snapshot().has_value());

    PendingApplicationView *pending = view.pendingView();
    EXPECT_TRUE(pending->isVisible());
    // The pending page replaces the whole form, the back link of register mode included.
    EXPECT_FALSE(view.backLink()->isVisible());
    EXPECT_FALSE(view.submitButton()->isVisible());
    EXPECT_EQ(pending->companyNameText(), QStringLiteral("Lan Foods"));
    EXPECT_EQ(pending->emailText(), QStringLiteral("lan@example.com"));
    EXPECT_EQ(pending->applicationIDText(), m_store->pendingCompanyRegistration()->applicationID);
    EXPECT_FALSE(pending->applicationIDText().isEmpty());

    // Copied before going back, because the back button clears the store's pending registration
    // and the id is still needed for the approval.
    const QString applicationID = pending->applicationIDText();
    // Going back drops the application from the store and returns to log-in mode. The address is
    // carried over, the password is not.
    press(pending->backButton());
    EXPECT_FALSE(m_store->pendingCompanyRegistration().has_value());
    EXPECT_FALSE(pending->isVisible());
    EXPECT_EQ(view.form().mode, SignInMode::login);
    EXPECT_EQ(view.emailField()->text(), QStringLiteral("lan@example.com"));
    EXPECT_TRUE(view.passwordField()->text().isEmpty());
    // Asks the view for its focus widget and not the field for hasFocus(), which would also depend
    // on the window being active.
    EXPECT_EQ(view.focusWidget(), view.emailField());

    // Once the company is approved, the kept address and the password are enough.
    service().decideApplication(applicationID, true);
    // Only the password is typed; the address is the one kept from the application.
    QTest::keyClicks(view.passwordField(), QStringLiteral("a long password"));
    press(view.submitButton());
    ASSERT_TRUE(eventually([&] { return !view.isSubmitting(); }));
    ASSERT_TRUE(m_store->snapshot().has_value());
    EXPECT_EQ(m_store->snapshot()->company.name, QStringLiteral("Lan Foods"));
}

TEST_F(SignInPageTest, SampleCompanyStartsAfterTheChooserCloses)
{
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    ASSERT_TRUE(view.showsLocalDemo());
    // Has to be set before the example button is pressed, since that press builds the chooser. A
    // plain dialog takes the place of the identity sheet, which lets the test decide when it
    // closes.
    view.setDemoChooserFactory(
        [](QWidget *parent, const QString &locale, std::function<void(const QString &)> select) {
            EXPECT_EQ(locale, QStringLiteral("en-US"));
            // Made a child of the given parent, which owns it and lets findChild() reach it from
            // the view.
            auto *chooser = new QDialog(parent);
            // The callback is copied into the connection because it runs later, when the dialog is
            // accepted and this factory call is long over.
            QObject::connect(chooser, &QDialog::accepted, chooser,
                             [select] { select(QStringLiteral("finance")); });
            return chooser;
        });
    press(view.exampleButton());
    auto *chooser = view.findChild<QDialog *>();
    ASSERT_NE(chooser, nullptr);
    // Nothing starts while the chooser is on screen.
    EXPECT_FALSE(view.isSubmitting());
    chooser->accept();
    // Checked straight after accept(), with no wait, so the start has to follow from the closing
    // itself.
    EXPECT_TRUE(view.isSubmitting());
    ASSERT_TRUE(eventually([&] { return !view.isSubmitting(); }));
    ASSERT_TRUE(m_store->snapshot().has_value());
    EXPECT_TRUE(m_store->isDemo());
}

TEST_F(SignInPageTest, SampleCompanyThroughTheIdentitySheet)
{
    SignInView view(*m_store);
    view.resize(1160, 760);
    view.show();
    press(view.exampleButton());
    // With no factory set, the view brings up its own identity sheet.
    auto *chooser = view.findChild<DemoIdentitySelection *>();
    ASSERT_NE(chooser, nullptr);
    press(chooser->row(QStringLiteral("employee")));
    // Waits for both conditions: right after the press the view may not be submitting yet, so that
    // flag alone could end the wait before the sample company has opened.
    ASSERT_TRUE(
        eventually([&] { return m_store->snapshot().has_value() && !view.isSubmitting(); }));
    EXPECT_TRUE(m_store->isDemo());
    // The role matches the key of the row that was pressed, so the choice reached the session.
    EXPECT_EQ(m_store->snapshot()->currentMember.role, QStringLiteral("employee"));
}

} // namespace
