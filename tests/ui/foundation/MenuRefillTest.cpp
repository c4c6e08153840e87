// A menu filled afresh holds what its last filling made and nothing older, while what a page
// keeps and adds again stays the page's.
#include "foundation/MenuRefill.h"
#include "shared/LedgerMenuButton.h"

#include <QActionGroup>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

TEST(MenuRefillTest, AMenuFilledAgainHoldsOnlyItsLastFilling)
{
    QMenu menu;
    // A submenu and an action the page keeps, with the group that holds the action.
    QMenu kept;
    kept.setTitle(QStringLiteral("Kept"));
    QAction keptAction(QStringLiteral("Kept entry"));
    QActionGroup keptGroup(&menu);
    keptGroup.addAction(&keptAction);

    auto fill = [&] {
        clearMenu(&menu);
        LedgerMenuButton::addChoices(&menu, { QStringLiteral("A"), QStringLiteral("B") },
                                     { QStringLiteral("a"), QStringLiteral("b") },
                                     QStringLiteral("a"), [](const QString &) {});
        menu.addSeparator();
        menu.addMenu(QStringLiteral("Export"))->addAction(QStringLiteral("Download"));
        menu.addMenu(&kept);
        menu.addAction(&keptAction);
    };
    fill();
    const qsizetype children = menu.findChildren<QObject *>().size();
    QPointer<QMenu> firstSubmenu = menu.findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    for (int filling = 0; filling < 20; ++filling)
        fill();

    EXPECT_EQ(menu.findChildren<QObject *>().size(), children);
    EXPECT_EQ(menu.findChildren<QMenu *>().size(), 1);
    EXPECT_FALSE(firstSubmenu) << "the first filling's submenu is gone";
    // The group of the last choices and the page's own.
    EXPECT_EQ(menu.findChildren<QActionGroup *>().size(), 2);
    EXPECT_EQ(menu.actions().size(), 6);
    EXPECT_EQ(keptGroup.actions(), QList<QAction *>{ &keptAction });
    EXPECT_TRUE(menu.actions().contains(kept.menuAction()));
}

} // namespace
