// Receipts picked on the entry sheet: they go out with the entry and end up on its record, and
// while one is still uploading the sheet neither saves nor closes, whichever way it is asked.
#include "EntrySheetFixture.h"

#include "entry/EntryCategoryGrid.h"
#include "entry/EntryCompanyDirectoryView.h"
#include "entry/EntryEditors.h"
#include "entry/EntryMoneyPanels.h"
#include "receipts/ReceiptPicker.h"
#include "shared/SignInPrimaryButton.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Takes a small PDF from a temporary folder through the picker, the upload and the model's
// attachment list to the saved transaction. One test holds the upload open and tries to save,
// cancel and close the accessory meanwhile; the other uploads two files and removes one before
// saving. In both, the note passed to fillFirstCategory is what withNote looks for afterwards, so
// no other transaction in the store may carry it.
const QByteArray kSheetReceiptPdf("%PDF-1.7\n1 0 obj\n<<>>\nendobj\n%%EOF\n");

// Writes the sample receipt as `name` into `folder`; its path.
QString sampleReceipt(const QTemporaryDir &folder, const char *name)
{
    const QString path = folder.filePath(QString::fromUtf8(name));
    QFile out(path);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function returning QString.
    EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << name;
    out.write(kSheetReceiptPdf);
    return path;
}

TEST_F(EntrySheetFlowTest, AReceiptPickedOnTheSheetIsSavedOnTheRecord)
{
    // Declared before the store and the form's window, so it is destroyed after them and the file
    // stays on disk as long as they live.
    QTemporaryDir folder;
    const QString path = sampleReceipt(folder, "taxi fare.pdf");
    const auto store = demoStore(QStringLiteral("finance"));
    const auto root = window(*store);
    QPointer<TransactionForm> form = openNewEntry(*root);
    ASSERT_TRUE(form);
    fillFirstCategory(*form, "18", "Taxi with receipt");
    EXPECT_EQ(form->supplementary()->receiptsButton()->text(), "Add receipt");

    // The receipts button opens the picker in the accessory.
    QTest::mouseClick(form->supplementary()->receiptsButton(), Qt::LeftButton);
    ReceiptPicker *picker = form->receiptPicker();
    ASSERT_TRUE(picker->isVisible());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    // The service keeps its answer back long enough to try every way out while the upload runs.
    service().armFault("POST", "v1/attachments", "delay", 4000);
    picker->importFiles({ path });
    // Checked without waiting, so importFiles has to mark the upload as running before it returns.
    ASSERT_TRUE(picker->uploading());
    EXPECT_TRUE(form->model().receiptBusy());
    EntryFooter *footer = form->footer();
    EXPECT_FALSE(footer->saveButton()->isEnabled());
    EXPECT_FALSE(footer->cancelButton()->isEnabled());
    EXPECT_FALSE(form->accessoryEditor()->doneButton()->isEnabled());
    QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(form, Qt::Key_Escape);
    // The disabled buttons do not cover these direct calls: the model itself has to refuse them
    // while a receipt is busy.
    form->model().submit();
    form->model().cancel();
    form->model().closeAccessory();
    // Guards the checks around it: had the upload already finished, a sheet that stayed open would
    // prove nothing about the lock.
    EXPECT_TRUE(picker->uploading()) << "the upload ended before the checks were done";
    EXPECT_FALSE(form->model().submitting());
    EXPECT_FALSE(form->discardConfirmation());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->model().accessory());
    EXPECT_EQ(service().requestCount("POST", "v1/transactions"), 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->uploading(); }, 60'000));
    EXPECT_FALSE(form->model().receiptBusy());
    EXPECT_EQ(picker->importMessage(), std::nullopt);
    // Copied before saving, because the form may be gone once the save succeeds.
    const QList<QString> ids = form->model().attachments();
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(form->supplementary()->receiptsButton()->text(), QString::fromUtf8("Receipts · 1"));
    EXPECT_TRUE(footer->saveButton()->isEnabled());

    saveAndWait(*form);
    EXPECT_TRUE(!form || !form->isVisible());
    const QList<LedgerTransaction> saved = withNote(*store, "Taxi with receipt");
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().attachmentIDs, ids);
    // Without this flag the loop would pass silently when no attachment in the snapshot has the
    // uploaded id.
    bool listed = false;
    for (const Attachment &attachment : store->snapshot()->attachments) {
        if (attachment.id == ids.first()) {
            listed = true;
            EXPECT_EQ(attachment.transactionID, saved.first().id);
            EXPECT_EQ(attachment.name, "taxi fare.pdf");
        }
    }
    EXPECT_TRUE(listed);
}

TEST_F(EntrySheetFlowTest, AReceiptTakenOffTheListIsNotSentWithTheEntry)
{
    QTemporaryDir folder;
    QList<QString> paths;
    for (const char *name : { "kept.pdf", "dropped.pdf" })
        paths.append(sampleReceipt(folder, name));
    const auto store = demoStore(QStringLiteral("finance"));
    const auto root = window(*store);
    QPointer<TransactionForm> form = openNewEntry(*root);
    ASSERT_TRUE(form);
    fillFirstCategory(*form, "6", "One of two receipts");
    QTest::mouseClick(form->supplementary()->receiptsButton(), Qt::LeftButton);
    ReceiptPicker *picker = form->receiptPicker();
    picker->importFiles(paths);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->uploading(); }, 60'000));
    // A copy from before the removal, which still names both ids when the model's list shrinks
    // from two to one.
    const QList<QString> both = form->model().attachments();
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(form->supplementary()->receiptsButton()->text(), QString::fromUtf8("Receipts · 2"));

    picker->remove(both.last());
    // The model follows the removal at once, before Done is pressed.
    EXPECT_EQ(form->model().attachments(), QList<QString>{ both.first() });
    // Done closes the picker; the list stays with the draft.
    QTest::mouseClick(form->accessoryEditor()->doneButton(), Qt::LeftButton);
    EXPECT_FALSE(form->model().accessory());
    EXPECT_EQ(form->supplementary()->receiptsButton()->text(), QString::fromUtf8("Receipts · 1"));

    saveAndWait(*form);
    const QList<LedgerTransaction> saved = withNote(*store, "One of two receipts");
    ASSERT_EQ(saved.size(), 1);
    // Compares the whole list, so a leftover second id fails as surely as a missing first one.
    EXPECT_EQ(saved.first().attachmentIDs, QList<QString>{ both.first() });
}

} // namespace
