// The company page against the local service: a rename saved with the company's countries as
// they are, typing kept when the page is shown again, and the pages a manager loses with the
// manage right.
#include "SettingsPagesFixture.h"

#include "members/CompanyMembersView.h"
#include "settings/CompanyForm.h"
#include "settings/TransactionColorsView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using CompanyPageFlowTest = SettingsPagesTest;

TEST_F(CompanyPageFlowTest, ARenameIsSavedAndShowingThePageAgainKeepsTheTyping)
{
    auto store = demoStore();
    const LedgerSnapshot before = *store->snapshot();
    auto directory = directoryWith(*store, SettingsSheet::company);
    auto *page = qobject_cast<CompanyForm *>(directory->page());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->nameField()->text(), before.company.name);
    EXPECT_TRUE(page->saveButton()->isEnabled()) << "an unchanged name may be sent too";
    EXPECT_FALSE(directory->navigationLocked());

    page->nameField()->selectAll();
    QTest::keyClicks(page->nameField(), QStringLiteral("Sinar Jaya"));
    EXPECT_TRUE(directory->navigationLocked());
    // A narrow window hides the page's pane and shows it again.
    directory->resize(900, 760);
    page->hide();
    page->show();
    directory->resize(1200, 760);
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("Sinar Jaya"));

    // Hiding took the focus away; the member clicks back into the field.
    directory->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(directory.get()));
    page->nameField()->setFocus();
    QTest::keyClick(page->nameField(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([&] { return !directory->sheet(); }));
    const LedgerSnapshot held = serviceSnapshot(*store);
    EXPECT_EQ(held.company.name, QStringLiteral("Sinar Jaya"));
    EXPECT_EQ(held.company.countries, before.company.countries);
    EXPECT_EQ(store->snapshot()->company.name, QStringLiteral("Sinar Jaya"));
    EXPECT_FALSE(store->errorMessage());
}

TEST_F(CompanyPageFlowTest, ABlankNameCannotBeSaved)
{
    auto store = demoStore();
    auto directory = directoryWith(*store, SettingsSheet::company);
    auto *page = qobject_cast<CompanyForm *>(directory->page());
    ASSERT_TRUE(page);
    page->nameField()->selectAll();
    QTest::keyClicks(page->nameField(), QStringLiteral("   "));
    EXPECT_FALSE(page->saveButton()->isEnabled());
    QTest::keyClick(page->nameField(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(service().requestCount("PATCH", QStringLiteral("v1/settings")), 0);
}

// A name pasted with a control character or a separator says why under the field and is not
// sent, by the button or the keyboard; the line breaks around a name are no part of it.
TEST_F(CompanyPageFlowTest, ANameHoldingAControlCharacterSaysWhyAndIsNotSent)
{
    auto store = demoStore();
    auto directory = directoryWith(*store, SettingsSheet::company);
    auto *page = qobject_cast<CompanyForm *>(directory->page());
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->nameProblem()->isVisibleTo(page));
    for (const char16_t refused :
         { u'\n', u'\r', u'\t', u'\0', u'\x1b', u'\x7f', u'\x85', u'\u2028', u'\u2029' }) {
        page->nameField()->selectAll();
        page->nameField()->insert(QStringLiteral("Sinar") + QChar(refused)
                                  + QStringLiteral("Your verification code is 000000"));
        EXPECT_TRUE(page->nameProblem()->isVisibleTo(page)) << int(refused);
        EXPECT_EQ(page->nameProblem()->text(),
                  "The name must not contain line breaks, tabs, text direction controls, or other "
                  "control "
                  "characters.");
        EXPECT_FALSE(page->saveButton()->isEnabled()) << int(refused);
        QTest::keyClick(page->nameField(), Qt::Key_Return, Qt::ControlModifier);
        page->saveButton()->click();
    }
    EXPECT_EQ(service().requestCount("PATCH", QStringLiteral("v1/settings")), 0);

    page->nameField()->selectAll();
    page->nameField()->insert(QStringLiteral("\tSinar Jaya\r\n"));
    EXPECT_FALSE(page->nameProblem()->isVisibleTo(page));
    ASSERT_TRUE(page->saveButton()->isEnabled());
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !directory->sheet(); }));
    EXPECT_EQ(serviceSnapshot(*store).company.name, QStringLiteral("Sinar Jaya"));
}

TEST_F(CompanyPageFlowTest, LosingTheManageRightClosesCompanyMembersAndColours)
{
    approvedOwner(kMai, QStringLiteral("Mai Trading"));
    const QString ownerToken = StoreServiceTest::tokenOf(kMai);
    const QString managerID = joinedMember(
        ownerToken, kBudi,
        QJsonArray{ QStringLiteral("viewCompany"), QStringLiteral("manageCompany") });
    ASSERT_FALSE(managerID.isEmpty());
    auto manager = makeStore();
    ASSERT_FALSE(settle(manager->login(kBudi, kPassword)));
    ASSERT_TRUE(manager->canManage());
    auto setManaging = [&](bool managing) {
        QJsonArray permissions{ QStringLiteral("viewCompany") };
        if (managing)
            permissions.append(QStringLiteral("manageCompany"));
        const RawReply changed = call("PATCH", QStringLiteral("v1/members/") + managerID,
                                      QJsonObject{ { "permissions", permissions } }, ownerToken);
        ASSERT_EQ(changed.status, 200) << changed.body.toStdString();
        ASSERT_FALSE(settle(manager->refresh(false)));
    };

    WorkspaceSettingsView directory(*manager);
    directory.resize(1200, 760);
    directory.show();
    // The members row routes to the members page, embedded.
    directory.rowButton(QStringLiteral("members"))->click();
    auto *members = qobject_cast<CompanyMembersView *>(directory.page());
    ASSERT_TRUE(members);
    EXPECT_TRUE(members->isEmbedded());

    for (SettingsSheet sheet :
         { SettingsSheet::company, SettingsSheet::members, SettingsSheet::colors }) {
        const QString name = SettingsSheets::rawValue(sheet);
        directory.closePage();
        directory.choose(sheet);
        ASSERT_EQ(directory.sheet(), sheet) << name.toStdString();
        setManaging(false);
        EXPECT_EQ(directory.sheet(), std::nullopt) << name.toStdString();
        // A viewer of the company still sees the member list; the other two rows go.
        EXPECT_EQ(directory.rowButton(name) != nullptr, sheet == SettingsSheet::members)
            << name.toStdString();
        setManaging(true);
    }

    // The features page stays for a member who loses the right while it is open.
    directory.choose(SettingsSheet::features);
    setManaging(false);
    EXPECT_EQ(directory.sheet(), SettingsSheet::features);

    // A colour page of its own closes itself.
    setManaging(true);
    TransactionColorsView standalone(*manager, false);
    QSignalSpy closed(&standalone, &SettingsNavigationContainer::dismissRequested);
    setManaging(false);
    EXPECT_EQ(closed.count(), 1);
}

} // namespace
