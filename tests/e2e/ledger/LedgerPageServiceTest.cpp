// The ledger page and the record detail over the local service: filters change the rows, a row
// opens the detail, a reversal and a receipt link whose answers were lost are not repeated, and
// a member who sees part of the company sees only that part.
#include "e2e/RestoredWindow.h"
#include "e2e/shell/ShellFixture.h"

#include "entry/EntryEditors.h"
#include "entry/EntryReversalSheet.h"
#include "foundation/ButtonMenu.h"
#include "ledger/LedgerBrowseHeader.h"
#include "ledger/LedgerDesktopTable.h"
#include "ledger/LedgerFilterControls.h"
#include "ledger/LedgerListView.h"
#include "ledger/TransactionDetailView.h"
#include "model/JsonCodec.h"
#include "receipts/ReceiptPicker.h"
#include "rules/LedgerEntryAccess.h"
#include "service/APIError.h"
#include "shared/LedgerPeriodControls.h"
#include "shell/LedgerScreen.h"
#include "shell/RootView.h"
#include "shell/WorkspaceView.h"
#include "support/RawHttp.h"
#include "support/StoreTesting.h"
#include "ui/RealChooser.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

// The helpers build on each other: a store for a named profile, an expense posted to it, a window
// over the store, and the detail opened in that window. Expenses are posted before the window is
// made, so the list holds them from the start. The window works on the store by reference, so the
// store has to live longer.
class LedgerPageServiceTest : public ShellTest
{
protected:
    std::unique_ptr<RootView> ledgerWindow(LedgerStore &store)
    {
        auto root = restoredWindow(store, settings(), { 1400, 800 });
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(root->workspace());
        // The page is chosen before its list is asked for, as the callers use the list straight
        // away.
        root->workspace()->choosePage(WorkspacePage::ledger);
        EXPECT_TRUE(root->workspace()->ledgerList());
        return root;
    }

    // The rows are pointers to records. Copied ids keep their order and can be compared after the
    // list has changed.
    static QStringList rowIDs(const LedgerListView &list)
    {
        QStringList ids;
        for (const LedgerTransaction *t : list.data().rows)
            ids.append(t->id);
        return ids;
    }

    // A record of the sample company in the current month that the member may reverse.
    static LedgerTransaction postExpense(LedgerStore &store, qint64 amount, const QString &note)
    {
        // Used only to fill in the input. After the posting the snapshot is read from the store
        // again, since the new record is not in the earlier one.
        const LedgerSnapshot &snapshot = *store.snapshot();
        TransactionInput input;
        input.kind = QStringLiteral("expense");
        input.date = QDate::currentDate().toString(Qt::ISODate);
        input.note = note;
        // The entry rules choose the accounts, so the expense goes to one that this member may use
        // for this kind.
        const QList<Account> usable = LedgerEntryAccess::accounts(snapshot, input.kind);
        // first() must not be called on an empty list, so a profile without a usable account fails
        // here with a clear message.
        if (usable.isEmpty()) {
            ADD_FAILURE() << "no account takes an expense";
            return {};
        }
        input.sourceAccountID = usable.first().id;
        input.currency = usable.first().currencies.first();
        // The first expense category that is not archived; when there is none, the field keeps its
        // default.
        for (const Category &category : snapshot.categories) {
            if (category.kind == QLatin1String("expense") && !category.archived) {
                input.categoryID = category.id;
                break;
            }
        }
        input.amountMinor = amount;
        // Each call gets its own key, so two expenses with the same amount and note would still be
        // two commands.
        input.idempotencyKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (const std::exception_ptr failure = settle(store.postTransaction(input, true))) {
            try {
                // An exception_ptr does not show what it holds. Throwing it again lets the
                // service's error be reported with its code and message.
                std::rethrow_exception(failure);
            } catch (const APIError &error) {
                ADD_FAILURE() << error.code().toStdString() << ": "
                              << error.message().toStdString();
            } catch (...) {
                ADD_FAILURE() << "posting failed";
            }
        }
        // The record is found by its note and the first match wins, so callers must pass a note
        // that no other record in the snapshot has.
        for (const LedgerTransaction &t : store.snapshot()->transactions) {
            if (t.note == note)
                return t;
        }
        ADD_FAILURE() << "the posted expense is missing";
        return {};
    }

    // Selects the record through the workspace, without a click in the table. The panel is asked
    // for only after that, as it belongs to the selection. The result is null when there is no
    // panel or it shows something else, so the tests assert it first.
    static TransactionDetailView *openDetail(RootView &root, const QString &id)
    {
        root.workspace()->setSelectedTransaction(id);
        TransactionPanel *panel = root.workspace()->ledgerScreen()->panel();
        return panel ? qobject_cast<TransactionDetailView *>(panel->detail()) : nullptr;
    }

    // A finance member's new expense, open in the detail of the ledger window.
    struct OpenExpense
    {
        std::unique_ptr<LedgerStore> store;
        LedgerTransaction record;
        std::unique_ptr<RootView> root; // declared after the store, so it is destroyed first
        TransactionDetailView *detail = nullptr;
    };
    OpenExpense openNewExpense(qint64 amount, const QString &note)
    {
        // Returning the struct moves only the owning pointers. The store and the window stay where
        // they are in memory, so the window's reference to the store and the pointer to the detail
        // remain valid.
        OpenExpense open;
        open.store = demoStore(QStringLiteral("finance"));
        open.record = postExpense(*open.store, amount, note);
        open.root = ledgerWindow(*open.store);
        open.detail = openDetail(*open.root, open.record.id);
        return open;
    }
};

TEST_F(LedgerPageServiceTest, PeriodScopeAndDetailFiltersChangeTheRows)
{
    auto store = demoStore(QStringLiteral("finance"));
    const LedgerTransaction rent = postExpense(*store, 4321, QStringLiteral("Printer toner ZX-41"));
    auto root = ledgerWindow(*store);
    LedgerListView &list = *root->workspace()->ledgerList();
    ASSERT_TRUE(rowIDs(list).contains(rent.id));
    // The count without any filter, against which each clearing below is measured.
    const qsizetype monthRows = list.data().rows.size();

    // The search field filters at once and lights the clear button.
    LedgerBrowseHeader &header = *list.header();
    QTest::keyClicks(header.searchField(), QStringLiteral("toner zx"));
    // The typed text is lower case and only a part of the note "Printer toner ZX-41", so the
    // search must ignore case and match inside the note.
    EXPECT_EQ(rowIDs(list), QStringList{ rent.id });
    EXPECT_TRUE(header.clearFiltersButton()->isVisible());
    // The filter is also kept in the workspace's navigation state, not just in the field.
    EXPECT_EQ(root->workspace()->navigation().ledgerBrowsing.search, "toner zx");
    header.clearSearchButton()->click();
    EXPECT_EQ(list.data().rows.size(), monthRows);

    // The scope: a currency nobody records in empties the list, back to all fills it.
    header.rebuildMenus();
    QMenu *currencies = ButtonMenu::menuOf(header.currencyMenu());
    // Entry 0 stands for all currencies, so the first real one is entry 1. value() gives null
    // instead of failing when the menu is shorter.
    QAction *firstCurrency = currencies->actions().value(1);
    ASSERT_TRUE(firstCurrency);
    firstCurrency->trigger();
    EXPECT_EQ(list.browsing().currency, firstCurrency->data().toString());
    EXPECT_TRUE(header.currencyMenu()->isActive());
    for (const LedgerTransaction *t : list.data().rows) {
        // One leg in the currency is enough: a record with legs in two currencies belongs under
        // both.
        const bool inCurrency
            = std::any_of(t->legs.cbegin(), t->legs.cend(), [&](const LedgerLeg &l) {
                  return l.currency == list.browsing().currency;
              });
        EXPECT_TRUE(inCurrency) << t->id.toStdString();
    }
    header.rebuildMenus();
    // The entries are read from the menu again after the rebuild; the action kept from before may
    // no longer be one of them.
    currencies->actions().value(0)->trigger();

    // A detail filter: the kind.
    header.rebuildMenus();
    for (QAction *action : ButtonMenu::menuOf(header.filterMenu())->actions()) {
        // Entries are told apart by their data, so the language of the menu does not matter.
        if (action->data().toString() == QLatin1String("expense"))
            action->trigger();
    }
    for (const LedgerTransaction *t : list.data().rows)
        EXPECT_EQ(t->kind, "expense");
    EXPECT_TRUE(header.filterMenu()->isActive());

    // The direction: income shows no expense.
    list.directionPicker()->segment(LedgerFlowDirection::inflow)->click();
    // The expense filter is still on, so together with the income direction nothing can be left.
    EXPECT_TRUE(list.data().rows.isEmpty());
    list.emptyClearButton()->click();
    // One click must drop both the kind and the direction; with either still on, the count could
    // stay short of the month's.
    EXPECT_EQ(list.data().rows.size(), monthRows);

    // The period: a month back shows another span, and the range follows.
    header.navigator()->previousButton()->click();
    const LedgerBrowseState &browsing = root->workspace()->navigation().ledgerBrowsing;
    ASSERT_TRUE(browsing.dateRange);
    EXPECT_TRUE(browsing.selectedPeriod);
    // The expense bears today's date, so it lies outside the month before and comes back with the
    // next step.
    EXPECT_FALSE(rowIDs(list).contains(rent.id));
    header.navigator()->nextButton()->click();
    EXPECT_TRUE(rowIDs(list).contains(rent.id));
}

TEST_F(LedgerPageServiceTest, ARowOpensTheDetailAndAReversalWhoseAnswerWasLostRecordsOnce)
{
    auto store = demoStore(QStringLiteral("finance"));
    const LedgerTransaction rent = postExpense(*store, 777, QStringLiteral("Wrong supplier"));
    auto root = ledgerWindow(*store);
    LedgerListView &list = *root->workspace()->ledgerList();
    LedgerDesktopTable &table = *list.table();
    const int row = table.ledgerModel()->rowOfTransaction(rent.id);
    // A negative row means that the record is not listed, and there would be nothing to click.
    ASSERT_GE(row, 0);
    // A row scrolled out of sight has no place in the viewport that a click could reach, so it is
    // brought into view before its rectangle is asked for.
    table.scrollTo(table.model()->index(row, 1));
    // The click goes to the viewport, the widget in which an item view receives its mouse events.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                      table.visualRect(table.model()->index(row, 1)).center());
    EXPECT_EQ(root->workspace()->navigation().selectedTransaction, rent.id);
    TransactionPanel *panel = root->workspace()->ledgerScreen()->panel();
    ASSERT_TRUE(panel);
    auto *detail = qobject_cast<TransactionDetailView *>(panel->detail());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(detail->canReverse());
    EXPECT_TRUE(detail->correctionButton()->isVisible());

    // The correction opens the reversal sheet over the pane; the reason goes as typed.
    QTest::mouseClick(detail->correctionButton(), Qt::LeftButton);
    EXPECT_TRUE(detail->isReversing());
    // A QPointer turns null when the sheet is deleted, which is how its closing is seen further
    // down.
    QPointer<EntryReversalSheet> sheet = detail->reversalSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
    // The spaces around the reason are deliberate: the sheet must still hold them after the
    // failure, so that the second attempt sends the same text.
    sheet->reasonField()->setPlainText(QStringLiteral(" Wrong supplier "));
    // Armed before the confirmation is clicked. The path contains the record's id, so no other
    // request uses up the fault.
    service()->armFault("POST", QStringLiteral("v1/transactions/%1/reverse").arg(rent.id),
                        QStringLiteral("drop"));
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    // Both conditions are needed: the message shows that the attempt failed, and the idle store
    // that a new one can start.
    ASSERT_TRUE(waitUntil([&] { return store->errorMessage().has_value() && !store->isBusy(); }));
    EXPECT_TRUE(detail->isReversing()) << "the sheet stays open after a lost answer";
    ASSERT_TRUE(sheet && sheet->isVisible());
    EXPECT_EQ(sheet->reason(), " Wrong supplier ");

    // Confirmed again with the same reason: the identical command, so one reversal.
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !detail->isReversing(); }));
    EXPECT_TRUE(waitUntil([&] { return !sheet; })) << "the sheet closes after the reversal";
    int reversals = 0;
    for (const LedgerTransaction &t : store->snapshot()->transactions)
        reversals += t.reversalOf == rent.id ? 1 : 0;
    // The dropped request was already carried out, so a repeat treated as a new command would make
    // this 2.
    EXPECT_EQ(reversals, 1);
    EXPECT_FALSE(detail->canReverse());

    // Only white space: a message and nothing sent.
    store->setErrorMessage(std::nullopt);
    detail->reverse(QStringLiteral("   "));
    EXPECT_TRUE(store->errorMessage().has_value());
    // Read right after the call, with no events handled in between: a request that had been
    // started would show as a busy store.
    EXPECT_FALSE(store->isBusy());
}

TEST_F(LedgerPageServiceTest, AReceiptPickedInThePaneIsLinkedToTheRecord)
{
    // The names take the fields in the order they are declared. The struct behind them is
    // destroyed as a whole, so the window still goes before the store.
    auto [store, fuel, root, detail] = openNewExpense(2100, QStringLiteral("Fuel for the van"));
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->canAttach());
    ReceiptPicker *picker = detail->receiptPicker();
    ASSERT_TRUE(picker);
    detail->setReceiptsExpanded(true);
    EXPECT_TRUE(picker->isVisible());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fuel.pdf"));
    {
        // The inner block ends the life of this file object, which writes out and closes the file
        // before the picker reads it.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("%PDF-1.7\n1 0 obj\n<<>>\nendobj\n%%EOF\n");
    }
    picker->importFiles({ path });
    // The upload counts as running as soon as importFiles returns, so the wait below cannot end
    // before it has begun.
    ASSERT_TRUE(picker->uploading());
    EXPECT_FALSE(detail->receiptsSection()->isEnabled()) << "the group waits for the upload";
    // The batch's end links what it uploaded.
    ASSERT_TRUE(waitUntil([&] { return !picker->uploading() && !detail->isLinking(); }));
    EXPECT_FALSE(detail->linkError().has_value());
    EXPECT_TRUE(detail->pendingReceipts().isEmpty());
    EXPECT_EQ(detail->linkedCount(), 1);
    ASSERT_EQ(detail->attachments().size(), 1);
    EXPECT_EQ(detail->attachments().first().name, "fuel.pdf");
    // The receipt has moved from the picker's own list to the record, yet it still takes up a
    // place in the count.
    EXPECT_TRUE(picker->attachmentIDs().isEmpty());
    EXPECT_EQ(picker->receiptCount(), 1) << "the linked receipt counts against the limit";

    // Opening it shows the in-app preview, named after the file; closing the pane's preview
    // closes the window.
    detail->openReceipt(detail->attachments().first().id);
    // The id is set while the receipt is being fetched; the dialog is ready once the id is cleared
    // and the dialog exists.
    ASSERT_TRUE(waitUntil([&] { return !detail->previewingID() && detail->previewDialog(); }));
    QPointer<QDialog> preview = detail->previewDialog();
    EXPECT_EQ(preview->windowTitle(), "fuel.pdf");
    EXPECT_TRUE(detail->previewFile().has_value());
    detail->closePreview();
    EXPECT_TRUE(waitUntil([&] { return !preview; }));
    // The file is kept only for the preview, so closing the preview gives it up.
    EXPECT_FALSE(detail->previewFile().has_value());
}

// A receipt opened from the pane is saved as a copy over a file that is there, through the
// system's chooser and its question; and under every name a member may type, with the receipt's
// extension.
TEST_F(LedgerPageServiceTest, AnOpenedReceiptIsSavedOverAFileThereOnceTheMemberSaysSo)
{
    auto [store, fuel, root, detail] = openNewExpense(2100, QStringLiteral("Fuel for the van"));
    ASSERT_TRUE(detail);
    detail->setReceiptsExpanded(true);
    QTemporaryDir folder;
    // The same bytes are uploaded and later compared with each saved copy.
    const QByteArray pdf("%PDF-1.7\n1 0 obj\n<<>>\nendobj\n%%EOF\n");
    const QString upload = folder.filePath(QStringLiteral("fuel.pdf"));
    ASSERT_TRUE(placeFile(upload, pdf));
    detail->receiptPicker()->importFiles({ upload });
    // The number of attachments is part of the wait, because the next step takes the first one.
    ASSERT_TRUE(waitUntil([&] {
        return !detail->receiptPicker()->uploading() && !detail->isLinking()
            && detail->attachments().size() == 1;
    }));
    detail->openReceipt(detail->attachments().first().id);
    ASSERT_TRUE(waitUntil([&] { return !detail->previewingID() && detail->previewDialog(); }));
    ASSERT_TRUE(detail->downloadedReceipt());
    QPointer<QDialog> preview = detail->previewDialog();
    // The preview is closed first: the copy is saved from the pane, where its button must remain
    // after the preview has gone.
    detail->closePreview();
    ASSERT_TRUE(waitUntil([&] { return !preview; }));

    const QString target = folder.filePath(QStringLiteral("copy.pdf"));
    // Other content than the receipt's, so it is plain whether the file was left alone or
    // replaced.
    ASSERT_TRUE(placeFile(target, "kept"));
    // The group's rows are made afresh on each redraw; the old ones wait hidden to be deleted.
    QPushButton *save = nullptr;
    // Hidden buttons are passed over, and a click on one of those would reach a row that is no
    // longer shown.
    for (auto *each : detail->findChildren<QPushButton *>(QStringLiteral("saveReceiptCopy")))
        save = each->isVisible() ? each : save;
    ASSERT_TRUE(save);
    QTest::mouseClick(save, Qt::LeftButton);
    // "Cancel" keeps the file and goes back to the chooser; "Replace" writes the receipt.
    ASSERT_TRUE(saveOverExisting(QStringLiteral("receiptCopyChooser"), target, false,
                                 Typed::withoutExtension));
    EXPECT_EQ(fileContents(target), QByteArray("kept"));
    // No second click on the button: after "Cancel" the same chooser is still open and takes the
    // name again.
    ASSERT_TRUE(saveOverExisting(QStringLiteral("receiptCopyChooser"), target, true));
    EXPECT_EQ(fileContents(target), pdf);
    EXPECT_FALSE(store->errorMessage().has_value());

    // Opens the chooser for one more save and then lets the given answer deal with it. The button
    // is looked up each time, since a redraw may have replaced the one used before.
    const auto saveCopy = [&](const std::function<void()> &answer) {
        QPushButton *button = nullptr;
        for (auto *each : detail->findChildren<QPushButton *>(QStringLiteral("saveReceiptCopy")))
            button = each->isVisible() ? each : button;
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        answer();
    };
    saveUnderEveryTypedName(QStringLiteral("receiptCopyChooser"), QStringLiteral("pdf"), pdf,
                            saveCopy);
    // Checked before the last step, which is a save that is meant to fail.
    EXPECT_FALSE(store->errorMessage().has_value());
    saveThatCannotBeWritten(QStringLiteral("receiptCopyChooser"), QStringLiteral("pdf"), saveCopy);
}

// The export submenu of the filter menu, as it is after the menu was opened; null while the
// menu does not offer it.
QMenu *ledgerExportMenu(const LedgerListView &list)
{
    QMenu *filters = ButtonMenu::menuOf(list.header()->filterMenu());
    // Stands in for opening the menu: the entries are brought up to date on this signal, and no
    // popup has to appear.
    emit filters->aboutToShow();
    for (QAction *action : filters->actions()) {
        // The submenu is recognised by its object name, whatever its title says. An entry that
        // exists but is hidden counts as not offered.
        if (action->menu() && action->menu()->objectName() == QLatin1String("exportMenu"))
            return action->isVisible() ? action->menu() : nullptr;
    }
    return nullptr;
}

TEST_F(LedgerPageServiceTest, TheExportEntriesWaitForSomethingToTakeTheRequest)
{
    auto store = demoStore(QStringLiteral("owner"));
    // The member does have the right, so the missing entry below can only be due to nobody
    // listening.
    ASSERT_TRUE(store->canExport());
    auto root = ledgerWindow(*store);
    LedgerListView &list = *root->workspace()->ledgerList();
    EXPECT_FALSE(ledgerExportMenu(list)) << "an entry that opens nothing is not offered";

    int asked = 0;
    // Connecting a receiver is what makes the page offer the entry. With the list as context, the
    // connection ends together with the list.
    QObject::connect(&list, &LedgerListView::exportRequested, &list, [&] { ++asked; });
    // The page may take up the new receiver only once pending events have run, so they are handled
    // before the menu is read again.
    QApplication::processEvents();
    QMenu *menu = ledgerExportMenu(list);
    ASSERT_TRUE(menu);
    ASSERT_FALSE(menu->actions().isEmpty());
    menu->actions().first()->trigger();
    EXPECT_EQ(asked, 1);
}

TEST_F(LedgerPageServiceTest, ADroppedReceiptLinkRetriedSendsNothingMore)
{
    auto [store, rent, root, detail] = openNewExpense(1500, QStringLiteral("Courier to Bandung"));
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->canAttach());

    // Uploaded through the store and not through the picker, so nothing links the receipt by
    // itself and it can be left pending.
    const TaskOutcome<Attachment> uploaded = waitForOutcome(
        store->uploadAttachment(QStringLiteral("receipt.pdf"), QStringLiteral("application/pdf"),
                                QByteArray("%PDF-1.7\n%%EOF\n")));
    ASSERT_TRUE(uploaded.value);
    detail->appendUploadedReceipts({ uploaded.value->id });
    EXPECT_TRUE(detail->receiptsExpanded());
    EXPECT_FALSE(detail->correctionButton()->isEnabled()) << "pending receipts come first";
    // The workspace keeps pending receipts under the id of their record, apart from the detail
    // that shows them.
    EXPECT_EQ(root->workspace()->pendingReceipts(rent.id), QStringList{ uploaded.value->id });

    const QString linkPath = QStringLiteral("v1/transactions/%1/attachments").arg(rent.id);
    // The service makes the link and only the answer is lost, so the record already lists the
    // receipt when the retry begins.
    service()->armFault("POST", linkPath, QStringLiteral("drop"));
    detail->linkPending();
    ASSERT_TRUE(waitUntil([&] { return !detail->isLinking(); }));
    EXPECT_TRUE(detail->linkError().has_value());
    // Without an answer the page cannot know that the link was made, so the receipt stays pending
    // for another attempt.
    EXPECT_EQ(detail->pendingReceipts(), QStringList{ uploaded.value->id });

    // The retry reads the record first, finds the receipt listed and sends no link at all.
    service()->armFault("POST", linkPath, QStringLiteral("error500"));
    detail->linkPending();
    ASSERT_TRUE(waitUntil([&] { return !detail->isLinking(); }));
    EXPECT_FALSE(detail->linkError().has_value());
    EXPECT_TRUE(detail->pendingReceipts().isEmpty());
    EXPECT_EQ(detail->linkedCount(), 1);
    EXPECT_TRUE(root->workspace()->pendingReceipts(rent.id).isEmpty());
    // The armed failure still waits for a link request (it fires before any sign-in check).
    const RawReply probe
        = rawRequest(service()->baseUrl(), "POST", linkPath, QByteArrayLiteral("{}"));
    // The fault answers one request. Had the retry sent a link, it would be used up and this probe
    // would get another status.
    EXPECT_EQ(probe.status, 500);
}

TEST_F(LedgerPageServiceTest, AMemberWhoSeesPartOfTheCompanySeesOnlyThatPart)
{
    for (const char *profile : { "finance", "employee" }) {
        auto store = demoStore(QString::fromLatin1(profile));
        auto root = ledgerWindow(*store);
        LedgerListView &list = *root->workspace()->ledgerList();
        // What may be shown is worked out from the store's snapshot, apart from the page, so the
        // two are compared and not one with itself.
        const LedgerSnapshot visible = overviewVisibleSnapshot(*store->snapshot());
        QSet<QString> visibleAccounts;
        for (const Account &account : visible.accounts)
            visibleAccounts.insert(account.id);
        QSet<QString> visibleIDs;
        for (const LedgerTransaction &t : visible.transactions)
            visibleIDs.insert(t.id);
        for (const LedgerTransaction *t : list.data().rows) {
            // Checked in one direction only: the list is limited to its period, so it may show
            // fewer records than are visible but none beyond them.
            EXPECT_TRUE(visibleIDs.contains(t->id)) << profile;
            for (const LedgerLeg &leg : t->legs)
                EXPECT_TRUE(visibleAccounts.contains(leg.accountID)) << profile;
        }
        QSet<QString> offered;
        for (const auto &account : list.header()->state().accounts)
            offered.insert(account.first);
        // Equal sets: the account menu may neither name a hidden account nor leave out a visible
        // one.
        EXPECT_EQ(offered, visibleAccounts) << profile;
    }
}

} // namespace
