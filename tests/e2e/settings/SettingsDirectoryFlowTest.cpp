/*
 * Drives the settings directory as a member would: signing out, restarting the trial and clearing
 * the downloaded attachments. Most tests put a root view over a signed-in store, go to the company
 * page, find the directory there and press its buttons. Each of these acts first asks something,
 * and the tests cancel that once to see the store unchanged before they go through with it.
 * Results are read from the store as well as from the page on show. Dialogs and page changes
 * finish in the event loop, so the tests wait or process events before checking.
 */
#include "e2e/RestoredWindow.h"
#include "e2e/shell/ShellFixture.h"

#include "settings/SettingsPages.h"
#include "settings/WorkspaceSettingsView.h"
#include "shell/LedgerWindow.h"
#include "shell/RootView.h"
#include "shell/WorkspaceView.h"
#include "signin/AuthInputSurface.h"
#include "signin/DemoIdentitySelection.h"
#include "signin/SignInView.h"
#include "support/TaskOutcome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The views work on a store they are given by reference, so each test declares the store before
// the window and it is destroyed after it.
class SettingsDirectoryFlowTest : public ShellTest
{
protected:
    // A window over the store on its company page.
    std::unique_ptr<RootView> settingsWindow(LedgerStore &store)
    {
        // If no workspace comes up the window is returned as it is. The directory is then not
        // found, and the test fails at its own assertion instead of crashing here.
        auto root = restoredWindow(store, settings(), { 1300, 800 });
        if (root->workspace())
            root->workspace()->choosePage(WorkspacePage::company);
        return root;
    }

    static WorkspaceSettingsView *directoryOf(RootView &root)
    {
        // Null means either that there is no workspace or that the company page holds no
        // directory, so callers check the result before using it.
        return root.workspace() ? root.workspace()->findChild<WorkspaceSettingsView *>() : nullptr;
    }
};

TEST_F(SettingsDirectoryFlowTest, SignOutFromTheDirectoryReachesSignInAndForgetsTheSession)
{
    const auto store = demoStore(QStringLiteral("owner"));
    auto root = settingsWindow(*store);
    WorkspaceSettingsView *directory = directoryOf(*root);
    ASSERT_TRUE(directory);
    ASSERT_TRUE(directory->signOutButton()->isEnabled());

    // Cancelling the question keeps everything.
    directory->signOutButton()->click();
    auto *question = directory->findChild<QMessageBox *>(QStringLiteral("signOutConfirmation"));
    ASSERT_TRUE(question);
    question->findChild<QPushButton *>(QStringLiteral("cancelSignOut"))->click();
    // Lets anything the cancelled question may have queued run first; a sign-out started by
    // mistake would otherwise go unnoticed by the next check.
    QApplication::processEvents();
    EXPECT_TRUE(store->snapshot().has_value());

    directory->signOutButton()->click();
    question = directory->findChild<QMessageBox *>(QStringLiteral("signOutConfirmation"));
    ASSERT_TRUE(question);
    question->findChild<QPushButton *>(QStringLiteral("confirmSignOut"))->click();
    EXPECT_TRUE(waitUntil([&] { return root->content() == RootContent::signIn; }));
    EXPECT_FALSE(store->snapshot().has_value());
    // A new run of the application finds no saved session to restore.
    const auto next = newStore();
    auto again = std::make_unique<RootView>(*next, settings());
    // Cuts the connections from the application object to this view, so that signals of the whole
    // application do not steer it during the test.
    QObject::disconnect(qApp, nullptr, again.get(), nullptr);
    again->show();
    // The content is checked once restoring has ended, because until then the view has not settled
    // on a page.
    EXPECT_TRUE(waitUntil([&] { return !again->isRestoring(); }));
    EXPECT_EQ(again->content(), RootContent::signIn);
}

// Signing out leaves the keys in the sign-in page's address field, ready for the next log-in,
// not in a control of the page that went or in none. ctest runs this on the offscreen platform
// and again on a laptop's X display with a window manager (sign_out_focus_on_x_display_1366x768).
TEST_F(SettingsDirectoryFlowTest, AfterSigningOutTheKeysAreInTheAddressField)
{
    const auto store = demoStore(QStringLiteral("owner"));
    LedgerWindow window(*store, settings());
    QObject::disconnect(qApp, nullptr, window.rootView(), nullptr);
    window.show();
    // Keyboard focus belongs to the active window, so the test cannot say anything about it before
    // this window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(waitUntil([&] { return window.rootView()->workspace() != nullptr; }));
    window.rootView()->workspace()->choosePage(WorkspacePage::company);
    WorkspaceSettingsView *directory = directoryOf(*window.rootView());
    ASSERT_TRUE(directory);

    // The member presses the button from the keyboard and confirms with it.
    QAbstractButton *signOut = directory->signOutButton();
    ASSERT_TRUE(waitUntil([&] { return signOut->isVisible(); }));
    // Puts the keys in the directory on purpose: the page that is about to go must hold the focus
    // for the test to show where it moves.
    signOut->setFocus(Qt::TabFocusReason);
    QTest::keyClick(signOut, Qt::Key_Space);
    auto *question = directory->findChild<QMessageBox *>(QStringLiteral("signOutConfirmation"));
    ASSERT_TRUE(question);
    auto *confirm = question->findChild<QPushButton *>(QStringLiteral("confirmSignOut"));
    // The question has to be on screen before its button can take the focus and the key press.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
    confirm->setFocus(Qt::TabFocusReason);
    QTest::keyClick(confirm, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return window.rootView()->content() == RootContent::signIn; }));
    auto *page = qobject_cast<SignInView *>(window.rootView()->signInPage());
    ASSERT_TRUE(page);
    // A window manager gives the keys back to the window under the question; the offscreen
    // platform leaves no window active.
    if (!QApplication::activeWindow())
        QApplication::setActiveWindow(&window);
    // Focus may arrive after the page has changed, so this waits up to five seconds. On failure
    // the message names the class of the widget that has the keys, or says that none has.
    EXPECT_TRUE(waitUntil([&] { return page->emailField()->hasFocus(); }, 5000))
        << "the keyboard is in "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
}

// The question before signing out promises the records back only where a sign-in can return
// to them: a trial has none.
TEST_F(SettingsDirectoryFlowTest, SignOutQuestionTellsWhatComesBack)
{
    QString second;
    const auto member = ownerOfTwoCompanies(second);
    const auto trial = demoStore(QStringLiteral("owner"));
    // The table holds plain pointers; the two stores above own the objects and outlive the loop.
    const struct
    {
        LedgerStore *store;
        const char *hint;
    } cases[] = {
        { member.get(), "Your records are kept and will be available when you log in again." },
        { trial.get(),
          "A trial cannot be opened again: after you log out, its records are no longer "
          "available." },
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(c.store->snapshot().has_value()) << c.hint;
        auto root = settingsWindow(*c.store);
        WorkspaceSettingsView *directory = directoryOf(*root);
        ASSERT_TRUE(directory);
        directory->signOutButton()->click();
        auto *question = directory->findChild<QMessageBox *>(QStringLiteral("signOutConfirmation"));
        ASSERT_TRUE(question);
        EXPECT_EQ(question->text(), "Log out of this company?");
        EXPECT_EQ(question->informativeText(), c.hint);
        // Cancelling closes the question before the window goes and leaves the store signed in.
        question->findChild<QPushButton *>(QStringLiteral("cancelSignOut"))->click();
        QApplication::processEvents();
        EXPECT_TRUE(c.store->snapshot().has_value());
    }
}

TEST_F(SettingsDirectoryFlowTest, RestartingTheTrialGivesANewSampleCompany)
{
    const auto store = demoStore(QStringLiteral("owner"));
    // A copy of the ID, so it is still there to compare with after the snapshot has been replaced.
    const QString before = store->snapshot()->company.id;
    auto root = settingsWindow(*store);
    WorkspaceSettingsView *directory = directoryOf(*root);
    ASSERT_TRUE(directory);
    ASSERT_TRUE(directory->sampleButton());

    // Cancelling the identity choice starts nothing.
    directory->sampleButton()->click();
    // The identity choice is looked up under the top-level window, not under the directory whose
    // button opened it.
    auto *selection = root->window()->findChild<DemoIdentitySelection *>();
    ASSERT_TRUE(selection);
    selection->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(directory->creatingExample());
    EXPECT_EQ(store->snapshot()->company.id, before);
    // The cancelled choice must be gone before the next one opens, or the search below could find
    // the old one and click a row in it.
    EXPECT_TRUE(waitUntil([&] { return !root->window()->findChild<DemoIdentitySelection *>(); }));

    directory->sampleButton()->click();
    selection = root->window()->findChild<DemoIdentitySelection *>();
    ASSERT_TRUE(selection);
    ASSERT_TRUE(selection->row(QStringLiteral("owner")));
    selection->row(QStringLiteral("owner"))->click();
    // A workspace is on show before the restart too, so the content alone proves nothing; the
    // company's ID has to change as well. The snapshot is tested first because it may be absent
    // while the companies change over.
    EXPECT_TRUE(waitUntil([&] {
        return root->content() == RootContent::workspace && store->snapshot()
            && store->snapshot()->company.id != before;
    }));
    EXPECT_TRUE(store->isDemo());
    EXPECT_FALSE(store->errorMessage().has_value());
}

TEST_F(SettingsDirectoryFlowTest, TheCacheSizeShowsAfterADownloadAndClearsToZero)
{
    const auto store = demoStore(QStringLiteral("owner"));
    // This test needs no root view: the directory stands alone over the store.
    WorkspaceSettingsView directory(*store);
    directory.resize(1200, 700);
    directory.show();
    directory.choose(SettingsSheet::storage);
    auto *page = qobject_cast<AttachmentStorageView *>(directory.page());
    ASSERT_TRUE(page);
    // Starts from an empty cache, so the size measured later comes from this test's own download.
    ASSERT_TRUE(waitUntil([&] { return store->attachmentCacheBytes() == 0; }));
    EXPECT_FALSE(page->clearButton()->isEnabled()) << "nothing to clear";

    const QByteArray receipt(4000, 'r');
    // The nine bytes of the PDF header and 4000 more make 4009, which is why the checks below can
    // ask for more than 4000.
    const TaskOutcome<Attachment> uploaded = waitForOutcome(
        store->uploadAttachment(QStringLiteral("receipt.pdf"), QStringLiteral("application/pdf"),
                                QByteArray("%PDF-1.4\n") + receipt));
    ASSERT_TRUE(uploaded.value);
    const TaskOutcome<QString> downloaded
        = waitForOutcome(store->downloadAttachment(uploaded.value->id));
    ASSERT_TRUE(downloaded.value);
    // The size is measured again after the download, so the store and the label show the new
    // figure.
    settle(store->refreshAttachmentCacheSize());
    ASSERT_GT(store->attachmentCacheBytes(), 4000);
    // The label is compared with the directory's own formatter, so the test follows the number and
    // not its wording.
    EXPECT_EQ(page->sizeLabel()->text(),
              SettingsDirectoryDetails::storage(store->attachmentCacheBytes()));
    ASSERT_TRUE(page->clearButton()->isEnabled());

    // Cancelling the question keeps the cache.
    page->clearButton()->click();
    ASSERT_TRUE(page->confirmation());
    page->confirmation()->findChild<QPushButton *>(QStringLiteral("cancelClear"))->click();
    QApplication::processEvents();
    EXPECT_GT(store->attachmentCacheBytes(), 4000);

    page->clearButton()->click();
    ASSERT_TRUE(page->confirmation());
    page->confirmation()->findChild<QPushButton *>(QStringLiteral("confirmClear"))->click();
    // Clearing goes on after the click, so the size is read once the page reports that it has
    // finished.
    EXPECT_TRUE(waitUntil([&] { return !page->clearing(); }));
    EXPECT_EQ(store->attachmentCacheBytes(), 0);
    EXPECT_EQ(page->sizeLabel()->text(), SettingsDirectoryDetails::storage(0));
    EXPECT_FALSE(page->clearButton()->isEnabled());
    // The directory must be free to leave once the cache has been cleared.
    EXPECT_FALSE(directory.navigationLocked());
    EXPECT_FALSE(store->errorMessage().has_value());
}

} // namespace
