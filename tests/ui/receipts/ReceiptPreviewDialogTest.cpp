// The in-app preview, chosen by a file's leading bytes: pictures through the receipt decoder,
// PDF through QtPdf, anything else (or a picture that does not decode) only offered for saving.
#include "ReceiptFiles.h"

#include "receipts/ReceiptPreviewDialog.h"
#include "support/ReceiptSamples.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Content = ReceiptPreviewDialog::Content;

// Opens the preview dialog on files written to the fixture's folder and checks which kind of
// content it settles on. Loading takes time, so shownFor runs the event loop until that state
// ends, for at most 30 seconds, and then checks that saving is on offer whatever the outcome. The
// copy test skips that wait and calls saveCopy directly.
Content shownFor(const QString &path)
{
    ReceiptPreviewDialog dialog(path, QStringLiteral("receipt"), QStringLiteral("en-US"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.content() != Content::loading; }, 30'000));
    EXPECT_TRUE(dialog.saveButton()->isEnabled());
    return dialog.content();
}

// Inheriting the helper as protected lets the test bodies, which are subclasses of this fixture,
// use its folder and file makers directly.
class ReceiptPreviewDialogTest : public ::testing::Test, protected ReceiptFiles
{
};

TEST_F(ReceiptPreviewDialogTest, ShowsWhatTheLeadingBytesSayAndOffersTheRestForSaving)
{
    // The first 80 bytes still hold the PNG signature, so the file is taken for a picture and
    // fails only when decoded.
    QByteArray cutPng = ReceiptSamples::png(ReceiptSamples::page({ 300, 200 }));
    cutPng.truncate(80);
    struct Row
    {
        const char *name;
        QByteArray bytes;
        Content expected;
    };
    QList<Row> rows{
        { "photo.jpg", ReceiptSamples::jpeg(ReceiptSamples::page({ 1200, 900 }), 85),
          Content::image },
        { "screen.png", ReceiptSamples::png(ReceiptSamples::page({ 400, 300 })), Content::image },
        { "invoice.pdf", pdfPage(QStringLiteral("Invoice 42")), Content::pdf },
        // The name says PDF; the bytes say JPEG: the bytes decide.
        { "named.pdf", ReceiptSamples::jpeg(ReceiptSamples::page({ 200, 100 }), 85),
          Content::image },
        { "report.docx", QByteArray("PK\x03\x04 a word document"), Content::saveOnly },
        { "page.svg", QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>"), Content::saveOnly },
        { "cut.png", cutPng, Content::saveOnly },
        { "broken.pdf", QByteArray("%PDF-1.7 and nothing else"), Content::saveOnly },
        { "empty", QByteArray(), Content::saveOnly },
    };
    // HEIC samples are encoded on the spot, so where that isn't possible the row is left out and
    // the others still run.
    if (ReceiptSamples::canEncodeHeic())
        rows.append({ "IMG_0001.HEIC", ReceiptSamples::heic(ReceiptSamples::page({ 800, 600 }), 80),
                      Content::image });
    for (const Row &row : rows)
        EXPECT_EQ(shownFor(file(QString::fromLatin1(row.name), row.bytes)), row.expected)
            << row.name;
}

TEST_F(ReceiptPreviewDialogTest, AFileLargerThanAnyReceiptIsOnlyOfferedForSaving)
{
    const QString path = folder.filePath(QStringLiteral("huge.jpg"));
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(ReceiptSamples::jpeg(ReceiptSamples::page({ 100, 100 }), 80));
    // Grows the file to 41'943'041 bytes, one more than 40 × 1024 × 1024. It still begins with a
    // whole JPEG, so only its size can keep it from showing as an image.
    ASSERT_TRUE(huge.resize(41'943'041));
    huge.close();
    EXPECT_EQ(shownFor(path), Content::saveOnly);
}

TEST_F(ReceiptPreviewDialogTest, SavingACopyWritesTheSameBytes)
{
    const QByteArray bytes("PK\x03\x04 archive bytes");
    ReceiptPreviewDialog dialog(file(QStringLiteral("a.zip"), bytes), QStringLiteral("a.zip"),
                                QStringLiteral("en-US"));
    const QString target = folder.filePath(QStringLiteral("copy.zip"));
    ASSERT_TRUE(dialog.saveCopy(target));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), bytes);
    // A target whose parent folder doesn't exist must be reported by returning false.
    EXPECT_FALSE(dialog.saveCopy(folder.filePath(QStringLiteral("missing/folder/copy.zip"))));
}

} // namespace
