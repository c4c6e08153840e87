#include "e2e/shell/ShellFixture.h"

#include "settings/WorkspaceSettingsView.h"
#include "shell/RootView.h"
#include "shell/WorkspaceView.h"
#include "signin/DemoIdentitySelection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

class SettingsDirectoryFlowTest : public ShellTest
{
protected:
    // A window over the store on its company page.
    std::unique_ptr<RootView> settingsWindow(LedgerStore &store)
    {
        auto root = std::make_unique<RootView>(store, settings());
        QObject::disconnect(qApp, nullptr, root.get(), nullptr);
        root->resize(1300, 800);
        root->show();
        EXPECT_TRUE(waitUntil([&] { return !root->isRestoring(); }));
        if (root->workspace())
            root->workspace()->choosePage(WorkspacePage::company);
        return root;
    }

    static WorkspaceSettingsView *directoryOf(RootView &root)
    {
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
    QObject::disconnect(qApp, nullptr, again.get(), nullptr);
    again->show();
    EXPECT_TRUE(waitUntil([&] { return !again->isRestoring(); }));
    EXPECT_EQ(again->content(), RootContent::signIn);
}

TEST_F(SettingsDirectoryFlowTest, RestartingTheTrialGivesANewSampleCompany)
{
    const auto store = demoStore(QStringLiteral("owner"));
    const QString before = store->snapshot()->company.id;
    auto root = settingsWindow(*store);
    WorkspaceSettingsView *directory = directoryOf(*root);
    ASSERT_TRUE(directory);
    ASSERT_TRUE(directory->sampleButton());

    // Cancelling the identity choice starts nothing.
    directory->sampleButton()->click();
    auto *selection = root->window()->findChild<DemoIdentitySelection *>();
    ASSERT_TRUE(selection);
    selection->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_FALSE(directory->creatingExample());
    EXPECT_EQ(store->snapshot()->company.id, before);
    EXPECT_TRUE(waitUntil([&] { return !root->window()->findChild<DemoIdentitySelection *>(); }));

    directory->sampleButton()->click();
    selection = root->window()->findChild<DemoIdentitySelection *>();
    ASSERT_TRUE(selection);
    ASSERT_TRUE(selection->row(QStringLiteral("owner")));
    selection->row(QStringLiteral("owner"))->click();
    EXPECT_TRUE(waitUntil([&] {
        return root->content() == RootContent::workspace && store->snapshot()
            && store->snapshot()->company.id != before;
    }));
    EXPECT_TRUE(store->isDemo());
    EXPECT_FALSE(store->errorMessage().has_value());
}

} // namespace
