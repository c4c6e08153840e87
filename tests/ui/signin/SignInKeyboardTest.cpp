// The sign-in page at the keyboard: Tab follows each form (fields, then the main button, then
// the links) and the control it lands on shows a focus ring.
#include "foundation/LedgerTheme.h"
#include "signin/AccessFlowView.h"
#include "signin/AuthInputSurface.h"
#include "signin/SignInView.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Drives a shown SignInView with Tab presses and compares the widgets that take the focus, in
// order, with an expected list. The fixture builds a new store and an active window before each
// test, and tabbing() does the walking, so a test only fills the form, names a starting field and
// lists the stops. The fields are filled before a walk that should reach a main button, because a
// disabled button drops out of the Tab order. The last test reads pixels instead of focus alone:
// it grabs a link before and after Tab reaches it.
class SignInKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useApplicationStartup();
        m_view = std::make_unique<SignInView>(*m_store);
        m_view->resize(1160, 760);
        m_view->show();
        QApplication::setActiveWindow(m_view.get());
        // QApplication::focusWidget() is null while no window of the application is active, and
        // tabbing() sends its keys to that widget. A failed assertion in SetUp keeps the test body
        // from running, so no walk starts without a focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_view.get()));
    }

    // Where the focus goes at each press of Tab, starting from `start`.
    static QList<QWidget *> tabbing(QWidget *start, int presses)
    {
        start->setFocus(Qt::OtherFocusReason);
        QList<QWidget *> visited;
        for (int i = 0; i < presses; ++i) {
            // The key goes to whichever widget holds the focus now, not to `start`, so the walk
            // moves on. `start` itself is not in the result: three presses give the three widgets
            // after it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget());
        }
        return visited;
    }

    // Declared before m_view and so destroyed after it, since the view is built on this store.
    OfflineStore m_store;
    std::unique_ptr<SignInView> m_view;
};

TEST_F(SignInKeyboardTest, LoginTabsThroughTheFieldsThenTheButtonThenTheLinks)
{
    SignInView &view = *m_view;
    const QList<QWidget *> empty = tabbing(view.emailField(), 5);
    // With nothing typed the button cannot be pressed and Tab passes it by.
    EXPECT_EQ(empty, (QList<QWidget *>{ view.passwordField(), view.forgotLink(),
                                        view.registerLink(), view.activateLink(),
                                        view.exampleButton() }));

    view.emailField()->setText(QStringLiteral("mai@example.com"));
    view.passwordField()->setText(QStringLiteral("correct horse"));
    // The walk begins again at the e-mail field. With both fields filled the button is enabled and
    // takes its place between the password and the first link.
    const QList<QWidget *> filled = tabbing(view.emailField(), 3);
    EXPECT_EQ(filled,
              (QList<QWidget *>{ view.passwordField(), view.submitButton(), view.forgotLink() }));
}

TEST_F(SignInKeyboardTest, RegistrationTabsThroughItsFieldsThenTheButtonThenBack)
{
    SignInView &view = *m_view;
    view.setMode(SignInMode::registration);
    view.companyNameField()->setText(QStringLiteral("Mai Trading"));
    view.nameField()->setText(QStringLiteral("Mai"));
    view.emailField()->setText(QStringLiteral("mai@example.com"));
    // Fifteen characters, within the 10 to 256 that registration accepts; a shorter one would
    // leave the button disabled and missing from the walk.
    view.passwordField()->setText(QStringLiteral("correct horse 1"));
    EXPECT_EQ(tabbing(view.companyNameField(), 5),
              (QList<QWidget *>{ view.nameField(), view.emailField(), view.passwordField(),
                                 view.submitButton(), view.backLink() }));
}

TEST_F(SignInKeyboardTest, AccessCodeStepsTabThroughTheirFieldsThenTheButtonThenTheLinks)
{
    SignInView &view = *m_view;
    view.setMode(SignInMode::join);
    AccessFlowView *flow = view.accessFlow();
    ASSERT_TRUE(flow);
    flow->emailField()->setText(QStringLiteral("mai@example.com"));
    flow->invitationField()->setText(QStringLiteral("K7Q2-MX9P"));
    EXPECT_EQ(tabbing(flow->emailField(), 3),
              (QList<QWidget *>{ flow->invitationField(), flow->sendButton(), view.backLink() }));

    // The code step: the code, its button, then the links of the step and of the page.
    AccessFlowState state;
    state.email = QStringLiteral("mai@example.com");
    state.challenge = AccessChallenge{ QStringLiteral("ch-1") };
    state.code = QStringLiteral("482193");
    flow->setState(state);
    QApplication::processEvents();
    EXPECT_EQ(tabbing(flow->codeField(), 4),
              (QList<QWidget *>{ flow->verifyButton(), flow->changeEmailButton(),
                                 flow->resendButton(), view.backLink() }));

    view.setMode(SignInMode::reset);
    // The flow is asked for again after the mode change, so the pointer from the join is not
    // relied on.
    flow = view.accessFlow();
    flow->emailField()->setText(QStringLiteral("mai@example.com"));
    EXPECT_EQ(tabbing(flow->emailField(), 2),
              (QList<QWidget *>{ flow->sendButton(), view.backLink() }));
}

TEST_F(SignInKeyboardTest, ALinkReachedByTabShowsAnAccentRing)
{
    SignInView &view = *m_view;
    const auto accent = LedgerTheme::accent(LedgerTheme::ColorScheme::light);
    // Counts the pixels that match the accent exactly in the two top and two bottom rows, so
    // blended edge pixels do not count. At a scale of 1 a link 100 wide can give up to 400, and
    // one full row gives 100, which is not yet more than its width.
    const auto ringPixels = [&](QWidget *widget) {
        const QImage image = widget->grab().toImage();
        int count = 0;
        for (int x = 0; x < image.width(); ++x) {
            for (int y : { 0, 1, image.height() - 2, image.height() - 1 })
                count += QColor(image.pixel(x, y)) == accent ? 1 : 0;
        }
        return count;
    };
    QPushButton *forgot = view.forgotLink();
    // None before the focus arrives, so what is counted later comes from the ring and not from the
    // link's own text.
    EXPECT_EQ(ringPixels(forgot), 0);
    // One press is enough: with both fields empty the disabled button between the password and
    // this link is passed by.
    tabbing(view.passwordField(), 1);
    ASSERT_EQ(QApplication::focusWidget(), forgot);
    // The top and bottom edges carry the ring, most of their length.
    EXPECT_GT(ringPixels(forgot), forgot->width());
}

} // namespace
