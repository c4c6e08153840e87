/*
 * Runs pairs of a declared MIME type and some bytes through one matcher and compares each verdict
 * with the one the table expects.
 */
#include "ReceiptType.h"

#include <gtest/gtest.h>

namespace {

TEST(ReceiptTypeTest, OnlyBytesOfTheDeclaredTypePass)
{
    // The explicit length keeps the zero bytes, at which a plain C string would end. The literal
    // is split after \x18 because the f of ftyp is itself a hex digit and would join the escape.
    const QByteArray heic("\0\0\0\x18"
                          "ftypheic\0\0\0\0mif1heic",
                          24);
    // It lists mif1 just as the HEIC sample does, yet is to be refused as image/heif, so that
    // brand alone must not be enough.
    const QByteArray avif("\0\0\0\x18"
                          "ftypavif\0\0\0\0mif1avif",
                          24);
    const QByteArray shortBox("\0\0\0\x08"
                              "ftyp",
                              8);
    struct Case
    {
        const char *mime;
        QByteArray bytes;
        bool accepted;
    } cases[] = {
        { "application/pdf", "%PDF-1.7\n", true },
        { "application/pdf", "%PDF", false },
        { "image/jpeg", "\xFF\xD8\xFF\xE0", true },
        { "image/jpeg", "\x89PNG\r\n\x1A\n", false },
        { "image/png", "\x89PNG\r\n\x1A\n....", true },
        { "image/png", "\x89PNG", false },
        { "image/heic", heic, true },
        { "image/heif", heic, true },
        { "image/heif", avif + QByteArray(8, '\0'), false },
        { "image/heic", shortBox, false },
        // The minor version is no brand, even when its bytes spell one.
        { "image/heic",
          QByteArray("\0\0\0\x10"
                     "ftypavifheic",
                     16),
          false },
        { "image/gif", "GIF89a", false },
        { "IMAGE/PNG", "\x89PNG\r\n\x1A\n", false },
        { "application/pdf", QByteArray(), false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ReceiptType::matches(QString::fromLatin1(c.mime), c.bytes), c.accepted)
            << c.mime << " " << c.bytes.toHex().toStdString();
    }
}

} // namespace
