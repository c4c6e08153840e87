// Preparing receipts for upload, on files made at test time: the size thresholds at one byte
// either side, the pass-through types, the re-encoding ladder and its invariants (longest side,
// name, type, original size), orientation, HEIC and unreadable pictures. Byte sizes of encoded
// results are never pinned; only which branch was taken.
#include "receipts/ReceiptCompressor.h"
#include "receipts/ReceiptImageDecoder.h"
#include "support/ReceiptSamples.h"

#include <QImageReader>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Case = ReceiptCompressionError::Case;
using namespace ReceiptSamples;

const QString kPdfType = QStringLiteral("application/pdf");
const QString kJpegType = QStringLiteral("image/jpeg");
const QString kPngType = QStringLiteral("image/png");
const QString kHeicType = QStringLiteral("image/heic");
const QString kHeifType = QStringLiteral("image/heif");

// Runs a preparation only for its outcome: the error's case when it throws a
// ReceiptCompressionError, nullopt when it succeeds. An exception of another type is not caught
// and fails the test.
std::optional<Case> failureOf(const QByteArray &data, const QString &name, const QString &mime)
{
    try {
        (void)ReceiptCompressor::prepare(data, name, mime);
    } catch (const ReceiptCompressionError &error) {
        return error.errorCase();
    }
    return std::nullopt;
}

// Only the signature of a PDF, filled up to `size` bytes. That is enough for the size and type
// checks, but it is no document that could be opened.
QByteArray pdfOf(qsizetype size)
{
    return paddedTo(QByteArray("%PDF-1.4\n"), size);
}

// The fixed seed makes the same bytes on every run, so a failure can be repeated. The array can
// start uninitialised because the loop overwrites each byte.
QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Measures a result by decoding it again. Bytes that do not decode give a null image, whose size
// is 0 by 0, so the answer is then 0 and a comparison with a ladder size fails.
int longestSide(const QByteArray &jpegBytes)
{
    const QSize size = QImage::fromData(jpegBytes, "JPEG").size();
    return std::max(size.width(), size.height());
}

// The small JPEG every threshold case pads: a real picture, so the ladder can decode it.
const QByteArray &smallJpeg()
{
    // Painted and encoded once, at the first call, then shared; the reference stays valid because
    // the array is static.
    static const QByteArray bytes = jpeg(page(QSize(640, 480)), 90);
    return bytes;
}

TEST(ReceiptCompressorTest, InputsThatNeedNoWorkComeBackUnchangedAtEachThreshold)
{
    struct Row
    {
        const char *what;
        QByteArray data;
        QString mime;
        QString expectedMime;
    };
    // The HEIF and HEIC rows are random bytes, not pictures: they pass only because an input
    // within the kept size is never decoded. The HEIF row changes its type but not its name or
    // data. The unknown type may fill the whole input limit, as the limit on results is not
    // applied to it.
    const Row rows[] = {
        { "largest input of an unknown type", QByteArray(ReceiptCompressor::kMaxInputBytes, 'z'),
          QStringLiteral("application/zip"), QStringLiteral("application/zip") },
        { "largest PDF", pdfOf(ReceiptCompressor::kMaxResultBytes), kPdfType, kPdfType },
        { "largest JPEG kept", paddedTo(smallJpeg(), ReceiptCompressor::kMaxKeptCameraBytes),
          kJpegType, kJpegType },
        { "HEIF goes up as HEIC", randomBytes(100'000, 3), kHeifType, kHeicType },
        { "largest HEIC kept", randomBytes(ReceiptCompressor::kMaxKeptCameraBytes, 4), kHeicType,
          kHeicType },
        { "a type in capitals is not recognised", paddedTo(smallJpeg(), 600'000),
          QStringLiteral("image/JPEG"), QStringLiteral("image/JPEG") },
    };
    for (const Row &row : rows) {
        const PreparedReceipt prepared
            = ReceiptCompressor::prepare(row.data, QStringLiteral("file.x"), row.mime);
        EXPECT_EQ(prepared.data, row.data) << row.what;
        EXPECT_EQ(prepared.name, QStringLiteral("file.x")) << row.what;
        EXPECT_EQ(prepared.mime, row.expectedMime) << row.what;
        // The original size is filled in for untouched inputs too, where it equals the size of the
        // result.
        EXPECT_EQ(prepared.originalByteCount, row.data.size()) << row.what;
    }
}

TEST(ReceiptCompressorTest, RefusesWhatIsEmptyOrOneByteOverALimit)
{
    struct Row
    {
        const char *what;
        QByteArray data;
        QString mime;
    };
    // Empty input shares the case tooLarge with oversized input and is refused before any
    // decoding; otherwise the empty JPEG and PNG would come out as unreadableImage. A PDF is held
    // to the result limit, because it goes up as it is and cannot be made smaller.
    const Row rows[] = {
        { "empty PDF", {}, kPdfType },
        { "empty unknown type", {}, QStringLiteral("application/zip") },
        { "empty JPEG", {}, kJpegType },
        { "empty PNG", {}, kPngType },
        { "input one byte over 40 MiB", QByteArray(ReceiptCompressor::kMaxInputBytes + 1, 'z'),
          QStringLiteral("application/zip") },
        { "PDF one byte over 10 MiB", pdfOf(ReceiptCompressor::kMaxResultBytes + 1), kPdfType },
    };
    for (const Row &row : rows)
        EXPECT_EQ(failureOf(row.data, QStringLiteral("a"), row.mime), Case::tooLarge) << row.what;
}

TEST(ReceiptCompressorTest, OneByteOverTheKeptSizeGoesThroughTheLadder)
{
    // The same picture padded to one byte less comes back untouched in the first test, so the
    // extra byte alone sends this one through the ladder.
    const QByteArray input = paddedTo(smallJpeg(), ReceiptCompressor::kMaxKeptCameraBytes + 1);
    const PreparedReceipt prepared
        = ReceiptCompressor::prepare(input, QStringLiteral("scan.jpeg"), kJpegType);
    EXPECT_NE(prepared.data, input);
    EXPECT_LT(prepared.data.size(), input.size());
    // Re-encoding sets the ending to .jpg even where the input was already a JPEG named .jpeg.
    EXPECT_EQ(prepared.name, QStringLiteral("scan.jpg"));
    EXPECT_EQ(prepared.mime, kJpegType);
    EXPECT_EQ(prepared.originalByteCount, ReceiptCompressor::kMaxKeptCameraBytes + 1);
    // Never enlarged: the picture keeps its own size.
    EXPECT_EQ(QImage::fromData(prepared.data).size(), QSize(640, 480));
}

TEST(ReceiptCompressorTest, APhotoStopsAtTheFirstRowWithinTheTarget)
{
    // The padding puts the input at an exact size above the kept limit, whatever the JPEG encoder
    // made of the page, so that the original size can be checked to the byte.
    const QByteArray input = paddedTo(jpeg(page(QSize(4000, 3000)), 95), 6'000'000);
    const PreparedReceipt prepared
        = ReceiptCompressor::prepare(input, QStringLiteral("IMG_2041.JPG"), kJpegType);
    EXPECT_EQ(prepared.mime, kJpegType);
    EXPECT_EQ(prepared.name, QStringLiteral("IMG_2041.jpg"));
    EXPECT_EQ(prepared.originalByteCount, 6'000'000);
    EXPECT_LE(prepared.data.size(), ReceiptCompressor::kTargetBytes);
    // The longest side goes from 4000 to 2600, a factor of 0.65, and the other side follows: 3000
    // × 0.65 = 1950.
    EXPECT_EQ(QImage::fromData(prepared.data).size(), QSize(2600, 1950));
}

TEST(ReceiptCompressorTest, WhenNoRowReachesTheTargetTheSmallestResultIsUsed)
{
    // Noise hardly compresses, which keeps each row of the ladder above the target.
    const QByteArray input = jpeg(noise(QSize(3000, 2250), 5, 3), 92);
    ASSERT_GT(input.size(), ReceiptCompressor::kMaxResultBytes / 2);
    const PreparedReceipt prepared
        = ReceiptCompressor::prepare(input, QStringLiteral("grain.jpg"), kJpegType);
    EXPECT_EQ(prepared.mime, kJpegType);
    // The target is a goal and the result limit is the bound: a picture that misses the first is
    // still accepted while it stays within the second.
    EXPECT_GT(prepared.data.size(), ReceiptCompressor::kTargetBytes);
    EXPECT_LE(prepared.data.size(), ReceiptCompressor::kMaxResultBytes);
    // The smallest result comes from the last row, so the picture has that row's longest side.
    EXPECT_EQ(longestSide(prepared.data), ReceiptCompressor::kLadder.back().longestSide);
}

TEST(ReceiptCompressorTest, APhotoThatWouldGrowComesBackUnchanged)
{
    // Noise kept at a low quality and below every ladder size: re-encoding it at a higher
    // quality only adds bytes.
    const QByteArray input = jpeg(noise(QSize(1500, 1200), 7, 2), 35);
    // Without this the test could pass for the wrong reason: an input within the kept size comes
    // back unchanged before the ladder is tried.
    ASSERT_GT(input.size(), ReceiptCompressor::kMaxKeptCameraBytes);
    const PreparedReceipt prepared
        = ReceiptCompressor::prepare(input, QStringLiteral("grain.heif.jpg"), kJpegType);
    // The whole value is compared, so the name and the type must be the input's own as well. A
    // .jpg ending put on a result that was not used would show here.
    EXPECT_EQ(
        prepared,
        (PreparedReceipt{ input, QStringLiteral("grain.heif.jpg"), kJpegType, input.size() }));
}

TEST(ReceiptCompressorTest, AScreenshotIsReencodedOnlyWhenThatMakesItSmaller)
{
    // Either outcome is allowed in the loop, but data, name and type must agree with each other: a
    // smaller JPEG named .jpg, or the PNG exactly as given.
    for (const QImage &picture : { photo(QSize(900, 560)), marked(QSize(120, 80)) }) {
        const QByteArray input = png(picture);
        const PreparedReceipt prepared
            = ReceiptCompressor::prepare(input, QStringLiteral("Screen Shot.png"), kPngType);
        if (prepared.mime == kJpegType) {
            EXPECT_LT(prepared.data.size(), input.size());
            EXPECT_EQ(prepared.name, QStringLiteral("Screen Shot.jpg"));
        } else {
            EXPECT_EQ(prepared,
                      (PreparedReceipt{ input, QStringLiteral("Screen Shot.png"), kPngType,
                                        input.size() }));
        }
    }
    // The photo shrinks as a JPEG, the two-colour tile does not: both branches were seen.
    EXPECT_EQ(ReceiptCompressor::prepare(png(photo(QSize(900, 560))), {}, kPngType).mime,
              kJpegType);
    EXPECT_EQ(ReceiptCompressor::prepare(png(marked(QSize(120, 80))), {}, kPngType).mime, kPngType);
}

// Only the last ending is replaced, so a.b.png keeps its inner dot and becomes a.b.jpg. A name
// without an ending gains one, and an empty name becomes Receipt.jpg.
TEST(ReceiptCompressorTest, NamesOfReencodedFiles)
{
    const struct
    {
        const char *given;
        const char *expected;
    } rows[] = {
        { "scan.png", "scan.jpg" },
        { "a.b.png", "a.b.jpg" },
        { "scan", "scan.jpg" },
        { "", "Receipt.jpg" },
        { "IMG_0001.HEIC", "IMG_0001.jpg" },
    };
    for (const auto &row : rows)
        EXPECT_EQ(ReceiptCompressor::jpegName(QString::fromUtf8(row.given)),
                  QString::fromUtf8(row.expected))
            << row.given;
    // The same rule seen through prepare: this photo is smaller as a JPEG, so the re-encoding
    // branch runs and has to find a name for it.
    const PreparedReceipt unnamed
        = ReceiptCompressor::prepare(png(photo(QSize(900, 560))), QString(), kPngType);
    EXPECT_EQ(unnamed.name, QStringLiteral("Receipt.jpg"));
}

TEST(ReceiptCompressorTest, StoredOrientationIsAppliedToThePixels)
{
    // Wider than high on purpose: a quarter turn swaps the sides to 300 by 400, so a missing turn
    // already shows in the size.
    const QImage stored = marked(QSize(400, 300));
    struct Row
    {
        const char *what;
        QByteArray data;
        QString mime;
    };
    // Both samples are padded past the kept size. A smaller one would come back unchanged, its
    // orientation still only a tag, and no pixel would have been turned.
    QList<Row> rows{ { "JPEG with EXIF orientation 6",
                       paddedTo(jpeg(stored, 95, QImageIOHandler::TransformationRotate90),
                                ReceiptCompressor::kMaxKeptCameraBytes + 1),
                       kJpegType } };
    // The HEIC row joins only where an encoder can make the sample; the JPEG row runs everywhere.
    if (canEncodeHeic())
        rows.append({ "HEIC turned a quarter clockwise",
                      heicPaddedTo(heic(stored, 90, 6), ReceiptCompressor::kMaxKeptCameraBytes + 1),
                      kHeicType });
    for (const Row &row : rows) {
        const PreparedReceipt prepared
            = ReceiptCompressor::prepare(row.data, QStringLiteral("turned"), row.mime);
        ASSERT_EQ(prepared.mime, kJpegType) << row.what;
        const QImage upright = QImage::fromData(prepared.data, "JPEG");
        ASSERT_EQ(upright.size(), QSize(300, 400)) << row.what;
        // The red quarter was top left as stored; a quarter turn clockwise puts it top right.
        EXPECT_GT(qRed(upright.pixel(225, 50)), 200) << row.what;
        // The colours are tested against wide bounds, not exact values, because JPEG is lossy.
        EXPECT_LT(qGreen(upright.pixel(225, 50)), 80) << row.what;
        // The quarter stored at the bottom left lands at the top left. With the red check above,
        // this tells a clockwise turn from a counterclockwise one, which gives the same size.
        EXPECT_GT(qGreen(upright.pixel(75, 50)), 200) << row.what;
    }
}

TEST(ReceiptCompressorTest, AHeicPhotoBecomesAJpegUnderItsOwnName)
{
    // The input itself has to be encoded here, so without an encoder there is nothing to test.
    if (!canEncodeHeic())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    const QByteArray input = heicPaddedTo(heic(page(QSize(1800, 2700)), 92), 2'000'000);
    // Confirms that the padded sample is still recognised as HEIF by its bytes, so a failure
    // further down is not the sample's fault.
    ASSERT_EQ(ReceiptImageDecoder::kind(input), ReceiptImageDecoder::FileKind::heif);
    const PreparedReceipt prepared
        = ReceiptCompressor::prepare(input, QStringLiteral("IMG_0001.HEIC"), kHeicType);
    EXPECT_EQ(prepared.name, QStringLiteral("IMG_0001.jpg"));
    EXPECT_EQ(prepared.mime, kJpegType);
    EXPECT_EQ(prepared.originalByteCount, 2'000'000);
    // The height is the longest side here: 2700 goes to 2600, and 1800 × 2600 / 2700 = 1733.3,
    // rounded to 1733.
    EXPECT_EQ(QImage::fromData(prepared.data, "JPEG").size(), QSize(1733, 2600));
}

TEST(ReceiptCompressorTest, BytesWithoutADecodablePictureAreUnreadable)
{
    struct Row
    {
        const char *what;
        QByteArray data;
        QString mime;
    };
    QByteArray brokenPng = png(page(QSize(300, 200)));
    // A PNG's signature and header chunk take 33 bytes, so 60 leave the picture's size readable
    // while its pixel data is cut off.
    brokenPng.truncate(60);
    // The JPEG and HEIC rows are large because a small file of those types is passed on undecoded.
    // The PNG rows can be small, as a PNG is decoded at any size.
    const Row rows[] = {
        { "random bytes labelled PNG", randomBytes(4'000, 1), kPngType },
        { "random bytes labelled JPEG", randomBytes(600'000, 2), kJpegType },
        { "a PNG cut after its header", brokenPng, kPngType },
        { "a PDF labelled HEIC", pdfOf(600'000), kHeicType },
    };
    for (const Row &row : rows)
        EXPECT_EQ(failureOf(row.data, QStringLiteral("x"), row.mime), Case::unreadableImage)
            << row.what;
}

TEST(ReceiptCompressorTest, PicturesBeyondTheAllocationLimitAreUnreadableInEveryDecoder)
{
    // The limit is one setting for the whole process, so it has to be put back or later tests
    // would fail to decode their pictures.
    const int saved = QImageReader::allocationLimit();
    // One megabyte holds 262,144 pixels; 600 by 600 needs more.
    QImageReader::setAllocationLimit(1);
    // The JPEG is padded past the kept size so that it reaches a decoder at all; the PNG needs no
    // padding.
    QList<std::pair<QByteArray, QString>> inputs{
        { png(page(QSize(600, 600))), kPngType },
        { paddedTo(jpeg(page(QSize(600, 600)), 90), 600'000), kJpegType },
    };
    if (canEncodeHeic())
        inputs.append({ heicPaddedTo(heic(page(QSize(600, 600)), 80), 600'000), kHeicType });
    // EXPECT and not ASSERT: the test must go on after a failure, or the line that restores the
    // limit would be skipped.
    for (const auto &[data, mime] : inputs)
        EXPECT_EQ(failureOf(data, QStringLiteral("big"), mime), Case::unreadableImage)
            << mime.toStdString();
    QImageReader::setAllocationLimit(saved);
    // Within the limit the same files decode.
    for (const auto &[data, mime] : inputs)
        EXPECT_EQ(failureOf(data, QStringLiteral("big"), mime), std::nullopt) << mime.toStdString();
}

} // namespace
