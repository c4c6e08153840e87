// The receipt picker against the local service: batches of files with their summary, the room
// left, files too large to read, drop and paste, removal that sends nothing, and the preview
// downloads one at a time with a retry after a failure.
#include "ReceiptFiles.h"

#include "receipts/ReceiptPicker.h"
#include "receipts/ReceiptPreviewDialog.h"
#include "support/InterfaceLocales.h"
#include "support/ReceiptSamples.h"
#include "support/StoreTesting.h"

#include "shared/EntryCopy.h"
#include "shared/EntryWords.h"

#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

// Each test starts with a new store in the demo company under the finance role and a picker on
// that store. The two callbacks write down what the picker reports, so that a test can check how
// often it spoke as well as what it said.
class ReceiptPickerTest : public StoreServiceTest, protected ReceiptFiles
{
protected:
    void SetUp() override
    {
        // Goes first because the settings and makeStore used below belong to the base class.
        StoreServiceTest::SetUp();
        // Set before the store is made, since the tests compare messages with their en-US wording.
        m_settings->setValue(QStringLiteral("Vantor.interfaceLanguage"), QStringLiteral("en-US"));
        store = makeStore();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a store
        // that did not start.
        ASSERT_EQ(settle(store->startDemo(QStringLiteral("en-US"), QStringLiteral("finance"))),
                  nullptr);
        ASSERT_TRUE(store->snapshot());
        picker = std::make_unique<ReceiptPicker>(store.get());
        picker->setOnUploaded([this](const QList<QString> &ids) { told.append(ids); });
        picker->setOnBusyChange([this](bool busy) { busyCalls.append(busy); });
    }

    // Call this after starting an intake: uploading() is already true when importFiles returns, so
    // the wait cannot end before the work has begun. qWaitFor keeps the event loop running while
    // it polls.
    void waitForIntake()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->uploading(); }, 60'000));
    }

    // Declared before the picker, which holds a plain pointer to it: members are destroyed in
    // reverse order, so the picker goes first.
    std::unique_ptr<LedgerStore> store;
    std::unique_ptr<ReceiptPicker> picker;
    // One entry for each call of the upload callback, each holding the list of identifiers passed
    // to it.
    QList<QList<QString>> told;
    QList<bool> busyCalls;
};

// Carries a PDF's signature and end mark but no page. That suffices for uploading, while the
// preview test needs a real page and makes one with pdfPage.
const QByteArray kPickerPdf("%PDF-1.7\n1 0 obj\n<<>>\nendobj\n%%EOF\n");

TEST_F(ReceiptPickerTest, ABatchUploadsInOrderAndSummarisesItsFailures)
{
    const QString pdf = file(QStringLiteral("a.pdf"), kPickerPdf);
    const QString png
        = file(QStringLiteral("b.png"), ReceiptSamples::png(ReceiptSamples::page({ 400, 300 })));
    // The PNG signature gets the file taken for a picture, so it fails later, in decoding, with
    // the text compressionFailed. A file without a signature gets notAnImage, as the next test
    // shows.
    const QString broken
        = file(QStringLiteral("c.png"), QByteArray("\x89PNG\r\n\x1A\nnot a picture"));
    picker->importFiles({ pdf, png, broken });
    // The picker is busy as soon as the call returns, before the event loop has run again.
    EXPECT_TRUE(picker->uploading());
    waitForIntake();

    ASSERT_EQ(picker->attachmentIDs().size(), 2);
    ASSERT_EQ(picker->uploaded().size(), 2);
    EXPECT_EQ(picker->uploaded()[0].name, QStringLiteral("a.pdf"));
    EXPECT_EQ(picker->uploaded()[0].mime, QStringLiteral("application/pdf"));
    // A PDF is sent as it is, so its original and uploaded sizes are the same.
    EXPECT_EQ(picker->uploadSizes().value(picker->attachmentIDs()[0]),
              (ReceiptUploadSize{ kPickerPdf.size(), kPickerPdf.size() }));
    // The screenshot went up as JPEG or PNG, whichever was smaller, under its own stem.
    EXPECT_TRUE(picker->uploaded()[1].name.startsWith(QStringLiteral("b.")));
    // The summary comes first, then a line for the failed file with its name and reason.
    EXPECT_EQ(picker->importMessage(),
              ReceiptPickerText::batchMessage(2, 1, QStringLiteral("en-US"))
                  + QStringLiteral("\nc.png: ")
                  + EntryWords::text(QStringLiteral("compressionFailed"), QStringLiteral("en-US")));
    // The batch is one busy period: true once at its start and false once at its end, not a pair
    // for each file.
    EXPECT_EQ(busyCalls, (QList<bool>{ true, false }));
    // The listener hears once for the whole batch and gets the complete list, not one call for
    // each receipt.
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], picker->attachmentIDs());
}

TEST_F(ReceiptPickerTest, ATextFileNamedAsAPictureIsToldItIsNoImage)
{
    const QString pdf = file(QStringLiteral("a.pdf"), kPickerPdf);
    const QString text = file(QStringLiteral("notes.png"), QByteArray("Lunch with the supplier\n"));
    const QString notAnImage
        = EntryWords::text(QStringLiteral("notAnImage"), QStringLiteral("en-US"));
    // The file that fails stands first, which shows that the batch goes on to the files after it.
    picker->importFiles({ text, pdf });
    waitForIntake();
    ASSERT_EQ(picker->uploaded().size(), 1);
    EXPECT_EQ(picker->uploaded()[0].name, QStringLiteral("a.pdf"));
    EXPECT_EQ(picker->importMessage(),
              ReceiptPickerText::batchMessage(1, 1, QStringLiteral("en-US"))
                  + QStringLiteral("\nnotes.png: ") + notAnImage);

    // Chosen as a photo it is told the same, and nothing is uploaded.
    picker->setPhoto(text);
    waitForIntake();
    EXPECT_EQ(picker->uploaded().size(), 1);
    // A single photo has no summary and no file name in its message, only the general failure text
    // and the reason.
    EXPECT_EQ(picker->importMessage(),
              EntryCopy::text(QStringLiteral("uploadFailed"), QStringLiteral("en-US"))
                  + QStringLiteral(" · ") + notAnImage);
}

TEST_F(ReceiptPickerTest, BatchSummaryInEachInterfaceLocale)
{
    struct Case
    {
        const char *locale;
        const char *summary;
    };
    // The wording is spelled out in full here. The other tests build what they expect with
    // batchMessage itself, so they would follow a change in the text without noticing it.
    const Case cases[] = {
        { "zh-CN", "已上传 2 个，失败 1 个。可重新选择失败文件重试。" },
        { "id-ID",
          "2 berkas diunggah, 1 gagal. Pilih kembali berkas yang gagal untuk mencoba lagi." },
        { "vi-VN", "Đã tải 2 tệp, 1 tệp lỗi. Chọn lại tệp lỗi để thử lại." },
        { "en-US", "2 files uploaded; 1 failed. Select the failed files again to retry." },
        // Chosen by the exact code: a bare language is the fallback's.
        { "en", "已上传 2 个，失败 1 个。可重新选择失败文件重试。" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReceiptPickerText::batchMessage(2, 1, QString::fromUtf8(c.locale)),
                  QString::fromUtf8(c.summary))
            << c.locale;
}

TEST_F(ReceiptPickerTest, ABatchOverTheRoomUploadsNothing)
{
    // Made-up identifiers are enough: the room is counted from the list's length, not from what
    // the service has stored. Eight of ten places are now taken.
    picker->setAttachmentIDs({ QStringLiteral("x1"), QStringLiteral("x2"), QStringLiteral("x3"),
                               QStringLiteral("x4"), QStringLiteral("x5"), QStringLiteral("x6"),
                               QStringLiteral("x7"), QStringLiteral("x8") });
    QList<QString> three;
    for (const char *name : { "1.pdf", "2.pdf", "3.pdf" })
        three.append(file(QString::fromLatin1(name), kPickerPdf));
    // Eight and three make eleven, so the batch is refused as a whole; the two files that would
    // fit are not picked out of it.
    picker->importFiles(three);
    EXPECT_FALSE(picker->uploading());
    // The refusal is reported through the store's error message, not through the picker's import
    // message.
    EXPECT_EQ(store->errorMessage(),
              QStringLiteral("Up to 10 receipts per transaction. You can add 2 more files."));
    EXPECT_EQ(picker->attachmentIDs().size(), 8);
    EXPECT_TRUE(told.isEmpty()); // a refused start tells nobody

    // Eight and two make exactly ten, which is still allowed. After that each way of adding is
    // switched off.
    picker->importFiles(three.mid(0, 2));
    waitForIntake();
    EXPECT_EQ(picker->attachmentIDs().size(), 10);
    EXPECT_FALSE(picker->canAdd());
    EXPECT_FALSE(picker->addMenuButton()->isEnabled());
    EXPECT_FALSE(picker->pasteButton()->isEnabled());
}

TEST_F(ReceiptPickerTest, AFileTooLargeForAnyReceiptIsRefusedUnreadWhileTheRestGoThrough)
{
    // Sparse: 50,000,000 bytes on paper, nothing on disk; it is never read.
    const QString huge = folder.filePath(QStringLiteral("huge.pdf"));
    {
        // The inner block closes the file before its permissions are changed and the picker gets
        // it.
        QFile out(huge);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_TRUE(out.resize(50'000'000));
    }
    ASSERT_TRUE(QFile::setPermissions(huge, QFileDevice::WriteOwner)); // unreadable as well
    const QString small = file(QStringLiteral("small.pdf"), kPickerPdf);
    picker->importFiles({ huge, small });
    waitForIntake();
    EXPECT_EQ(picker->attachmentIDs().size(), 1);
    ASSERT_TRUE(picker->importMessage());
    // Only the end of the message is compared: the batch summary stands before this line.
    EXPECT_TRUE(picker->importMessage()->endsWith(
        QStringLiteral("huge.pdf: ")
        + EntryWords::text(QStringLiteral("compressionFailed"), QStringLiteral("en-US"))));
}

TEST_F(ReceiptPickerTest, DropsTakeLocalFilesOnlyAndOnlyWhileThereIsRoom)
{
    const QString pdf = file(QStringLiteral("dropped.pdf"), kPickerPdf);
    picker->resize(400, 300);
    picker->show();
    // Sends the enter event and then the drop, as a real drag does, and counts the drop as taken
    // only if both were accepted. sendEvent delivers at once, so the data can live on the stack;
    // the picker must have taken what it needs when the call returns.
    const auto drop = [&](const QList<QUrl> &urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(picker.get(), &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picker.get(), &event);
        return enter.isAccepted() && event.isAccepted();
    };
    // A web address is turned away and starts no upload, even though it ends in .pdf and there is
    // room.
    EXPECT_FALSE(drop({ QUrl(QStringLiteral("https://example.com/a.pdf")) }));
    EXPECT_FALSE(picker->uploading());
    EXPECT_TRUE(drop({ QUrl::fromLocalFile(pdf) }));
    waitForIntake();
    EXPECT_EQ(picker->attachmentIDs().size(), 1);

    // Nine receipts already on the record and the one just dropped make ten, so a file that was
    // accepted a moment ago is now refused.
    picker->setExistingCount(9);
    EXPECT_FALSE(drop({ QUrl::fromLocalFile(pdf) }));
    EXPECT_EQ(picker->attachmentIDs().size(), 1);
}

TEST_F(ReceiptPickerTest, PasteUploadsTheFirstReceiptFormatUnderTheGeneratedName)
{
    QMimeData data;
    data.setData(QStringLiteral("text/plain"), "not a receipt");
    picker->paste(&data);
    // Plain text alone is ignored without starting an intake.
    EXPECT_FALSE(picker->uploading());

    data.setData(QStringLiteral("application/pdf"), kPickerPdf);
    // The picture is added after the text and the PDF, so its being chosen does not come from the
    // order in which the formats were set.
    data.setData(QStringLiteral("image/png"),
                 ReceiptSamples::png(ReceiptSamples::page({ 300, 200 })));
    picker->paste(&data);
    waitForIntake();
    ASSERT_EQ(picker->uploaded().size(), 1);
    // PNG comes first; it went up as whichever of PNG and JPEG was smaller.
    EXPECT_TRUE(picker->uploaded()[0].name == u"Receipt.png"
                || picker->uploaded()[0].name == u"Receipt.jpg")
        << picker->uploaded()[0].name.toStdString();
    EXPECT_FALSE(picker->importMessage());

    // A paste that fails names the generated file.
    QMimeData broken;
    broken.setData(QStringLiteral("image/png"), "\x89PNG\r\n\x1A\nbroken");
    picker->paste(&broken);
    waitForIntake();
    // A failed paste names the generated file and the reason, without a batch summary.
    EXPECT_EQ(picker->importMessage(),
              QStringLiteral("Receipt.png · ")
                  + EntryWords::text(QStringLiteral("compressionFailed"), QStringLiteral("en-US")));
}

TEST_F(ReceiptPickerTest, RemovalShortensTheListAndSendsNothing)
{
    const QString pdf = file(QStringLiteral("kept.pdf"), kPickerPdf);
    picker->importFiles({ pdf });
    waitForIntake();
    const QString id = picker->attachmentIDs().value(0);
    // The identifier stands in the list twice, to show that one removal takes out both: { id,
    // other, id } becomes { other }.
    picker->setAttachmentIDs({ id, QStringLiteral("other"), id });
    // The import has already reported its upload; clearing the record leaves only what the removal
    // reports.
    told.clear();
    picker->remove(id);
    EXPECT_EQ(picker->attachmentIDs(), (QList<QString>{ QStringLiteral("other") }));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], picker->attachmentIDs());
    // The receipt is still stored: it downloads by its identifier.
    EXPECT_TRUE(settle(store->downloadAttachment(id)).value);
    // The recorded size of the upload stays after the receipt has left the list.
    EXPECT_EQ(picker->uploadSizes().size(), 1);
}

TEST_F(ReceiptPickerTest, OnePreviewAtATimeAndARetryAfterAFailure)
{
    // A PDF with a real page, because the dialog has to open it and reach its pdf content at the
    // end of the test.
    const QString pdf = file(QStringLiteral("shown.pdf"), pdfPage(QStringLiteral("Invoice 7")));
    picker->importFiles({ pdf });
    waitForIntake();
    const QString id = picker->attachmentIDs().value(0);
    // The service knows no receipt by the second identifier, so its download fails each time. It
    // stands second in the list, which is why its retry button is looked for in the second entry.
    picker->setAttachmentIDs({ id, QStringLiteral("att_missing") });

    picker->openPreview(QStringLiteral("att_missing"));
    EXPECT_EQ(picker->previewingID(), QStringLiteral("att_missing"));
    picker->openPreview(id); // ignored: one download at a time
    EXPECT_EQ(picker->previewingID(), QStringLiteral("att_missing"));
    // The identifier is cleared whether the download succeeds or fails, so this wait alone does
    // not tell which; the checks after it do.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->previewingID(); }, 30'000));
    EXPECT_TRUE(picker->previewErrors().contains(QStringLiteral("att_missing")));
    EXPECT_FALSE(picker->previewDialog());
    const auto entryWidgets = picker->entries();
    ASSERT_EQ(entryWidgets.size(), 2);
    auto *retry = entryWidgets[1]->findChild<QPushButton *>(QStringLiteral("receiptRetry"));
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text(), EntryCopy::text(QStringLiteral("retry"), QStringLiteral("en-US")));

    // The retry clears the failure first; it fails again here, since the receipt does not exist.
    picker->openPreview(QStringLiteral("att_missing"));
    // Checked before the event loop runs again, so it is the call itself that clears the old
    // failure, not the end of the new download.
    EXPECT_FALSE(picker->previewErrors().contains(QStringLiteral("att_missing")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->previewingID(); }, 30'000));
    EXPECT_TRUE(picker->previewErrors().contains(QStringLiteral("att_missing")));

    // The other receipt previews; the failure of the first does not block it.
    picker->openPreview(id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->previewingID(); }, 30'000));
    ASSERT_TRUE(picker->previewDialog());
    // The dialog exists as soon as the download is done, but it loads its content afterwards,
    // which needs a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return picker->previewDialog()->content() == ReceiptPreviewDialog::Content::pdf; },
        30'000));
    picker->previewDialog()->close();
}

TEST_F(ReceiptPickerTest, TheCounterAndTheDropCaptionFollowTheList)
{
    // A record may already hold more than the limit. The counter then shows the true number, while
    // the room in the message stops at zero: 10 − 12 gives 0 more files, not −2.
    picker->setExistingCount(12);
    EXPECT_EQ(ReceiptPickerText::counter(picker->receiptCount()), QStringLiteral("12 / 10"));
    EXPECT_EQ(ReceiptPickerText::limitMessage(12, QStringLiteral("en-US")),
              QStringLiteral("Up to 10 receipts per transaction. You can add 0 more files."));
    // Nine and ten are the two sides of the limit: one place left, then none.
    picker->setExistingCount(9);
    EXPECT_TRUE(picker->canAdd());
    picker->setExistingCount(10);
    EXPECT_FALSE(picker->canAdd());
    // Full: a paste does nothing.
    QMimeData data;
    data.setData(QStringLiteral("application/pdf"), kPickerPdf);
    picker->paste(&data);
    EXPECT_FALSE(picker->uploading());
}

} // namespace
