// The file name a receipt gets in the cache: one plain component; a known type keeps one of its
// own extensions, any other type the name's own extension when it has the right shape.
#include "store/AttachmentFilename.h"

#include "support/StoreTesting.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const std::optional<QString> kNone;
const QString kJPEG = QStringLiteral("image/jpeg");
const QString kPNG = QStringLiteral("image/png");

TEST(AttachmentFilenameTest, SafeBasenameTable)
{
    struct Case
    {
        std::optional<QString> name;
        std::optional<QString> mime;
        QString expected;
    };
    const Case cases[] = {
        // Only the last path piece counts, whichever separator.
        { QStringLiteral("C:\\Users\\a\\scan.pdf"), kPDF, QStringLiteral("scan.pdf") },
        { QStringLiteral("../../etc/passwd"), kNone, QStringLiteral("passwd.bin") },
        { QStringLiteral("..\\..\\boot.ini"), kNone, QStringLiteral("boot.ini") },
        { QStringLiteral("folder/"), kPNG, QStringLiteral("Receipt.png") },
        { QStringLiteral(".."), kPDF, QStringLiteral("Receipt.pdf") },
        { QStringLiteral("a/.."), kNone, QStringLiteral("Receipt.bin") },
        // Each allowed type: its own extensions kept as written, else its usual one.
        { QStringLiteral("IMG_1.JPG"), kJPEG, QStringLiteral("IMG_1.JPG") },
        { QStringLiteral("shot.jpeg"), kJPEG, QStringLiteral("shot.jpeg") },
        { QStringLiteral("shot.jpe"), kJPEG, QStringLiteral("shot.jpe") },
        { QStringLiteral("photo.png"), kJPEG, QStringLiteral("photo.png.jpg") },
        { QStringLiteral("scan.PNG"), kPNG, QStringLiteral("scan.PNG") },
        { QStringLiteral("live.HEIF"), QStringLiteral("image/heic"), QStringLiteral("live.HEIF") },
        { QStringLiteral("live.heic"), QStringLiteral("image/heif"), QStringLiteral("live.heic") },
        { QStringLiteral("live"), QStringLiteral("image/heif"), QStringLiteral("live.heic") },
        { QStringLiteral("bill.pdf.exe"), kPDF, QStringLiteral("bill.pdf.exe.pdf") },
        // Any other type, or none, keeps an extension of the right shape, else ends in ".bin".
        { QStringLiteral("report"), kNone, QStringLiteral("report.bin") },
        { QStringLiteral("report.docx"), QStringLiteral("application/octet-stream"),
          QStringLiteral("report.docx") },
        { QStringLiteral("notes.tar.gz"), kNone, QStringLiteral("notes.tar.gz") },
        { QStringLiteral("run.desktop"), QStringLiteral("text/plain"),
          QStringLiteral("run.desktop") },
        { QStringLiteral("odd.p-f"), kNone, QStringLiteral("odd.p-f.bin") },
        { QStringLiteral("long.abcdefghijklmnopq"), kNone,
          QStringLiteral("long.abcdefghijklmnopq.bin") },
        { QStringLiteral("data.x1"), kNone, QStringLiteral("data.x1") },
        // The type is matched in any letter case.
        { QStringLiteral("scan.png"), QStringLiteral("IMAGE/PNG"), QStringLiteral("scan.png") },
        { QStringLiteral("photo.png"), QStringLiteral("IMAGE/JPEG"),
          QStringLiteral("photo.png.jpg") },
        { QStringLiteral("doc"), QStringLiteral("Application/PDF"), QStringLiteral("doc.pdf") },
        // Edge shapes of stem and extension.
        { QStringLiteral(".pdf"), kPDF, QStringLiteral("Receipt.pdf") },
        { QStringLiteral("name."), kPNG, QStringLiteral("name..png") },
        { QStringLiteral("   "), kPNG, QStringLiteral("Receipt.png") },
        { kNone, kNone, QStringLiteral("Receipt.bin") },
        { QStringLiteral("x.p-f"), kPDF, QStringLiteral("x.p-f.pdf") },
        // Control and format characters, newlines and ":" vanish.
        { QStringLiteral("a:b\n.pdf"), kPDF, QStringLiteral("ab.pdf") },
        { QStringLiteral("in\tvoice\u0000\r.pdf"), kPDF, QStringLiteral("invoice.pdf") },
        { QStringLiteral("bill\u202Efdp.exe"), kNone, QStringLiteral("billfdp.exe") },
        { QStringLiteral("  \u2028scan.pdf  "), kPDF, QStringLiteral("scan.pdf") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(AttachmentFilename::safeBasename(c.name, c.mime, QStringLiteral("en-US")),
                  c.expected);
    }
}

TEST(AttachmentFilenameTest, LongNamesKeepWholeCharactersWithin240Bytes)
{
    struct Case
    {
        QString stemPiece;
        int repeats;
        qsizetype keptPieces;
    };
    const Case cases[] = {
        { QStringLiteral("x"), 300, 236 }, // 239 - 3 bytes of "pdf"
        { QStringLiteral("凭"), 100, 78 }, // 3 bytes each: 234 of at most 236
        { QStringLiteral("e\u0301"), 100, 78 }, // one cluster of 3 bytes, never split
    };
    for (const Case &c : cases) {
        const QString name = c.stemPiece.repeated(c.repeats) + QStringLiteral(".pdf");
        const QString result
            = AttachmentFilename::safeBasename(name, kPDF, QStringLiteral("en-US"));
        EXPECT_EQ(result, c.stemPiece.repeated(c.keptPieces) + QStringLiteral(".pdf"));
        EXPECT_LE(result.toUtf8().size(), 240);
    }
}

TEST(AttachmentFilenameTest, DefaultBaseNameFollowsTheLanguage)
{
    struct Case
    {
        const char *locale;
        QString expected;
    };
    const Case cases[] = {
        { "id-ID", QStringLiteral("Bukti.pdf") },   { "vi", QStringLiteral("Chứng từ.pdf") },
        { "en-GB", QStringLiteral("Receipt.pdf") }, { "zh-Hans", QStringLiteral("凭证.pdf") },
        { "fr-FR", QStringLiteral("凭证.pdf") },
    };
    for (const Case &c : cases)
        EXPECT_EQ(AttachmentFilename::safeBasename(kNone, kPDF, QLatin1String(c.locale)),
                  c.expected);
}

} // namespace
