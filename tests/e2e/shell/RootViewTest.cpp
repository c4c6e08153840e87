#include "ShellFixture.h"

#include "shell/RootView.h"
#include "shell/WorkspaceView.h"
#include "signin/DemoIdentitySelection.h"
#include "signin/SignInView.h"
#include "support/HeldMemoryReturn.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

class RootViewTest : public ShellTest
{
protected:
    // Counts the operations the store starts. A slot may start one while the end of another is
    // still being announced, so only real rises of the busy flag count.
    static void countOperations(LedgerStore &store, QObject &context, int &started)
    {
        auto busy = std::make_shared<bool>(store.isBusy());
        QObject::connect(&store, &LedgerStore::isBusyChanged, &context, [&store, &started, busy] {
            if (store.isBusy() && !*busy)
                ++started;
            *busy = store.isBusy();
        });
    }

    // The window hears about the application's state only from the test. As far as it knows,
    // it has started and the application has gone to the background since.
    static void detachFromApplicationState(RootView &root)
    {
        QObject::disconnect(qApp, nullptr, &root, nullptr);
        root.applicationStateChanged(Qt::ApplicationActive);
        root.applicationStateChanged(Qt::ApplicationInactive);
    }

    // Shows the detached window (at `size`, when given); true once it has restored the session.
    static bool shownAndRestored(RootView &root, const QSize &size = {})
    {
        detachFromApplicationState(root);
        if (size.isValid())
            root.resize(size);
        root.show();
        return waitUntil([&] { return !root.isRestoring(); });
    }
};

TEST_F(RootViewTest, StartsOnProgressThenSignInWithoutASavedSession)
{
    auto store = newStore();
    RootView root(*store, settings());
    detachFromApplicationState(root);
    EXPECT_EQ(root.content(), RootContent::progress);
    EXPECT_EQ(root.progressView()->text(), QStringLiteral("Opening ledger…"));

    root.resize(1160, 760);
    root.show();
    ASSERT_TRUE(waitUntil([&] { return !root.isRestoring(); }));
    EXPECT_EQ(root.content(), RootContent::signIn);
    ASSERT_TRUE(root.signInPage());
    EXPECT_TRUE(root.signInPage()->isVisible());
    EXPECT_EQ(root.workspace(), nullptr);
}

TEST_F(RootViewTest, RestoresASavedSessionIntoTheWorkspace)
{
    const auto first = demoStore(QStringLiteral("viewer"));
    const QString company = first->snapshot()->company.id;

    auto store = newStore();
    RootView root(*store, settings());
    detachFromApplicationState(root);
    root.resize(1160, 760);
    root.show();
    EXPECT_EQ(root.content(), RootContent::progress);
    ASSERT_TRUE(waitUntil([&] { return !root.isRestoring(); }));
    EXPECT_EQ(root.content(), RootContent::workspace);
    ASSERT_TRUE(root.workspace());
    EXPECT_EQ(root.workspace()->snapshot().company.id, company);
    EXPECT_TRUE(root.workspace()->isVisible());
}

TEST_F(RootViewTest, AStoreThatAlreadyHoldsASnapshotStillShowsProgressFirst)
{
    const auto store = demoStore(QStringLiteral("employee"));
    RootView root(*store, settings());
    detachFromApplicationState(root);
    EXPECT_EQ(root.content(), RootContent::progress);
    root.show();
    ASSERT_TRUE(waitUntil([&] { return !root.isRestoring(); }));
    EXPECT_EQ(root.content(), RootContent::workspace);
}

TEST_F(RootViewTest, AnotherCompanyRebuildsTheWorkspaceAndARefreshKeepsIt)
{
    QString second;
    const auto store = ownerOfTwoCompanies(second);
    ASSERT_TRUE(store->snapshot());
    ASSERT_FALSE(second.isEmpty());
    RootView root(*store, settings());
    ASSERT_TRUE(shownAndRestored(root, { 1160, 760 }));
    QPointer<WorkspaceView> first = root.workspace();
    ASSERT_TRUE(first);
    first->choosePage(WorkspacePage::accounts);
    first->setLedgerPath({ QStringLiteral("t1") });

    // The same company and member: the workspace and its state stay.
    ASSERT_FALSE(settle(store->refresh(true)));
    EXPECT_EQ(root.workspace(), first.data());
    EXPECT_EQ(first->page(), WorkspacePage::accounts);

    // Another company: a fresh workspace with nothing carried over. What the first one held goes
    // back to the system once the application is idle, not while the new one is made.
    const HeldMemoryReturn held;
    const int returned = FreedMemory::returnCount();
    ASSERT_FALSE(settle(store->switchCompany(second)));
    ASSERT_EQ(store->snapshot()->company.id, second);
    ASSERT_TRUE(root.workspace());
    EXPECT_NE(root.workspace(), first.data());
    EXPECT_EQ(root.workspace()->snapshot().company.id, second);
    EXPECT_TRUE(root.workspace()->navigation().ledgerPath.isEmpty());
    EXPECT_EQ(root.workspace()->page(), WorkspacePage::reports);
    EXPECT_TRUE(waitUntil([&] { return first.isNull(); }));
    EXPECT_TRUE(FreedMemory::returnPending());
    EXPECT_EQ(FreedMemory::returnCount(), returned);
}

TEST_F(RootViewTest, SigningOutShowsTheSignInPage)
{
    const auto store = demoStore(QStringLiteral("employee"));
    RootView root(*store, settings());
    ASSERT_TRUE(shownAndRestored(root));
    ASSERT_EQ(root.content(), RootContent::workspace);
    const HeldMemoryReturn held;
    const int returned = FreedMemory::returnCount();
    const QPointer<WorkspaceView> workspace = root.workspace();
    settle(store->logout());
    EXPECT_EQ(root.content(), RootContent::signIn);
    EXPECT_TRUE(root.signInPage());
    EXPECT_TRUE(waitUntil([&] { return root.workspace() == nullptr; }));
    // What the workspace held goes back to the system once the application is idle, not on the
    // way to the sign-in page.
    EXPECT_TRUE(waitUntil([&] { return workspace.isNull(); }));
    EXPECT_TRUE(FreedMemory::returnPending());
    EXPECT_EQ(FreedMemory::returnCount(), returned);
}

TEST_F(RootViewTest, ForegroundRefreshWaitsForTheRunningOperation)
{
    const auto store = demoStore(QStringLiteral("viewer"));
    QObject watcher;
    int started = 0;
    countOperations(*store, watcher, started);
    RootView root(*store, settings());
    ASSERT_TRUE(shownAndRestored(root));
    ASSERT_EQ(started, 0);

    service()->armFault("GET", QStringLiteral("v1/snapshot"), QStringLiteral("delay"), 300);
    auto running = store->refresh(true);
    ASSERT_TRUE(store->isBusy());
    EXPECT_EQ(started, 1);

    root.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(started, 1) << "no refresh while an operation runs";
    EXPECT_TRUE(root.refreshPending());

    // As soon as the running operation ends, the waiting refresh starts, once.
    ASSERT_TRUE(waitUntil([&] { return started == 2; }));
    EXPECT_FALSE(root.refreshPending());
    ASSERT_TRUE(waitUntil([&] { return !store->isBusy(); }));
    QTest::qWait(100);
    EXPECT_EQ(started, 2);
}

TEST_F(RootViewTest, ForegroundRefreshWaitsForASignIn)
{
    auto store = newStore();
    QObject watcher;
    int started = 0;
    countOperations(*store, watcher, started);
    RootView root(*store, settings());
    ASSERT_TRUE(shownAndRestored(root));
    const int restored = started;
    root.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(started, restored) << "nobody is signed in";
    EXPECT_TRUE(root.refreshPending());

    // Carried out as soon as the sign-in has ended.
    ASSERT_FALSE(settle(store->startDemo(QStringLiteral("en-US"), QStringLiteral("viewer"))));
    EXPECT_FALSE(root.refreshPending());
    EXPECT_TRUE(store->isBusy()) << "the refresh runs";
    EXPECT_EQ(started, restored + 2) << "the sign-in, then the refresh";
    ASSERT_TRUE(waitUntil([&] { return !store->isBusy(); }));
    const int settled = started;
    QTest::qWait(50);
    EXPECT_EQ(started, settled) << "one refresh per return to the foreground";
}

TEST_F(RootViewTest, ForegroundRefreshWaitsForTheRestore)
{
    const auto first = demoStore(QStringLiteral("viewer"));
    auto store = newStore();
    RootView root(*store, settings());
    detachFromApplicationState(root);
    root.applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(root.refreshPending()) << "still restoring";
    int started = 0;
    countOperations(*store, root, started);
    root.show();
    ASSERT_TRUE(waitUntil([&] { return !root.isRestoring(); }));
    ASSERT_TRUE(waitUntil([&] { return !store->isBusy(); }));
    EXPECT_EQ(started, 2) << "the restore, then the waiting refresh";
    EXPECT_FALSE(root.refreshPending());
}

TEST_F(RootViewTest, AlertShowsTheErrorFirstAndClosingClearsBoth)
{
    auto store = newStore();
    RootView root(*store, settings());
    ASSERT_TRUE(shownAndRestored(root));
    store->setNoticeMessage(QStringLiteral("<b>notice</b>"));
    store->setErrorMessage(QStringLiteral("<b>failure</b>"));
    QMessageBox *alert = root.alert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), QStringLiteral("Something went wrong"));
    EXPECT_EQ(alert->informativeText(), QStringLiteral("<b>failure</b>"));
    for (const QLabel *label : alert->findChildren<QLabel *>())
        EXPECT_NE(label->textFormat(), Qt::RichText);
    auto *close = alert->findChild<QAbstractButton *>(QStringLiteral("close"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    close->click();
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    EXPECT_EQ(store->noticeMessage(), std::nullopt);

    store->setAppLanguage(QStringLiteral("vi-VN"));
    store->setNoticeMessage(QStringLiteral("n"));
    ASSERT_TRUE(waitUntil([&] { return root.alert() != nullptr; }));
    EXPECT_EQ(root.alert()->text(), QStringLiteral("Thông tin phiên"));
    QTest::keyClick(root.alert(), Qt::Key_Escape);
    EXPECT_EQ(store->noticeMessage(), std::nullopt);
}

// The window as the application makes it, hearing the application's state from the toolkit.
// Made before any window of the run was shown, it starts with the application inactive; showing
// it activates the application. The offscreen platform never makes the application inactive
// again, so a later return to the foreground is announced as the toolkit announces one.
class AttachedRootViewTest : public RootViewTest
{
protected:
    void SetUp() override
    {
        RootViewTest::SetUp();
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            GTEST_SKIP() << "an earlier window of this run activated the application; the test "
                            "runs in a process of its own (as CTest runs it)";
    }

    // Shows the window; true once it has restored the session, the application is active and
    // the store has nothing left to do.
    static bool shownAndSettled(RootView &root, const LedgerStore &store)
    {
        root.resize(1160, 760);
        root.show();
        return waitUntil([&] {
            return !root.isRestoring()
                && QGuiApplication::applicationState() == Qt::ApplicationActive && !store.isBusy();
        });
    }

    static void returnToTheForeground()
    {
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
    }

    int snapshotReads() { return service()->requestCount("GET", QStringLiteral("v1/snapshot")); }
};

TEST_F(AttachedRootViewTest, ASavedSessionIsReadOnceAtStartAndAgainOnReturningToTheForeground)
{
    const auto first = demoStore(QStringLiteral("viewer"));
    const int reads = snapshotReads();
    auto store = newStore();
    QObject watcher;
    int started = 0;
    countOperations(*store, watcher, started);
    RootView root(*store, settings());
    ASSERT_TRUE(shownAndSettled(root, *store));
    EXPECT_EQ(root.content(), RootContent::workspace);
    EXPECT_EQ(started, 1) << "the restore alone";
    EXPECT_EQ(snapshotReads(), reads + 1);
    EXPECT_FALSE(root.refreshPending());

    returnToTheForeground();
    EXPECT_TRUE(store->isBusy()) << "the refresh runs";
    ASSERT_TRUE(waitUntil([&] { return !store->isBusy(); }));
    EXPECT_EQ(started, 2);
    EXPECT_EQ(snapshotReads(), reads + 2);
}

TEST_F(AttachedRootViewTest, TheFirstSignInOfARunLoadsTheSnapshotOnce)
{
    auto store = newStore();
    QObject watcher;
    int started = 0;
    countOperations(*store, watcher, started);
    RootView root(*store, settings());
    ASSERT_TRUE(shownAndSettled(root, *store));
    ASSERT_EQ(root.content(), RootContent::signIn);
    EXPECT_FALSE(root.refreshPending());
    const int restored = started;
    const int reads = snapshotReads();

    // The sign-in's answer carries the snapshot; nothing reads it again.
    ASSERT_FALSE(settle(store->startDemo(QStringLiteral("en-US"), QStringLiteral("viewer"))));
    EXPECT_FALSE(store->isBusy());
    EXPECT_EQ(started, restored + 1);
    EXPECT_EQ(snapshotReads(), reads);
    ASSERT_EQ(root.content(), RootContent::workspace);

    returnToTheForeground();
    EXPECT_TRUE(store->isBusy()) << "a real return to the foreground still refreshes";
    ASSERT_TRUE(waitUntil([&] { return !store->isBusy(); }));
    EXPECT_EQ(started, restored + 2);
    EXPECT_EQ(snapshotReads(), reads + 1);
}

// The toolkit's own words the product shows (a field's Undo/Copy/Paste menu, the file chooser's)
// speak the interface language from the start and follow a switch, before any chooser opened.
TEST_F(RootViewTest, TheToolkitsOwnWordsFollowTheInterfaceLanguage)
{
    auto store = newStore();
    store->setAppLanguage(QStringLiteral("id-ID"));
    RootView root(*store, settings());
    ASSERT_TRUE(shownAndRestored(root));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Salin"));
    store->setAppLanguage(QStringLiteral("vi-VN"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Sao chép"));
    store->setAppLanguage(QStringLiteral("en-US"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
}

} // namespace

namespace {

TEST_F(RootViewTest, SampleCompanyFromTheSignInPageOpensTheWorkspace)
{
    auto store = newStore();
    RootView root(*store, settings());
    ASSERT_TRUE(shownAndRestored(root, { 1160, 760 }));
    auto *page = qobject_cast<SignInView *>(root.signInPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->exampleButton());
    page->exampleButton()->click();
    auto *chooser = root.findChild<DemoIdentitySelection *>();
    ASSERT_TRUE(chooser);
    chooser->row(QStringLiteral("employee"))->click();
    ASSERT_TRUE(waitUntil([&] { return root.content() == RootContent::workspace; }));
    ASSERT_TRUE(root.workspace());
    EXPECT_EQ(root.workspace()->page(), WorkspacePage::summary);
    EXPECT_TRUE(store->isDemo());
    ASSERT_TRUE(waitUntil([&] { return !store->isBusy(); }));
}

} // namespace
