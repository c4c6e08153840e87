// The receipt screens in the gallery: the picker empty, with three receipts, while uploading,
// with a failed preview and full; the in-app preview of a picture, of a ledger export's CSV
// table and of a file it cannot show. Each over a store that shows a sample company and reaches
// no service.
#include "csv/LedgerCSV.h"
#include "gallery/GalleryRegistry.h"
#include "gallery/GallerySamples.h"
#include "gallery/GalleryStoreHost.h"
#include "receipts/ReceiptPicker.h"
#include "receipts/ReceiptPreviewDialog.h"
#include "receipts/ReceiptShareSheet.h"
#include "receipts/TransactionReceiptCard.h"
#include "receipts/TransactionReceiptView.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// The values fill Attachment by position, so a change in the order of its fields has to be
// followed here. Id and type are read as Latin-1, the name as UTF-8.
Attachment galleryReceipt(const char *id, const char *name, const char *mime, qint64 bytes)
{
    return Attachment{ QString::fromLatin1(id),
                       QStringLiteral("t1"),
                       GalleryLongest::file(QString::fromUtf8(name)),
                       QString::fromLatin1(mime),
                       bytes,
                       QStringLiteral("2026-03-02T08:00:00Z") };
}

// The base of the company in these screens. It holds a single attachment, att_pdf; the export and
// the receipt card put their own member, accounts and transactions on top.
LedgerSnapshot receiptCompany()
{
    LedgerSnapshot company;
    company.company.id = QStringLiteral("c1");
    company.company.name = QStringLiteral("Toko Sinar Jaya");
    company.currentMember.id = QStringLiteral("m1");
    company.currentMember.active = true;
    company.attachments = { galleryReceipt("att_pdf", "Invoice PT Sumber Makmur March 2026.pdf",
                                           "application/pdf", 184'320) };
    return company;
}

// A page holding the picker, at the width a form gives it; the store goes with it.
std::unique_ptr<QWidget> pickerPage(const GalleryContext &context, const QList<QString> &ids,
                                    int existing, const ReceiptPicker::Arrangement &arrangement)
{
    GallerySheetStore owned(context.locale, receiptCompany());
    auto page = std::make_unique<QWidget>();
    auto *picker = new ReceiptPicker(&owned.store(), page.get());
    picker->setExistingCount(existing);
    picker->setAttachmentIDs(ids);
    picker->arrange(arrangement);
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(picker);
    // Takes the spare height, so the picker stays at the top instead of being stretched over the
    // page.
    layout->addStretch();
    // The picker was given a pointer to the store, which therefore has to outlive this function:
    // the page takes it over from the local `owned`.
    return owned.adoptedBy(std::move(page));
}

// The two receipts that receiptCompany() does not hold, att_photo and att_shot, reach the picker
// through this arrangement.
ReceiptPicker::Arrangement threeReceipts()
{
    ReceiptPicker::Arrangement arrangement;
    arrangement.uploaded = { galleryReceipt("att_photo", "IMG_0001.jpg", "image/jpeg", 1'104'230),
                             galleryReceipt("att_shot", "Receipt.png", "image/png", 96'512) };
    // The second number of each pair equals the byte count given above. The photo went from
    // 4'912'004 to 1'104'230 bytes, the screenshot has 96'512 twice, so the screen shows one file
    // that shrank and one that did not.
    arrangement.uploadSizes = { { QStringLiteral("att_photo"), { 4'912'004, 1'104'230 } },
                                { QStringLiteral("att_shot"), { 96'512, 96'512 } } };
    return arrangement;
}

// The first id is found in receiptCompany(), the other two in threeReceipts(), so a page given
// this list needs both. The ids have to match theirs letter for letter.
const QList<QString> kThree{ QStringLiteral("att_pdf"), QStringLiteral("att_photo"),
                             QStringLiteral("att_shot") };

// A picture written for the preview screens; removed with the dialog.
QString galleryPicture(QObject *owner)
{
    QImage image(900, 1200, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter painter(&image);
    painter.fillRect(QRect(80, 100, 740, 60), QColor(0x30, 0x30, 0x30));
    // Eleven bars like lines of text, at y = 240, 310 and so on to 940. The remainder varies their
    // length: 240 gives 500, 310 gives 560, 380 gives 620, then 450 starts again at 500.
    for (int y = 240; y < 1000; y += 70)
        painter.fillRect(QRect(80, y, 500 + (y % 3) * 60, 24), QColor(0x8A, 0x8A, 0x8A));
    // Ended by hand, because the painter lives until the function returns and the image is saved
    // before that.
    painter.end();
    // A fresh UUID in the name keeps two previews, or two running galleries, from writing or
    // removing each other's file.
    const QString path
        = QDir::temp().filePath(QStringLiteral("brinvale-gallery-%1.png")
                                    .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    image.save(path, "PNG");
    // The path is captured by copy, since the removal runs when the owner is destroyed, long after
    // this function has returned.
    QObject::connect(owner, &QObject::destroyed, [path] { QFile::remove(path); });
    return path;
}

// A ledger export as the ledger page writes it, in the language of `locale`: notes with commas,
// quotes and a line break, a reversal, a long category name. Removed with the dialog.
QString galleryLedgerExport(QObject *owner, const QString &locale)
{
    LedgerSnapshot s = receiptCompany();
    s.currentMember = GallerySample::dewi("owner");
    s.members = { s.currentMember };
    s.accounts = { GallerySample::account("a1", "Kas toko", { "IDR" }),
                   GallerySample::account("a2", "Rekening operasional BCA", { "IDR", "USD" }) };
    Category supplies;
    supplies.id = QStringLiteral("supplies");
    supplies.kind = QStringLiteral("expense");
    // One name for each of four languages, so that the category can follow `locale`.
    supplies.names = { { QStringLiteral("zh-CN"), QStringLiteral("办公用品与耗材") },
                       { QStringLiteral("id-ID"), QStringLiteral("Perlengkapan kantor") },
                       { QStringLiteral("vi-VN"), QStringLiteral("Văn phòng phẩm") },
                       { QStringLiteral("en-US"), QStringLiteral("Office supplies") } };
    s.categories = { supplies };
    LedgerTransaction paper = GallerySample::record("txn_8F2C41D7", "expense", "2026-03-02", "m1",
                                                    { { "a1", "IDR", -185'000 } });
    paper.categoryID = supplies.id;
    // A comma and quotation marks in one note: a CSV cell can hold either only when it is quoted,
    // with the inner quotation marks doubled.
    paper.note = QStringLiteral("Kertas A4, 5 rim \"PaperOne\"");
    LedgerTransaction sale = GallerySample::record("txn_91D0B3E2", "income", "2026-03-03", "m1",
                                                   { { "a2", "USD", 125'000 } });
    // The line break belongs to the cell and must not start a new row in the table.
    sale.note = QStringLiteral("Invoice INV-0317\nPaid by transfer");
    // A transfer has two entries that cancel out: 2'000'000 leaves a2 and the same amount arrives
    // in a1.
    LedgerTransaction move
        = GallerySample::record("txn_A4C7E019", "transfer", "2026-03-04", "m1",
                                { { "a2", "IDR", -2'000'000 }, { "a1", "IDR", 2'000'000 } });
    move.note = QStringLiteral("Cash for the week");
    s.transactions = { paper, sale, move };
    const QString path
        = QDir::temp().filePath(QStringLiteral("brinvale-gallery-%1.csv")
                                    .arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(LedgerCSV::render(s, locale, LedgerCSVOptions{ true }).toUtf8());
    file.close();
    QObject::connect(owner, &QObject::destroyed, [path] { QFile::remove(path); });
    return path;
}

// The preview reads its file off the interface thread; the gallery draws it once it shows.
std::unique_ptr<QWidget> shownPreview(std::unique_ptr<ReceiptPreviewDialog> dialog)
{
    // A dialog that has finished loading is returned at once; waiting for a signal already sent
    // would last until the timer below.
    if (dialog->content() == ReceiptPreviewDialog::Content::loading) {
        QEventLoop loop;
        QObject::connect(dialog.get(), &ReceiptPreviewDialog::contentReady, &loop,
                         &QEventLoop::quit);
        // At most ten seconds: if contentReady does not come, the dialog is returned as it is
        // instead of holding up the gallery. The loop is the timer's receiver, so a timer still
        // pending when the loop is destroyed does nothing.
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return dialog;
}

// A shop's day: an expense paid from two accounts, recorded by its owner, later reversed.
TransactionReceiptDocument galleryReceiptDocument(const QString &locale, bool reversed)
{
    LedgerSnapshot s = receiptCompany();
    s.currentMember = GallerySample::dewi("owner");
    s.members = { s.currentMember };
    s.accounts = { GallerySample::account("a1", "Kas toko", { "IDR" }),
                   GallerySample::account("a2", "Rekening operasional BCA", { "IDR" }) };
    // 12'500'000 moves from a2 to a1, so the two entries add up to zero.
    LedgerTransaction t
        = GallerySample::record("txn_8F2C41D7A9B3", "transfer", "2026-03-02", "m1",
                                { { "a2", "IDR", -12'500'000 }, { "a1", "IDR", 12'500'000 } });
    t.createdAt = QStringLiteral("2026-03-02T08:41:00Z");
    t.transferPurpose = QStringLiteral("funding");
    // The reversed document also carries the long note and the external reference, which makes it
    // the fuller of the two; the plain one has neither.
    if (reversed) {
        // Only the id marks the reversal: the snapshot holds no record with this id, as its one
        // transaction is `t`.
        t.reversedBy = QStringLiteral("txn_9A0B");
        t.note = QStringLiteral("Cash for the March stock purchase at the wholesale market; the "
                                "supplier asked to be paid by transfer instead, so this was "
                                "reversed the same afternoon.");
        t.externalReference = QStringLiteral("PO-2026-0317");
    }
    s.transactions = { t };
    // Lengthening changes the snapshot in place, so it comes after the last field is filled and
    // before make() reads it.
    if (const auto breaks = GalleryLongest::active())
        GalleryLongest::lengthen(s, *breaks);
    return TransactionReceiptDocument::make(s, t.id, locale, false);
}

std::unique_ptr<QWidget> receiptCardPage(const GalleryContext &context, bool reversed)
{
    auto page = std::make_unique<QWidget>();
    // Qt paints no background for a plain widget inside another one unless this is set.
    page->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(
        new TransactionReceiptCard(galleryReceiptDocument(context.locale, reversed), page.get()));
    layout->addStretch();
    return page;
}

} // namespace

// Only registers: a screen is built when its function is called with a context, from which it
// takes the locale. Those functions capture nothing but, in some, the size, so they can run after
// this one has returned, and each call makes its own widgets and files.
void registerReceiptScreens(GalleryRegistry &registry)
{
    const QSize size(420, 200);
    registry.add({ QStringLiteral("receipt-picker-empty"), size, [](const GalleryContext &c) {
                      return pickerPage(c, {}, 0, {});
                  } });
    registry.add({ QStringLiteral("receipt-picker-three"), size, [](const GalleryContext &c) {
                      return pickerPage(c, kThree, 0, threeReceipts());
                  } });
    registry.add({ QStringLiteral("receipt-picker-uploading"), size, [](const GalleryContext &c) {
                      ReceiptPicker::Arrangement arrangement = threeReceipts();
                      arrangement.uploading = true;
                      // Only att_pdf and att_photo are passed; att_shot stays in the arrangement
                      // without being among the picker's receipts.
                      return pickerPage(c, kThree.mid(0, 2), 0, arrangement);
                  } });
    registry.add(
        { QStringLiteral("receipt-picker-preview-error"), size, [](const GalleryContext &c) {
             ReceiptPicker::Arrangement arrangement = threeReceipts();
             // The key has to be an id from kThree, or the error would belong to no receipt on the
             // page.
             arrangement.previewErrors
                 = { { QStringLiteral("att_pdf"), QStringLiteral("Network unavailable") } };
             arrangement.importMessage = ReceiptPickerText::batchMessage(2, 1, c.locale)
                 + QLatin1Char('\n') + GalleryLongest::file(QStringLiteral("scan-03.png"))
                 + QStringLiteral(": …");
             return pickerPage(c, kThree, 0, arrangement);
         } });
    registry.add({ QStringLiteral("receipt-picker-full"), size, [](const GalleryContext &c) {
                      // Seven existing receipts and the three listed make ten. No flag says that
                      // the picker is full; it follows from these counts.
                      return pickerPage(c, kThree, 7, threeReceipts());
                  } });
    registry.add({ QStringLiteral("receipt-preview-image"), QSize(760, 620),
                   [](const GalleryContext &c) -> std::unique_ptr<QWidget> {
                       // The dialog needs the path when it is constructed, so the picture has to
                       // exist before the dialog that should own it. The holder stands in as
                       // owner: should the construction throw, the holder goes and the file with
                       // it.
                       auto holder = std::make_unique<QObject>();
                       auto dialog = std::make_unique<ReceiptPreviewDialog>(
                           galleryPicture(holder.get()),
                           GalleryLongest::file(QStringLiteral("IMG_0001.jpg")), c.locale);
                       // From here deleting the dialog deletes the holder, which removes the file.
                       // release() comes first, so that the unique_ptr and the dialog do not both
                       // delete it.
                       holder.release()->setParent(dialog.get());
                       return shownPreview(std::move(dialog));
                   } });
    registry.add(
        { QStringLiteral("receipt-preview-csv"), QSize(760, 620),
          [](const GalleryContext &c) -> std::unique_ptr<QWidget> {
              auto holder = std::make_unique<QObject>();
              // The table reading is asked for explicitly; the picture screen above leaves that
              // argument at its default.
              auto dialog = std::make_unique<ReceiptPreviewDialog>(
                  galleryLedgerExport(holder.get(), c.locale),
                  GalleryLongest::file(QStringLiteral("vantor-ledger-2026-03-01_2026-03-31.csv")),
                  c.locale, ReceiptPreviewDialog::Reading::csvTable);
              // The same handover as for the picture: the export is removed with the dialog.
              holder.release()->setParent(dialog.get());
              return shownPreview(std::move(dialog));
          } });
    registry.add({ QStringLiteral("receipt-preview-unavailable"), QSize(760, 620),
                   [](const GalleryContext &c) -> std::unique_ptr<QWidget> {
                       // The path names no file, so there is nothing to remove afterwards and no
                       // holder is needed.
                       return shownPreview(std::make_unique<ReceiptPreviewDialog>(
                           QStringLiteral("/nonexistent/receipt.docx"),
                           GalleryLongest::file(QStringLiteral("report.docx")), c.locale));
                   } });
    registry.add({ QStringLiteral("receipt-card"), QSize(420, 0), [](const GalleryContext &c) {
                      return receiptCardPage(c, false);
                  } });
    registry.add(
        { QStringLiteral("receipt-card-reversed"), QSize(420, 0), [](const GalleryContext &c) {
             return receiptCardPage(c, true);
         } });
    registry.add({ QStringLiteral("receipt-share-sheet"), QSize(480, 620),
                   [](const GalleryContext &c) -> std::unique_ptr<QWidget> {
                       return std::make_unique<ReceiptShareSheet>(
                           nullptr, galleryReceiptDocument(c.locale, true), c.locale);
                   } });
    // The shared picture at its real size; the same in both schemes.
    registry.add({ QStringLiteral("receipt-image"), QSize(),
                   [](const GalleryContext &c) -> std::unique_ptr<QWidget> {
                       auto label = std::make_unique<QLabel>();
                       QImage image = TransactionReceiptView::renderImage(
                           galleryReceiptDocument(c.locale, true));
                       // At a ratio of 2 an image 800 pixels wide would be laid out 400 units
                       // wide; at 1 it takes 800, which is also the width image.size() gives the
                       // label below.
                       image.setDevicePixelRatio(1); // every pixel of the file
                       label->setPixmap(QPixmap::fromImage(image));
                       label->resize(image.size());
                       return label;
                   } });
}
