// Receipts: what is kept, byte-exact downloads, links and who may see them.
#include "LedgerFixture.h"

#include <QBuffer>
#include <QImage>

namespace {

// Adds helpers for making file contents and sending them. Tests that expect a refusal use upload()
// alone; those that need the stored receipt pass its reply on to uploaded().
class ReceiptsTest : public LedgerTest
{
protected:
    // Produces a small real image in memory. The result of save() is not checked here: a format
    // that Qt cannot write leaves the array empty.
    static QByteArray encoded(const char *format)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        // The buffer writes straight into bytes, which is declared first and so outlives it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }
    // The leading boxes of an HEIF still image; the service looks at no more than that.
    static QByteArray heif()
    {
        // The lengths are given explicitly because the data contains zero bytes, at which a plain
        // C string would end. The first literal is split after \x18 because the f of ftyp is a
        // hexadecimal digit and would otherwise be read as part of the escape.
        return QByteArray("\0\0\0\x18"
                          "ftypheic\0\0\0\0mif1heic",
                          24)
            + QByteArray("\0\0\0\x08"
                         "mdat",
                         8);
    }
    // Returns the raw reply without judging it, so that refusals can be examined too. The contents
    // travel as Base64 text inside the JSON body.
    static RawReply upload(const QString &token, const QString &name, const QString &mime,
                           const QByteArray &bytes)
    {
        const Upload body{ name, mime, QString::fromLatin1(bytes.toBase64()) };
        return send("POST", QStringLiteral("v1/attachments"), Json::encode(body), token);
    }
    // Uses EXPECT because the ASSERT macros need a function that returns void. A refused upload is
    // therefore reported here, and decoding still goes on.
    static Attachment uploaded(const RawReply &reply)
    {
        EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
        return Json::decode<Attachment>(reply.body);
    }
};

TEST_F(ReceiptsTest, AllowedTypesRoundTripByteExact)
{
    const AuthResponse finance = demo("finance");
    struct Case
    {
        const char *name;
        const char *mime;
        QByteArray bytes;
    } cases[] = {
        { "scan.pdf", "application/pdf", QByteArray("%PDF-1.4\n1 0 obj\n<<>>\nendobj\n%%EOF\n") },
        { "photo.jpg", "image/jpeg", encoded("JPG") },
        { "shot.png", "image/png", encoded("PNG") },
        { "IMG_0001.HEIC", "image/heic", heif() },
        { "still.heif", "image/heif", heif() },
    };
    for (const Case &c : cases) {
        // Catches an image format that could not be written on this machine, which would otherwise
        // look like a refusal by the service.
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        const Attachment stored = uploaded(upload(finance.token, c.name, c.mime, c.bytes));
        EXPECT_EQ(stored.name, c.name);
        EXPECT_EQ(stored.mime, c.mime);
        // Counts the decoded bytes, not the longer Base64 text that was sent.
        EXPECT_EQ(stored.byteCount, c.bytes.size()) << c.name;
        EXPECT_FALSE(stored.transactionID) << c.name;
        const RawReply download
            = call("GET", QStringLiteral("v1/attachments/%1").arg(stored.id), {}, finance.token);
        EXPECT_EQ(download.status, 200) << c.name;
        // Byte equality also rules out that the service stores images anew: encoding a JPEG again
        // would generally change its bytes.
        EXPECT_EQ(download.body, c.bytes) << c.name;
    }
}

// Neither the declared type nor the contents are enough alone. The type must be an allowed one,
// the contents must fit it, and the size limit has an exact edge that is tested from both sides.
TEST_F(ReceiptsTest, ContentsMustMatchTheDeclaredType)
{
    const AuthResponse finance = demo("finance");
    struct Case
    {
        const char *name;
        const char *mime;
        QByteArray bytes;
        int status;
        const char *code;
    } cases[] = {
        { "renamed text file", "application/pdf", "just some notes\n", 415,
          "unsupported_attachment" },
        { "PNG declared as JPEG", "image/jpeg", encoded("PNG"), 415, "unsupported_attachment" },
        { "a word document", "application/msword", "PK\x03\x04", 415, "unsupported_attachment" },
        { "empty file", "image/png", QByteArray(), 415, "unsupported_attachment" },
        { "one byte too many", "application/pdf",
          QByteArray("%PDF-") + QByteArray(10 * 1024 * 1024 - 4, 'x'), 413,
          "attachment_too_large" },
    };
    // Every row uses the name file.pdf, whatever it declares, so the outcome depends on the type
    // and the bytes and not on the file extension.
    for (const Case &c : cases)
        expectRefused(upload(finance.token, QStringLiteral("file.pdf"), c.mime, c.bytes), c);
    // 5 + 10485755 gives 10485760 bytes, exactly 10 MiB, and is accepted. The last row of the
    // table has 5 + 10485756, one byte more, and is refused.
    const QByteArray largest = QByteArray("%PDF-") + QByteArray(10 * 1024 * 1024 - 5, 'x');
    const Attachment big = uploaded(upload(finance.token, "big.pdf", "application/pdf", largest));
    EXPECT_EQ(big.byteCount, largest.size());
    // Until an entry names it, a receipt is not part of the snapshot.
    EXPECT_TRUE(current(finance.token).attachments.isEmpty());
}

// Shows both ways to attach a receipt, by naming it in a new entry and by linking it afterwards,
// and then that a receipt already taken cannot be used again.
TEST_F(ReceiptsTest, ReceiptsLinkToEntriesAndStayWithTheirViewers)
{
    const AuthResponse finance = demo("finance");
    const Account &main = account(finance.snapshot, kMain);
    const QByteArray pdf("%PDF-1.7\n%%EOF\n");
    const Attachment first = uploaded(upload(finance.token, "a.pdf", "application/pdf", pdf));
    // The same bytes as the first upload. It must still become a receipt with an id of its own,
    // since the two are told apart below.
    const Attachment second = uploaded(upload(finance.token, "b.pdf", "application/pdf", pdf));

    TransactionInput input = entry("expense", main.currencies.first(), 300);
    input.sourceAccountID = main.id;
    input.attachmentIDs = { first.id };
    LedgerSnapshot after = snapshotOf(post(finance.token, input));
    const QString id = after.transactions.last().id;
    EXPECT_EQ(after.transactions.last().attachmentIDs, QList<QString>{ first.id });

    // Only the second id is sent. Linking adds to the list and keeps what was there, with the new
    // receipt at the end.
    after = snapshotOf(send("POST", QStringLiteral("v1/transactions/%1/attachments").arg(id),
                            Json::encode(AttachmentLink{ { second.id } }), finance.token));
    EXPECT_EQ(transaction(after, id)->attachmentIDs, (QList<QString>{ first.id, second.id }));
    // The snapshot may hold receipts of other entries, so only the two from this test are checked.
    for (const Attachment &a : after.attachments) {
        if (a.id == first.id || a.id == second.id) {
            EXPECT_EQ(a.transactionID, id);
        }
    }
    // A receipt belongs to one entry only.
    TransactionInput again = input;
    // With the old key this would be a retry and succeed. As a new entry it asks for a receipt
    // that already has one, which is refused with 400.
    again.idempotencyKey = newKey();
    EXPECT_EQ(post(finance.token, again).status, 400);

    // Another company's member cannot fetch it; an unknown id answers alike.
    const AuthResponse stranger = demo("owner");
    // The same 404 for a real and an invented id means that an outsider cannot learn from the
    // answer which receipts exist.
    for (const QString &target : { first.id, QStringLiteral("att_none") }) {
        EXPECT_EQ(
            call("GET", QStringLiteral("v1/attachments/%1").arg(target), {}, stranger.token).status,
            404);
    }
}

// The limit applies to the receipts an entry ends up with, not to the number in a single request.
TEST_F(ReceiptsTest, LinksStopAtTenReceiptsAndNeverReachReversedRecords)
{
    const AuthResponse finance = demo("finance");
    const Account &main = account(finance.snapshot, kMain);
    const QByteArray pdf("%PDF-1.7\n%%EOF\n");
    TransactionInput input = entry("expense", main.currencies.first(), 300);
    input.sourceAccountID = main.id;
    LedgerSnapshot after = snapshotOf(post(finance.token, input));
    const QString id = after.transactions.last().id;
    const QString linkPath = QStringLiteral("v1/transactions/%1/attachments").arg(id);

    QList<QString> ten;
    for (int i = 0; i < 10; ++i)
        ten.append(uploaded(upload(finance.token, QStringLiteral("r%1.pdf").arg(i),
                                   "application/pdf", pdf))
                       .id);
    const QString eleventh = uploaded(upload(finance.token, "r10.pdf", "application/pdf", pdf)).id;

    struct Case
    {
        const char *name;
        QList<QString> ids;
        int status;
        const char *code;
    };
    // The rows depend on their order. The first is refused and links nothing, the second links
    // nine, and the third sends the ninth and tenth, of which only the tenth is new, making ten.
    // The last row then fails even though it names a single receipt.
    const Case cases[] = {
        { "eleven at once", ten + QList<QString>{ eleventh }, 400, "invalid_input" },
        { "nine", ten.mid(0, 9), 200, "" },
        { "the tenth again with one already listed", ten.mid(8, 2), 200, "" },
        { "an eleventh", { eleventh }, 400, "invalid_input" },
    };
    for (const Case &c : cases) {
        const RawReply reply
            = send("POST", linkPath, Json::encode(AttachmentLink{ c.ids }), finance.token);
        EXPECT_EQ(reply.status, c.status) << c.name << " " << reply.body.toStdString();
        // A successful reply has no error code to compare, so the code is read only for refusals.
        if (c.status != 200) {
            EXPECT_EQ(errorCode(reply), c.code) << c.name;
        }
    }
    // Equality with the original list shows three things at once: the refused requests added
    // nothing, the repeated id is not listed twice, and the upload order is kept.
    EXPECT_EQ(transaction(current(finance.token), id)->attachmentIDs, ten);

    // Once reversed, neither the record nor its reversal takes another receipt.
    TransactionInput other = entry("expense", main.currencies.first(), 100);
    other.sourceAccountID = main.id;
    const QString otherID = snapshotOf(post(finance.token, other)).transactions.last().id;
    const Reversal reversal{ QStringLiteral("typo"), newKey(), other.date };
    const LedgerSnapshot reversed
        = snapshotOf(send("POST", QStringLiteral("v1/transactions/%1/reverse").arg(otherID),
                          Json::encode(reversal), finance.token));
    const QString reversalID = *transaction(reversed, otherID)->reversedBy;
    // The eleventh receipt is still free, since both earlier attempts to link it were refused. The
    // 409 is therefore about the reversed record and not about a receipt in use.
    for (const QString &target : { otherID, reversalID }) {
        const RawReply reply
            = send("POST", QStringLiteral("v1/transactions/%1/attachments").arg(target),
                   Json::encode(AttachmentLink{ { eleventh } }), finance.token);
        EXPECT_EQ(reply.status, 409) << target.toStdString();
        EXPECT_EQ(errorCode(reply), "transaction_reversed") << target.toStdString();
    }
}

// The same limit of ten, this time for the list sent with a new entry. The refusal has to be
// complete: no entry and no receipt marked as taken.
TEST_F(ReceiptsTest, AnEntryNamesAtMostTenReceipts)
{
    const AuthResponse finance = demo("finance");
    const Account &main = account(finance.snapshot, kMain);
    const QByteArray pdf("%PDF-1.7\n%%EOF\n");
    QList<QString> ids;
    for (int i = 0; i < 11; ++i)
        ids.append(uploaded(upload(finance.token, "r.pdf", "application/pdf", pdf)).id);

    TransactionInput input = entry("expense", main.currencies.first(), 300);
    input.sourceAccountID = main.id;
    input.attachmentIDs = ids;
    const RawReply refused = post(finance.token, input);
    EXPECT_EQ(refused.status, 400);
    EXPECT_TRUE(refused.body.contains("invalid_input")) << refused.body.toStdString();
    // Nothing was booked and no receipt was taken.
    for (const Attachment &a : current(finance.token).attachments)
        EXPECT_FALSE(ids.contains(a.id));

    // These ten were part of the refused request. Booking them now works only if that request
    // claimed none of them.
    input.attachmentIDs = ids.mid(0, 10);
    // The contents differ from the refused request, so they go under a key of their own.
    input.idempotencyKey = newKey();
    const LedgerSnapshot after = snapshotOf(post(finance.token, input));
    EXPECT_EQ(after.transactions.last().attachmentIDs, ids.mid(0, 10));
}

} // namespace

// A receipt's file name is shown on the receipt card of every member who sees its entry, so it
// follows the rule of names: a name that would turn the text around it, break its line, drive a
// terminal or show nothing is refused; names real files have are taken as given.
TEST_F(ReceiptsTest, AReceiptsNameFollowsTheRuleOfNames)
{
    const AuthResponse finance = demo("finance");
    const QByteArray pdf("%PDF-1.7\n%%EOF\n");
    // The first name shows the danger: after the override character the rest is drawn right to
    // left, so "fdp.exe" reads as "exe.pdf" and the file looks like a PDF. The name with a zero
    // byte is given with its length, 4 + 1 + 4 = 9, because it would otherwise end at "bill".
    const QString refused[] = {
        QStringLiteral("invoice\u202efdp.exe"),
        QStringLiteral("scan\nYour verification code is 000000.pdf"),
        QStringLiteral("\x1b[2Jbill.pdf"),
        QString::fromUtf8("bill\0.pdf", 9),
        QStringLiteral("a\u2066b.pdf"),
        QStringLiteral("\u2800"),
        QStringLiteral("\u0301"),
        QStringLiteral("\ufffc"),
        QStringLiteral(" \u200b "),
    };
    // The contents are the same valid PDF as for the accepted names, so only the name can cause
    // the refusal.
    for (const QString &name : refused) {
        const RawReply reply = upload(finance.token, name, "application/pdf", pdf);
        EXPECT_EQ(reply.status, 400) << name.toStdString() << reply.body.toStdString();
        EXPECT_EQ(errorCode(reply), "invalid_input") << name.toStdString();
    }
    const QString taken[] = {
        QStringLiteral("scan.pdf"),
        QStringLiteral("发票 2024-03.pdf"),
        QStringLiteral("Hóa đơn tháng 3.pdf"),
        QStringLiteral("\u05d7\u05e9\u05d1\u05d5\u05e0\u05d9\u05ea\u200f.pdf"),
        QStringLiteral("Mai\u200e (Hà Nội)\u061c.pdf"),
    };
    for (const QString &name : taken)
        EXPECT_EQ(uploaded(upload(finance.token, name, "application/pdf", pdf)).name, name);
}
