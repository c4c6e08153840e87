#pragma once

#include "ExchangeFixture.h"

#include "foundation/L.h"
#include "receipts/ReceiptPreviewDialog.h"
#include "ui/PopupMenuWatch.h"
#include "ui/WindowInput.h"

// The ledger page after an export: a record to export, and the export run from the page's menu
// until its preview shows the written file.
class LedgerExportPreviewFlow : public ExchangeFlowTest
{
protected:
    // Records an expense with `note` on the fixture's account today.
    void recordExpense(const QString &note)
    {
        TransactionInput input;
        input.kind = QStringLiteral("expense");
        input.date = QDate::currentDate().toString(Qt::ISODate);
        input.note = note;
        input.sourceAccountID = account.id;
        input.currency = currency;
        input.amountMinor = 1250;
        input.idempotencyKey = freshKey();
        ASSERT_EQ(apiErrorOf(settle(store->postTransaction(input, true))), std::nullopt);
    }

    // Exports the month from the ledger's menu and waits for the preview to show its content.
    ReceiptPreviewDialog *exportAndPreview(RootView &root)
    {
        // The window refreshes the company when it opens; the export waits its turn.
        EXPECT_TRUE(waitUntilTrue([&] {
            return !store->isBusy()
                && !root.findChild<SettingsPageSheet *>(QStringLiteral("ledgerExportSheet"));
        }));
        LedgerExportView *view = exportFromLedger(root);
        if (!view || !view->evaluation().canExport()) {
            ADD_FAILURE() << "nothing to export";
            return nullptr;
        }
        EXPECT_EQ(settle(view->exportNow()), nullptr);
        LedgerListView &list = *root.workspace()->ledgerList();
        EXPECT_TRUE(waitUntilTrue([&] {
            return list.exportPreview()
                && list.exportPreview()->content() != ReceiptPreviewDialog::Content::loading;
        }));
        return list.exportPreview();
    }

    // Opens the ledger's filter menu with a click on its button and chooses the entry `title` in
    // its export submenu, each with a click in the menu that is up. False when the menu did not
    // open or offered no such entry.
    static bool clickExportEntry(LedgerListView &list, const QString &title)
    {
        bool over = false;
        bool chosen = false;
        QObject watch;
        // The button's menu may run a loop of its own: the entries are clicked from whichever
        // loop turns once it is up.
        whenAMenuPopsUp(&watch, [&](QMenu *filters) {
            over = true;
            QMenu *exportMenu = nullptr;
            for (QAction *entry : filters->actions()) {
                if (entry->menu() && entry->menu()->objectName() == QLatin1String("exportMenu")) {
                    exportMenu = entry->menu();
                    clickMenuEntry(filters, entry);
                }
            }
            if (!exportMenu || !QTest::qWaitFor([&] { return exportMenu->isVisible(); }, 5000)) {
                filters->close();
                return;
            }
            for (QAction *entry : exportMenu->actions()) {
                if (entry->text() == title) {
                    clickMenuEntry(exportMenu, entry);
                    chosen = true;
                    return;
                }
            }
            filters->close();
        });
        clickThroughWindow(list.header()->filterMenu());
        return QTest::qWaitFor([&] { return over; }, 5000) && chosen;
    }

    // The export submenu's share entry, "download".
    static bool clickDownload(LedgerListView &list, const QString &locale)
    {
        return clickExportEntry(list, L{ locale }(QStringLiteral("download")));
    }
};
