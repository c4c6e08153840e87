// Every row of the settings directory leads to a page with something on it, for every identity
// of the sample company.
#include "e2e/shell/ShellFixture.h"

#include "capital/CapitalView.h"
#include "settings/WorkspaceSettingsView.h"
#include "shared/SettingsNavigation.h"

#include <QAbstractButton>
#include <QPushButton>

namespace {

using SettingsDirectoryRoutesTest = ShellTest;

// The page's own widgets, outside the frame's bar and the bare content holder.
int contentWidgets(const SettingsNavigationContainer &page)
{
    int count = 0;
    for (const QWidget *child : page.findChildren<QWidget *>()) {
        if (child == page.bar() || page.bar()->isAncestorOf(child) || child == page.content()
            || !child->isVisibleTo(&page))
            continue;
        ++count;
    }
    return count;
}

TEST_F(SettingsDirectoryRoutesTest, EveryRowOpensARealPageForEveryRole)
{
    for (const char *role : { "owner", "finance", "employee", "viewer" }) {
        SCOPED_TRACE(role);
        const auto store = demoStore(QString::fromLatin1(role));
        WorkspaceSettingsView view(*store);
        view.resize(1300, 800);
        view.show();
        QStringList keys;
        for (const SettingsDirectorySection &section : view.plan().sections) {
            for (const SettingsDirectoryRow &row : section.rows) {
                if (row.sheet)
                    keys.append(row.key);
            }
        }
        int opened = 0;
        for (const QString &key : keys) {
            SCOPED_TRACE(key.toStdString());
            // A page opened before may leave its reading running; rows wait while the store works.
            ASSERT_TRUE(waitUntil([&] { return !store->isBusy(); }));
            const SettingsDirectoryPlan plan = view.plan();
            const SettingsDirectoryRow *row = plan.row(key);
            ASSERT_TRUE(row);
            if (!row->enabled)
                continue;
            QAbstractButton *button = view.rowButton(key);
            ASSERT_TRUE(button);
            button->click();
            ASSERT_EQ(view.sheet(), row->sheet);
            ASSERT_TRUE(view.page());
            EXPECT_GT(contentWidgets(*view.page()), 0);
            view.closePage();
            ++opened;
        }
        EXPECT_GE(opened, 3);
    }
}

TEST_F(SettingsDirectoryRoutesTest, HistoryOpensTheCapitalPageInHistoryModeAndClosesBack)
{
    const auto store = demoStore(QStringLiteral("owner"));
    WorkspaceSettingsView view(*store);
    view.resize(1300, 800);
    view.show();
    QAbstractButton *row = view.rowButton(QStringLiteral("dividends"));
    ASSERT_TRUE(row);
    row->click();
    ASSERT_TRUE(view.page());
    EXPECT_EQ(view.page()->title(), QStringLiteral("History and outstanding balances"));
    EXPECT_FALSE(view.navigationLocked());

    auto *capital = view.page()->findChild<CapitalView *>();
    ASSERT_TRUE(capital);
    const CapitalPageState::Inputs &inputs = capital->state().inputs();
    EXPECT_TRUE(inputs.historyMode);
    EXPECT_EQ(inputs.initialTab, CapitalTab::overview);
    EXPECT_EQ(inputs.initialParticipantID, std::nullopt);
    EXPECT_EQ(inputs.initialCurrency, std::nullopt);

    // Close stands in the inline bar and goes straight back to the directory.
    auto *close = view.page()->findChild<QPushButton *>(QStringLiteral("settingsClose"));
    ASSERT_TRUE(close);
    EXPECT_TRUE(view.page()->bar()->isAncestorOf(close));
    close->click();
    EXPECT_TRUE(waitUntil([&] { return !view.sheet(); }));
}

} // namespace
