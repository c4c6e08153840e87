// The picker's rules and texts without a window: the adding rule at the limit, the sentences
// built around numbers in each locale (chosen by the exact code), generated names, byte counts
// in decimal units, the size notes, the icon and the receipts the picker knows.
#include "receipts/ReceiptPickerText.h"

#include "receipts/ReceiptCompressor.h"
#include "service/APIError.h"
#include "shared/EntryWords.h"

#include <QMimeData>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

namespace {

// Feeds fixed inputs straight to the ReceiptPickerText functions and compares the results with
// literal sentences, with words looked up in EntryWords, or with hand-built records. The tests
// share no state, so they can run in any order. Rules that depend on language or content are
// written as tables of rows, and the loop over them names the failing row. Failures reach the text
// functions as std::exception_ptr, so the tests wrap typed exceptions before asking for the
// sentence.
TEST(ReceiptPickerTextTest, AddingStopsAtTenAndWhileBusyOrUploading)
{
    // Nine receipts still leave room for a tenth, while ten refuse another. The rows with a flag
    // set keep the count at 0, so the flag alone can be the reason for the refusal.
    EXPECT_TRUE(ReceiptPickerText::canAdd(false, 9, false));
    EXPECT_FALSE(ReceiptPickerText::canAdd(false, 10, false));
    EXPECT_FALSE(ReceiptPickerText::canAdd(true, 0, false));
    EXPECT_FALSE(ReceiptPickerText::canAdd(false, 0, true));
}

TEST(ReceiptPickerTextTest, LimitSentenceByExactLocale)
{
    struct Case
    {
        const char *locale;
        qsizetype count;
        const char *text;
    };
    // The number offered is 10 minus the count, so 7 gives 3, and it stops at 0: a count of 12
    // must not read as -2. A code has to match in full: "en" and "en-GB" get the Chinese sentence,
    // not the en-US one.
    const Case cases[] = {
        { "en-US", 7, "Up to 10 receipts per transaction. You can add 3 more files." },
        { "en-US", 12, "Up to 10 receipts per transaction. You can add 0 more files." },
        { "id-ID", 8, "Maksimal 10 bukti per transaksi. Anda dapat menambah 2 berkas lagi." },
        { "vi-VN", 0, "Tối đa 10 chứng từ mỗi giao dịch. Có thể thêm 10 tệp." },
        { "zh-CN", 9, "每笔最多 10 个凭证，还可以添加 1 个。" },
        { "en", 7, "每笔最多 10 个凭证，还可以添加 3 个。" },
        { "en-GB", 7, "每笔最多 10 个凭证，还可以添加 3 个。" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReceiptPickerText::limitMessage(c.count, QString::fromLatin1(c.locale)),
                  QString::fromUtf8(c.text))
            << c.locale << " " << c.count;
}

TEST(ReceiptPickerTextTest, GeneratedNamesFollowTheInterfaceLanguage)
{
    // The extension goes through as given; only the word before the dot changes with the locale.
    EXPECT_EQ(
        ReceiptPickerText::generatedReceiptName(QStringLiteral("png"), QStringLiteral("en-US")),
        QStringLiteral("Receipt.png"));
    EXPECT_EQ(
        ReceiptPickerText::generatedReceiptName(QStringLiteral("jpg"), QStringLiteral("zh-CN")),
        QStringLiteral("凭证.jpg"));
    EXPECT_EQ(
        ReceiptPickerText::generatedReceiptName(QStringLiteral("heic"), QStringLiteral("id-ID")),
        QStringLiteral("Bukti.heic"));
    EXPECT_EQ(
        ReceiptPickerText::generatedReceiptName(QStringLiteral("pdf"), QStringLiteral("vi-VN")),
        QStringLiteral("Chứng từ.pdf"));
}

// Pinned for Debian's Qt 6.4 locale data.
TEST(ReceiptPickerTextTest, ByteCountsInDecimalUnits)
{
    struct Case
    {
        const char *locale;
        qint64 bytes;
        const char *text;
    };
    // 1'228'800 bytes can't tell the unit size apart, since it rounds to 1.2 with a divisor of
    // 1000 or 1024. The rows that can are 512'000, which would read 500 in 1024s, and 10'485'760,
    // which would read 10.0 instead of 10.5. The decimal mark follows the locale: a comma for
    // id-ID and vi-VN, a point for zh-CN and en-US.
    const Case cases[] = {
        { "en-US", 512, "512 bytes" },    { "en-US", 512'000, "512 kB" },
        { "en-US", 1'228'800, "1.2 MB" }, { "en-US", 10'485'760, "10.5 MB" },
        { "id-ID", 1'228'800, "1,2 MB" }, { "vi-VN", 1'228'800, "1,2 MB" },
        { "zh-CN", 1'228'800, "1.2 MB" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReceiptPickerText::byteCount(c.bytes, QString::fromLatin1(c.locale)),
                  QString::fromUtf8(c.text))
            << c.locale << " " << c.bytes;
}

TEST(ReceiptPickerTextTest, SizeNotes)
{
    // The label is looked up, not spelled out, so rewording it leaves this test standing; the
    // figures and the kind of space at each place are pinned. The space between the first figure
    // and the arrow is an ordinary one, where the line may wrap.
    const QString en = QStringLiteral("en-US");
    // Each figure and the arrow before the second are joined by no-break spaces.
    EXPECT_EQ(ReceiptPickerText::sizeText({ 4'900'000, 1'100'000 }, en),
              EntryWords::text(QStringLiteral("compressedUpload"), en)
                  + QStringLiteral(" 4.9\u00A0MB →\u00A01.1\u00A0MB"));
    EXPECT_EQ(ReceiptPickerText::uploadedSizeText(184'000, en),
              EntryWords::text(QStringLiteral("uploadedCompressed"), en)
                  + QStringLiteral(" · 184\u00A0kB"));
}

// A note too wide for its line wraps between its words, never inside a figure: wherever a line
// may break, no figure (with the arrow that leads to the second) is split.
TEST(ReceiptPickerTextTest, SizeNotesNeverBreakAFigure)
{
    struct Case
    {
        QString note;
        QStringList figures;
    };
    QList<Case> cases;
    for (const char *code : { "zh-CN", "id-ID", "vi-VN", "en-US" }) {
        const QString locale = QString::fromLatin1(code);
        const auto figure = [&](qint64 bytes) {
            return ReceiptPickerText::byteCount(bytes, locale);
        };
        // The arrow is part of the second search text, so the search lands on the second figure
        // even if both sizes read the same.
        cases.append({ ReceiptPickerText::sizeText({ 4'900'000, 1'100'000 }, locale),
                       { figure(4'900'000), QStringLiteral("→ ") + figure(1'100'000) } });
        cases.append({ ReceiptPickerText::sizeText({ 97'000, 96'500 }, locale),
                       { figure(97'000), QStringLiteral("→ ") + figure(96'500) } });
        cases.append({ ReceiptPickerText::uploadedSizeText(184'000, locale), { figure(184'000) } });
    }
    for (const Case &c : std::as_const(cases)) {
        // One character replaces one character, so a position found in plain is also valid in
        // c.note. The search needs this copy because byteCount writes an ordinary space where the
        // note has a no-break one; the boundary finder gets the real note, whose no-break spaces
        // are under test.
        QString plain = c.note;
        plain.replace(QChar(QChar::Nbsp), QLatin1Char(' '));
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, c.note);
        for (const QString &figure : c.figures) {
            const qsizetype start = plain.indexOf(figure);
            // A miss ends the test here: with start at -1 the loop below would check positions
            // that belong to no figure.
            ASSERT_GE(start, 0) << c.note.toStdString() << " lacks " << figure.toStdString();
            // The ends are left out because a break just before or just after a figure is allowed.
            // A figure of 6 characters found at 10 is checked at 11 to 15.
            for (qsizetype at = start + 1; at < start + figure.size(); ++at) {
                breaks.setPosition(at);
                EXPECT_FALSE(breaks.isAtBoundary()) << c.note.toStdString() << " may break at "
                                                    << at << " inside " << figure.toStdString();
            }
        }
    }
}

TEST(ReceiptPickerTextTest, PreparationFailuresShareOneMessage)
{
    const QString en = QStringLiteral("en-US");
    for (auto c :
         { ReceiptCompressionError::Case::unreadableImage,
           ReceiptCompressionError::Case::outputFailed, ReceiptCompressionError::Case::tooLarge })
        EXPECT_EQ(ReceiptPickerText::compressionError(
                      std::make_exception_ptr(ReceiptCompressionError(c)), en),
                  EntryWords::text(QStringLiteral("compressionFailed"), en));
    // An error from the service must not be hidden behind the shared message. The test pins only
    // that the text differs, not what it says.
    const auto service = std::make_exception_ptr(APIError(413, QStringLiteral("FILE_TOO_LARGE")));
    EXPECT_NE(ReceiptPickerText::compressionError(service, en),
              EntryWords::text(QStringLiteral("compressionFailed"), en));
}

TEST(ReceiptPickerTextTest, OnlyBytesOfNoPictureKindAreNoImage)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *mime;
        // True means no exception is expected, not that the bytes decode: the broken PNG passes by
        // its leading bytes, and JPEG bytes pass under the PNG type.
        bool picture;
    } cases[] = {
        { "text named PNG", "Lunch with the supplier\n", "image/png", false },
        { "text named JPEG", "Lunch with the supplier\n", "image/jpeg", false },
        { "PDF named JPEG", "%PDF-1.7\n%%EOF\n", "image/jpeg", false },
        { "empty file named PNG", "", "image/png", false },
        { "broken PNG", "\x89PNG\r\n\x1A\nbroken", "image/png", true },
        { "JPEG named PNG", "\xFF\xD8\xFF\xE0 rest", "image/png", true },
        { "text declared as PDF", "Lunch", "application/pdf", true }, // the service judges it
    };
    for (const auto &c : cases) {
        bool refused = false;
        try {
            ReceiptPickerText::requirePicture(c.bytes, QLatin1String(c.mime));
        } catch (const ReceiptPickerText::NotAnImage &) {
            refused = true;
        }
        EXPECT_EQ(refused, !c.picture) << c.name;
    }
    const auto notAnImage = std::make_exception_ptr(ReceiptPickerText::NotAnImage());
    for (const char *locale : { "zh-CN", "en-US", "id-ID", "vi-VN" }) {
        const QString message
            = ReceiptPickerText::compressionError(notAnImage, QLatin1String(locale));
        EXPECT_EQ(message, EntryWords::text(QStringLiteral("notAnImage"), QLatin1String(locale)));
        EXPECT_EQ(ReceiptPickerText::intakeError(notAnImage, QLatin1String(locale)), message);
        EXPECT_NE(message,
                  EntryWords::text(QStringLiteral("compressionFailed"), QLatin1String(locale)));
        // If the lookup handed back its key for a missing word, both sides of the equality check
        // above would agree on the key. This line catches that.
        EXPECT_NE(message, QStringLiteral("notAnImage")) << locale;
    }
}

TEST(ReceiptPickerTextTest, TypesFromExtensionsAndTheClipboard)
{
    EXPECT_EQ(ReceiptPickerText::mimeForFileName(QStringLiteral("a.PDF")),
              QStringLiteral("application/pdf"));
    EXPECT_EQ(ReceiptPickerText::mimeForFileName(QStringLiteral("b.jpeg")),
              QStringLiteral("image/jpeg"));
    EXPECT_EQ(ReceiptPickerText::mimeForFileName(QStringLiteral("noextension")),
              QStringLiteral("application/octet-stream"));

    QMimeData data;
    EXPECT_FALSE(ReceiptPickerText::pastedReceipt(&data));
    // The PDF is put in first and the JPEG second, yet the JPEG is returned, so the order of
    // insertion doesn't decide.
    data.setData(QStringLiteral("application/pdf"), "%PDF-");
    data.setData(QStringLiteral("image/jpeg"), "\xFF\xD8\xFF");
    EXPECT_EQ(
        ReceiptPickerText::pastedReceipt(&data),
        (PastedReceipt{ "\xFF\xD8\xFF", QStringLiteral("image/jpeg"), QStringLiteral("jpg") }));
    // A PNG added last wins over both. The bytes "png" are no real picture: the choice goes by the
    // declared format.
    data.setData(QStringLiteral("image/png"), "png");
    EXPECT_EQ(ReceiptPickerText::pastedReceipt(&data)->mime, QStringLiteral("image/png"));
}

TEST(ReceiptPickerTextTest, KnownReceiptsAndTheirIcons)
{
    const Attachment mine{ QStringLiteral("a1"),
                           std::nullopt,
                           QStringLiteral("mine.pdf"),
                           QStringLiteral("application/pdf"),
                           10,
                           QString() };
    LedgerSnapshot snapshot;
    snapshot.attachments = { { QStringLiteral("a1"), QStringLiteral("t"), QStringLiteral("old.png"),
                               QStringLiteral("image/png"), 20, QString() },
                             { QStringLiteral("a2"), QStringLiteral("t"), QStringLiteral("b.pdf"),
                               QStringLiteral("Application/PDF"), 30, QString() } };
    // The result follows the order of the requested ids, not that of the snapshot: a2 comes first,
    // then a1. The id zz is known to neither source and is dropped, so three ids give two
    // receipts.
    const QList<Attachment> known = ReceiptPickerText::availableAttachments(
        { QStringLiteral("a2"), QStringLiteral("zz"), QStringLiteral("a1") }, { mine }, snapshot);
    ASSERT_EQ(known.size(), 2);
    EXPECT_EQ(known[0].name, QStringLiteral("b.pdf"));
    EXPECT_EQ(known[1], mine); // the picker's own record wins
    EXPECT_TRUE(ReceiptPickerText::availableAttachments({ QStringLiteral("a1") }, {}, std::nullopt)
                    .isEmpty());

    EXPECT_EQ(ReceiptPickerText::symbol(mine), QStringLiteral("doc"));
    EXPECT_EQ(ReceiptPickerText::symbol(known[0]), QStringLiteral("photo")); // other letter case
    EXPECT_EQ(ReceiptPickerText::symbol(std::nullopt), QStringLiteral("photo"));
}

} // namespace
