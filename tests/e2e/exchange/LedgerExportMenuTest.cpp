// The ledger's filter menu while an export's file is on offer: a change of the signed-in member
// takes the file away while the menu is up, and its "Download" leaves the open menu at once
// rather than stay there doing nothing.
#include "LedgerExportPreviewFixture.h"

#include "foundation/L.h"
#include "foundation/LedgerV3Copy.h"
#include "ui/WindowInput.h"

#include <QPointer>

namespace {

using LedgerExportMenuTest = LedgerExportPreviewFlow;

// The entry of `menu` titled `title` that a member can choose; null when there is none.
QAction *choosable(QMenu *menu, const QString &title)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == title && action->isVisible() && action->isEnabled()
            && !menu->actionGeometry(action).isEmpty())
            return action;
    }
    return nullptr;
}

TEST_F(LedgerExportMenuTest, AChangeOfTheMemberTakesDownloadOutOfTheOpenMenu)
{
    recordExpense(QStringLiteral("Parcel"));
    auto root = openLedger();
    LedgerListView &list = *root->workspace()->ledgerList();
    QPointer<ReceiptPreviewDialog> preview = exportAndPreview(*root);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(list.exportFile());

    // The filter menu and its export submenu up, "Download" on offer.
    clickThroughWindow(list.header()->filterMenu());
    auto *filters = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(filters);
    QMenu *exportMenu = nullptr;
    for (QAction *entry : filters->actions()) {
        if (entry->menu() && entry->menu()->objectName() == QLatin1String("exportMenu"))
            exportMenu = entry->menu();
    }
    ASSERT_TRUE(exportMenu);
    clickMenuEntry(filters, exportMenu->menuAction());
    ASSERT_TRUE(waitUntilTrue([&] { return exportMenu->isVisible(); }));
    const QString download = L{ store->locale() }(QStringLiteral("download"));
    ASSERT_TRUE(choosable(exportMenu, download));

    LedgerSnapshot renamed = *store->snapshot();
    renamed.currentMember.name += QStringLiteral(" (finance)");
    LedgerStoreTestAccess::setSnapshot(*store, renamed);
    EXPECT_FALSE(list.exportFile());
    EXPECT_FALSE(choosable(exportMenu, download)) << "the entry of a file that went is offered";
    EXPECT_TRUE(choosable(
        exportMenu, LedgerV3Copy::text(QStringLiteral("exportVisibleRecords"), store->locale())));
    filters->close();
}

} // namespace
