/*
 * Opens settings pages through the directory view, and once through the whole workspace, and
 * checks which page is open, how the two panes share the width and when switching is refused. The
 * fixture's offline store feeds the views: showPreview replaces its snapshot, and the open view
 * has to react to the new company, member or rights. Pages are opened by a row click or by choose,
 * and a page that publishes a navigation lock holds the navigation around it until the lock is
 * lifted or the company changes.
 */
#include "foundation/InterfaceLanguageViews.h"
#include "foundation/LedgerSurfaces.h"
#include "settings/SettingsPages.h"
#include "settings/WorkspaceSettingsView.h"
#include "shared/SettingsNavigation.h"
#include "shell/WorkspaceView.h"
#include "support/SnapshotBuilders.h"
#include "ui/OfflineStore.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A signed-out owner's store showing a preview snapshot, and the directory over it.
class SettingsDirectoryViewTest : public ::testing::Test
{
protected:
    // The company id is the one thing that varies: a second snapshot with the same id is an update
    // of the open company, one with another id is a switch to a different company.
    static LedgerSnapshot ownerSnapshot(const QString &companyID)
    {
        LedgerSnapshot snapshot
            = SnapshotBuilders::snapshot(SnapshotBuilders::member("m1", "owner"));
        snapshot.company.id = companyID;
        return snapshot;
    }

    // Views are locals of each test body and work on this store by reference, so they are
    // destroyed before the fixture's member is.
    OfflineStore m_store{ ownerSnapshot(QStringLiteral("c1")) };
};

TEST_F(SettingsDirectoryViewTest, RowsOpenOnePageAndTheNarrowLayoutShowsOneAtATime)
{
    WorkspaceSettingsView view(*m_store);
    // 1000 is the narrowest width that counts as wide. The directory takes 500 and the page 499,
    // which leaves one pixel between the panes.
    view.resize(1000, 700);
    view.show();
    EXPECT_TRUE(view.geometry().wide);
    EXPECT_EQ(view.directoryPane()->width(), 500);
    EXPECT_EQ(view.pagePane()->width(), 499);

    view.rowButton(QStringLiteral("profile"))->click();
    ASSERT_EQ(view.sheet(), SettingsSheet::profile);
    ASSERT_TRUE(view.page());
    EXPECT_TRUE(view.page()->isEmbedded());
    EXPECT_EQ(view.page()->title(), QStringLiteral("Personal profile"));
    // The chosen row is the highlighted one after the directory's rebuild.
    view.rowButton(QStringLiteral("language"))->click();
    EXPECT_EQ(view.sheet(), SettingsSheet::language);
    // The search goes through all descendants, so a count of one shows that the profile page has
    // left the pane and is not lying hidden under the language page.
    EXPECT_EQ(view.pagePane()->findChildren<SettingsNavigationContainer *>().size(), 1);

    // One pixel less tips the layout to narrow: with a page open, the directory hides and the page
    // gets the full 999.
    view.resize(999, 700);
    EXPECT_FALSE(view.geometry().wide);
    EXPECT_FALSE(view.directoryPane()->isVisible());
    EXPECT_EQ(view.pagePane()->width(), 999);

    // The page's own close goes back to the directory.
    auto *close = view.page()->findChild<QPushButton *>(QStringLiteral("settingsDone"));
    ASSERT_TRUE(close);
    close->click();
    // Closing may finish in a later turn of the event loop, so the check keeps processing events
    // until the sheet is empty.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.sheet(); }));
    EXPECT_TRUE(view.directoryPane()->isVisible());
    EXPECT_EQ(view.directoryPane()->width(), 999);
    EXPECT_FALSE(view.pagePane()->isVisible());
}

TEST_F(SettingsDirectoryViewTest, ALockedPageHoldsTheDirectoryUntilItLifts)
{
    WorkspaceSettingsView view(*m_store);
    view.resize(1200, 700);
    view.show();
    view.choose(SettingsSheet::company);
    ASSERT_TRUE(view.page());
    // The lock is published by hand here, so the test needs no unsaved form to bring the page into
    // this state.
    view.page()->publishNavigationLock(true);
    EXPECT_TRUE(view.navigationLocked());
    EXPECT_FALSE(view.directoryPane()->isEnabled());
    EXPECT_FALSE(view.switchCompanyButton()->isEnabled());
    // Calling choose directly goes past the disabled buttons and shows that the view itself
    // refuses the switch.
    view.choose(SettingsSheet::storage);
    EXPECT_EQ(view.sheet(), SettingsSheet::company);

    view.page()->publishNavigationLock(false);
    EXPECT_TRUE(view.directoryPane()->isEnabled());
    view.choose(SettingsSheet::storage);
    EXPECT_EQ(view.sheet(), SettingsSheet::storage);

    // Another company closes the page, lock or not, and the lock goes with it.
    view.page()->publishNavigationLock(true);
    // The lock is still on when the company id changes from c1 to c2, so this close does not
    // depend on the page letting go first.
    m_store->showPreview(ownerSnapshot(QStringLiteral("c2")));
    EXPECT_EQ(view.sheet(), std::nullopt);
    EXPECT_FALSE(view.navigationLocked());
    EXPECT_TRUE(view.directoryPane()->isEnabled());
}

TEST_F(SettingsDirectoryViewTest, LosingTheManageRightClosesItsPagesOnly)
{
    WorkspaceSettingsView view(*m_store);
    view.resize(1200, 700);
    view.choose(SettingsSheet::colors);
    // The viewer keeps company id c1, so a page that closes does so because of the lost right and
    // not because the company changed.
    LedgerSnapshot viewer = ownerSnapshot(QStringLiteral("c1"));
    viewer.currentMember.role = QStringLiteral("partner");
    viewer.currentMember.permissions = QList<QString>{ QStringLiteral("viewCompany") };
    m_store->showPreview(viewer);
    EXPECT_EQ(view.sheet(), std::nullopt);

    // The owner comes back before the second half, since features has to be open at the moment the
    // right is lost again.
    m_store->showPreview(ownerSnapshot(QStringLiteral("c1")));
    view.choose(SettingsSheet::features);
    m_store->showPreview(viewer);
    EXPECT_EQ(view.sheet(), SettingsSheet::features);
}

TEST_F(SettingsDirectoryViewTest, TheLanguageSwitchesLiveAndNeverLocks)
{
    WorkspaceSettingsView view(*m_store);
    view.resize(1200, 700);
    view.show();
    view.choose(SettingsSheet::language);
    // The pointer is kept across the language switch below. Reading the new title through it
    // requires that the page is updated in place and not rebuilt.
    auto *page = qobject_cast<LanguageForm *>(view.page());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), QStringLiteral("Language"));
    InterfaceLanguageRow *indonesian = nullptr;
    for (InterfaceLanguageRow *row : page->options()->rows()) {
        if (row->code() == QStringLiteral("id-ID"))
            indonesian = row;
    }
    ASSERT_TRUE(indonesian);
    indonesian->click();
    EXPECT_EQ(m_store->locale(), QStringLiteral("id-ID"));
    EXPECT_EQ(page->title(), QStringLiteral("Bahasa"));
    // The row's detail names the chosen language while its button text is the word for the setting
    // itself, so both the plan and the drawn row must have followed the switch.
    EXPECT_EQ(view.plan().row(QStringLiteral("language"))->detail,
              QStringLiteral("Bahasa Indonesia"));
    EXPECT_EQ(view.rowButton(QStringLiteral("language"))->text(), QStringLiteral("Bahasa"));
    EXPECT_FALSE(view.navigationLocked());
    EXPECT_EQ(view.sheet(), SettingsSheet::language);
}

TEST_F(SettingsDirectoryViewTest, ALockedPageHoldsTheWorkspaceSidebarToo)
{
    WorkspaceView workspace(*m_store, *m_store->snapshot(), m_store.settings());
    workspace.usePreviewAccess();
    workspace.resize(1300, 800);
    workspace.show();
    workspace.choosePage(WorkspacePage::company);
    auto *settings = workspace.findChild<WorkspaceSettingsView *>();
    ASSERT_TRUE(settings);
    settings->choose(SettingsSheet::profile);
    settings->page()->publishNavigationLock(true);
    EXPECT_TRUE(workspace.settingsNavigationLocked());
    // The workspace refuses the move because the lock of the page nested in its settings view
    // reaches it; the same call goes through below once the lock is lifted.
    workspace.choosePage(WorkspacePage::ledger);
    EXPECT_EQ(workspace.page(), WorkspacePage::company);

    settings->page()->publishNavigationLock(false);
    EXPECT_FALSE(workspace.settingsNavigationLocked());
    workspace.choosePage(WorkspacePage::ledger);
    EXPECT_EQ(workspace.page(), WorkspacePage::ledger);
}

TEST_F(SettingsDirectoryViewTest, TheEmptyPaneIsLabelledSettingsBesideTheGearInEachLanguage)
{
    WorkspaceSettingsView view(*m_store);
    view.resize(1200, 700);
    view.show();
    ASSERT_FALSE(view.sheet());
    // The pane is looked up once, before any switch, so each language has to arrive in this same
    // widget.
    auto *pane = view.pagePane()->findChild<EmptyLedgerView *>(QStringLiteral("settingsEmptyPane"));
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->symbol(), QStringLiteral("gearshape"));

    struct Case
    {
        const char *locale;
        const char *label;
        const char *description;
    };
    const Case cases[] = {
        { "en-US", "Settings", "Choose a setting from the left to view or edit it here." },
        { "zh-CN", "设置", "选择左侧设置项目，在这里查看或修改。" },
        { "id-ID", "Pengaturan",
          "Pilih pengaturan di sebelah kiri untuk melihat atau mengeditnya di sini." },
        { "vi-VN", "Cài đặt", "Chọn một mục bên trái để xem hoặc chỉnh sửa tại đây." },
    };
    for (const Case &c : cases) {
        // The locale tags are plain ASCII, so Latin-1 is enough for them; the labels below hold
        // other scripts and need UTF-8.
        m_store->setAppLanguage(QString::fromLatin1(c.locale));
        EXPECT_TRUE(pane->isVisibleTo(&view)) << c.locale;
        QStringList shown;
        for (const QLabel *label : pane->findChildren<QLabel *>()) {
            // Hidden and empty labels are left out, so the comparison covers just the text a user
            // can read: the label and its description, with nothing extra.
            if (label->isVisibleTo(pane) && !label->text().isEmpty())
                shown.append(label->text());
        }
        EXPECT_EQ(shown,
                  (QStringList{ QString::fromUtf8(c.label), QString::fromUtf8(c.description) }))
            << c.locale;
    }
}

} // namespace
