// What the receipt card shows of a document: fields only when they hold something, captions in
// the document's own language, and a header that stacks when the width runs out.
#include "receipts/TransactionReceiptCard.h"
#include "support/QStringPrinting.h"

#include "foundation/L.h"
#include "gallery/GalleryRenderer.h"
#include "shared/EntryCopy.h"
#include "support/TestFonts.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TransactionReceiptDocument cardDocument(const char *locale)
{
    TransactionReceiptDocument d;
    d.recordID = QStringLiteral("t1");
    d.company = QStringLiteral("Toko");
    d.title = QStringLiteral("Rent");
    d.date = QStringLiteral("Mar 4, 2026");
    d.lines = { { QStringLiteral("a1:IDR"), QStringLiteral("Kas"), QStringLiteral("IDR −5.000") } };
    d.member = QStringLiteral("Dewi");
    d.recordedAt = QStringLiteral("—");
    d.locale = QString::fromLatin1(locale);
    return d;
}

QStringList cardTexts(const TransactionReceiptCard &card)
{
    QStringList texts;
    for (const QLabel *label : card.findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

TEST(TransactionReceiptCard, EmptyStatusReferenceAndNoteLeaveNoCaptionBehind)
{
    struct Case
    {
        const char *name;
        QString status, reference, note;
    };
    const QString vi = QStringLiteral("vi-VN");
    const QString reference = RefundEntryCopy::text(QStringLiteral("referenceLabel"), vi);
    const QString noteCaption = L{ vi }(QStringLiteral("note"));
    const Case cases[] = {
        { "plain", {}, {}, {} },
        { "everything", QStringLiteral("Đã đảo"), QStringLiteral("PO-1"), QStringLiteral("a\nb") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TransactionReceiptDocument d = cardDocument("vi-VN");
        d.status = c.status;
        d.reference = c.reference;
        d.note = c.note;
        const TransactionReceiptCard card(d);
        const QStringList texts = cardTexts(card);
        EXPECT_EQ(texts.contains(reference), !c.reference.isEmpty());
        EXPECT_EQ(texts.contains(noteCaption), !c.note.isEmpty());
        EXPECT_EQ(card.findChild<QLabel *>(QStringLiteral("receiptStatus")) != nullptr,
                  !c.status.isEmpty());
        // Captions follow the document, whatever the interface says now.
        EXPECT_TRUE(texts.contains(EntryCopy::text(QStringLiteral("recordedTime"), vi)));
        EXPECT_TRUE(texts.contains(L{ vi }(QStringLiteral("recordID"))));
        EXPECT_TRUE(texts.contains(QStringLiteral("IDR −5.000")));
    }
}

TEST(TransactionReceiptCard, ALongNoteGrowsTheCardAndANarrowOneStacksTheHeader)
{
    TransactionReceiptDocument d = cardDocument("en-US");
    const TransactionReceiptCard shortCard(d);
    d.note = QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("word "));
    TransactionReceiptCard longCard(d);
    EXPECT_GT(longCard.heightForWidth(360), shortCard.heightForWidth(360));

    longCard.resize(480, longCard.heightForWidth(480));
    EXPECT_FALSE(longCard.isHeaderStacked());
    const int wideHeight = longCard.heightForWidth(480);
    longCard.resize(170, longCard.heightForWidth(170));
    EXPECT_TRUE(longCard.isHeaderStacked());
    EXPECT_GT(longCard.height(), wideHeight);
}

// The largest amounts the books hold, on a card as narrow as a record's pane leaves it at the
// larger text sizes: each amount wraps at its blank, the currency above the figure, and where
// the figure alone is wider than the card it stands smaller on its line; no figure is broken.
TEST(TransactionReceiptCard, TheLargestAmountsStayWholeAtLargerTextSizes)
{
    useApplicationStartup();
    struct Case
    {
        const char *locale;
        QString amount;
    };
    const Case cases[] = {
        { "id-ID", QStringLiteral("IDR −90.000.000.000") },
        { "zh-Hans", QStringLiteral("IDR −90,000,000,000") },
        { "en-US", QStringLiteral("USD −90,000,000,000.00") },
    };
    // The text sizes 1.6, 1.75 and 1.8 times the standard one, as the settings make them.
    for (const int pixels : { 21, 23, 24 }) {
        const ScopedTextSize size(pixels);
        for (const Case &c : cases) {
            for (const int width : { 300, 323, 360, 420 }) {
                SCOPED_TRACE(c.amount.toStdString() + " at " + std::to_string(pixels) + " px, "
                             + std::to_string(width) + " wide");
                TransactionReceiptDocument d = cardDocument(c.locale);
                d.lines = { { QStringLiteral("a1:IDR"), QStringLiteral("Kas"), c.amount },
                            { QStringLiteral("a2:IDR"), QStringLiteral("Bank"), c.amount } };
                TransactionReceiptCard card(d);
                card.resize(width, card.heightForWidth(width));
                card.show();
                const QStringList cut = GalleryRenderer::clippedTexts(&card);
                EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
            }
        }
    }
}

} // namespace
