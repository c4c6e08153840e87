// The receipt sharing sheet's hint under the image reads as a note: caption text at the secondary
// level, its lines starting at the leading edge, 20 points in from either side of the sheet.
#include "receipts/ReceiptShareSheet.h"

#include "foundation/LedgerTextSize.h"
#include "shared/LedgerTypography.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

TransactionReceiptDocument shareDocument()
{
    TransactionReceiptDocument d;
    d.recordID = QStringLiteral("t1");
    d.company = QStringLiteral("Toko");
    d.title = QStringLiteral("Rent");
    d.date = QStringLiteral("Mar 4, 2026");
    d.lines = { { QStringLiteral("a1:IDR"), QStringLiteral("Kas"), QStringLiteral("IDR −5.000") } };
    d.member = QStringLiteral("Dewi");
    d.recordedAt = QStringLiteral("—");
    d.locale = QStringLiteral("en-US");
    return d;
}

TEST(ReceiptShareSheetLookTest, TheHintIsASecondaryCaptionWhoseLinesStartAtTheLeadingEdge)
{
    for (const char *locale : { "zh-Hans", "en-US", "id-ID", "vi-VN" }) {
        SCOPED_TRACE(locale);
        ReceiptShareSheet sheet(nullptr, shareDocument(), QString::fromLatin1(locale));
        sheet.show();
        QApplication::processEvents();
        auto *hint = sheet.findChild<QLabel *>(QStringLiteral("receiptShareHint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignLeading));
        EXPECT_TRUE(hint->wordWrap());
        EXPECT_EQ(hint->foregroundRole(), QPalette::PlaceholderText);
        EXPECT_EQ(hint->font().pointSizeF(),
                  LedgerTypography::font(LedgerTypography::Style::caption).pointSizeF());
        const QPoint left = hint->mapTo(&sheet, QPoint(0, 0));
        EXPECT_EQ(left.x(), 20);
        EXPECT_EQ(sheet.width() - (left.x() + hint->width()), 20);
    }
}

} // namespace
