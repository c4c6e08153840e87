// A failed log-in or application shows its message in the window's alert: over the window, its
// whole frame on the screen, and once it closes the keyboard is back in the input to correct.
// ctest runs these on the offscreen platform and again on a laptop's 1366 by 768 X display with
// a window manager's frame (sign_in_alert_on_x_display_1366x768), where a box Qt places by itself
// has opened at the screen's corner with its title bar off the screen.
#include "ShellFixture.h"

#include "shell/LedgerWindow.h"
#include "shell/RootView.h"
#include "signin/AuthInputSurface.h"
#include "signin/SignInView.h"
#include "support/TestFonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>

#include <ostream>

inline void PrintTo(const QRect &rect, std::ostream *out)
{
    *out << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
}

namespace {

class SignInAlertTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        useApplicationStartup();
    }

    // A store of the application whose service refuses every connection.
    std::unique_ptr<LedgerStore> unreachableStore()
    {
        auto store
            = std::make_unique<LedgerStore>(QUrl(QStringLiteral("http://127.0.0.1:9")), settings(),
                                            std::make_unique<SharedCredentials>(m_none));
        store->setAppLanguage(QStringLiteral("en-US"));
        return store;
    }

private:
    std::shared_ptr<QMap<QString, SavedSession>> m_none
        = std::make_shared<QMap<QString, SavedSession>>();
};

// Whether the box stands over its window with its whole frame inside the screen's available area.
bool placedOver(const QMessageBox &box, const QWidget &window)
{
    const QRect frame = box.frameGeometry();
    return box.screen()->availableGeometry().contains(frame)
        && window.frameGeometry().contains(frame.center());
}

TEST_F(SignInAlertTest, TheAlertOpensOverTheWindowAndTheKeyboardGoesBackToTheInputToCorrect)
{
    {
        // An account under application, so that applying again with its address is refused.
        auto first = newStore();
        ASSERT_FALSE(settle(
            first->registerAccount(QStringLiteral("Mai"), QStringLiteral("mai@example.com"),
                                   QStringLiteral("correct horse 1"), QStringLiteral("Mai Trading"),
                                   { QStringLiteral("ID") }, std::nullopt)));
    }
    enum class Send { returnInPassword, clickSubmit };
    struct Case
    {
        const char *name;
        bool reachable;
        bool apply; // the application form, else the log-in
        const char *email;
        Send send;
        AuthInputSurface *(SignInView::*corrected)() const;
    };
    const Case cases[] = {
        { "a wrong password", true, false, "mai@example.com", Send::returnInPassword,
          &SignInView::passwordField },
        { "an address without an account", true, false, "nobody@example.com", Send::clickSubmit,
          &SignInView::passwordField },
        { "an application with an address that has an account", true, true, "mai@example.com",
          Send::clickSubmit, &SignInView::emailField },
        { "an application with no address", true, true, "not-an-address", Send::returnInPassword,
          &SignInView::emailField },
        // Nothing typed is wrong: the keyboard goes back where it was, the address last typed.
        { "the service unreachable", false, false, "mai@example.com", Send::clickSubmit,
          &SignInView::emailField },
    };
    for (const Case &c : cases) {
        auto store = c.reachable ? newStore() : unreachableStore();
        LedgerWindow window(*store, settings());
        QObject::disconnect(qApp, nullptr, window.rootView(), nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << c.name;
        ASSERT_TRUE(waitUntil([&] { return window.rootView()->signInPage() != nullptr; }))
            << c.name;
        auto *page = qobject_cast<SignInView *>(window.rootView()->signInPage());
        ASSERT_TRUE(page) << c.name;
        if (c.apply) {
            QTest::mouseClick(page->registerLink(), Qt::LeftButton);
            QTest::keyClicks(page->companyNameField(), QStringLiteral("Lan Foods"));
            QTest::keyClicks(page->nameField(), QStringLiteral("Lan"));
        }
        // The address typed last, so the unreachable case tells the input the member was in
        // from the password.
        QTest::keyClicks(page->passwordField(), QStringLiteral("not the password"));
        QTest::keyClicks(page->emailField(), QString::fromLatin1(c.email));
        // The member tries again and again: each box is placed as the first was.
        for (int round = 1; round <= 3; ++round) {
            const std::string at = std::string(c.name) + ", try " + std::to_string(round);
            if (c.send == Send::returnInPassword) {
                page->passwordField()->setFocus(Qt::TabFocusReason);
                QTest::keyClick(page->passwordField(), Qt::Key_Return);
            } else {
                QTest::mouseClick(page->submitButton(), Qt::LeftButton);
            }
            ASSERT_TRUE(waitUntil([&] { return window.rootView()->alert() != nullptr; })) << at;
            QMessageBox *alert = window.rootView()->alert();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(alert)) << at;
            // A window manager places and frames the box a moment after it maps it.
            (void)QTest::qWaitFor([&] { return placedOver(*alert, window); }, 3000);
            EXPECT_TRUE(placedOver(*alert, window))
                << at << ": the box's frame " << testing::PrintToString(alert->frameGeometry())
                << ", the window's " << testing::PrintToString(window.frameGeometry()) << " on "
                << testing::PrintToString(alert->screen()->availableGeometry());
            ASSERT_TRUE(waitUntil([&] { return !page->isSubmitting(); })) << at;

            ASSERT_TRUE(QTest::qWaitForWindowActive(alert)) << at;
            QTest::keyClick(alert, Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([&] { return window.rootView()->alert() == nullptr; })) << at;
            // A window manager gives the keys back to the window under the box; the offscreen
            // platform leaves no window active.
            if (!QApplication::activeWindow())
                QApplication::setActiveWindow(&window);
            AuthInputSurface *corrected = (page->*c.corrected)();
            EXPECT_TRUE(waitUntil([&] { return corrected->hasFocus(); }, 5000))
                << at << ": the keyboard is in "
                << (QApplication::focusWidget()
                        ? QApplication::focusWidget()->metaObject()->className()
                        : "nothing");
        }
    }
}

} // namespace
