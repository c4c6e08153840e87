// The received side of a transfer repeats the amount typed on the sent side. However long the
// typed text, at the standard and the largest text size, it stays within its side: it wraps at
// its blanks, and a figure wider than the side stands smaller, whole.
#include "entry/EntryMoneyPanels.h"
#include "entry/TransactionForm.h"
#include "gallery/GalleryRenderer.h"
#include "support/TestFonts.h"
#include "ui/entry/EntryFormFixture.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>

namespace {

class EntryRepeatedAmountTest : public EntryFormTest
{
};

TEST_F(EntryRepeatedAmountTest, TheRepeatedAmountStaysWithinItsSide)
{
    useApplicationStartup();
    const QString typed[] = {
        QStringLiteral("12345678901234567890123456789012"),
        QStringLiteral("Công ty Trách nhiệm Hữu hạn Thương mại Dịch vụ Xuất nhập khẩu Hoàng Long"),
        QStringLiteral("CÔNGTYTRÁCHNHIỆMHỮUHẠNTHƯƠNGMẠIDỊCHVỤXUẤTNHẬPKHẨUHOÀNGLONGPHƯƠNGNAM"),
    };
    for (const int pixels : { 13, 24 }) {
        const ScopedTextSize size(pixels);
        for (const QString &text : typed) {
            SCOPED_TRACE(text.toStdString() + " at " + std::to_string(pixels) + " px");
            TransactionForm form(*m_store, m_store.settings(), QStringLiteral("transfer"),
                                 QStringLiteral("A"));
            form.resize(650, 700);
            form.show();
            QApplication::processEvents();
            EntryAmountField *sent = form.pairedPanels()->sent()->amountField();
            sent->selectAll();
            sent->insert(text);
            GalleryRenderer::settleLayouts();
            const EntryPairedSide *received = form.pairedPanels()->received();
            ASSERT_EQ(sent->text(), text) << "the field took another text than typed";
            const QStringList cut = GalleryRenderer::clippedTexts(received);
            EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        }
    }
}

} // namespace
