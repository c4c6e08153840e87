// The picker's failure message names the files it turned away. A name of 255 characters without a
// space breaks inside itself: neither the entry sheet nor the record detail pane grows wider than
// its place and scrolls sideways, and the whole message stands in the lines it is given.
#include "entry/TransactionForm.h"
#include "entry/TransactionFormModel.h"
#include "foundation/LedgerPageScroll.h"
#include "gallery/GalleryRenderer.h"
#include "gallery/GallerySamples.h"
#include "ledger/TransactionDetailView.h"
#include "receipts/ReceiptPicker.h"
#include "receipts/ReceiptPickerText.h"
#include "support/TestFonts.h"
#include "ui/entry/EntryFormFixture.h"

#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The message of a batch with one file turned away, named as a file system allows at its longest.
QString failureMessage()
{
    return ReceiptPickerText::batchMessage(1, 1, QStringLiteral("en-US")) + QLatin1Char('\n')
        + GalleryLongest::fileName(QStringLiteral(".png"))
        + QStringLiteral(": This file is not an image.");
}

void expectNoSidewaysScroll(ReceiptPicker &picker, const QString &message)
{
    QLabel *shown = nullptr;
    for (QLabel *label : picker.findChildren<QLabel *>()) {
        if (label->isVisible() && label->text() == message)
            shown = label;
    }
    ASSERT_NE(shown, nullptr) << "the message is shown";
    EXPECT_GE(shown->height(), shown->heightForWidth(shown->width())) << "no line is cut off";

    const QScrollArea *scroll = enclosingScrollArea(&picker);
    ASSERT_NE(scroll, nullptr);
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width())
        << "the content is " << scroll->widget()->width() << " px wide in a view of "
        << scroll->viewport()->width() << " px";
    EXPECT_LE(picker.mapTo(scroll->widget(), QPoint(picker.width(), 0)).x(),
              scroll->viewport()->width());
}

class ReceiptFailureWrapTest : public EntryFormTest
{
protected:
    void SetUp() override
    {
        useApplicationStartup();
        EntryFormTest::SetUp();
    }
};

TEST_F(ReceiptFailureWrapTest, AnUnbrokenFileNameWrapsInTheEntrySheetAndTheDetailPane)
{
    ReceiptPicker::Arrangement failed;
    failed.importMessage = failureMessage();

    {
        SCOPED_TRACE("the entry sheet");
        TransactionForm form(*m_store, m_store.settings(), QStringLiteral("expense"),
                             QStringLiteral("A"));
        form.model().toggleAccessory(TransactionFormModel::Accessory::receipts);
        form.receiptPicker()->arrange(failed);
        form.show();
        GalleryRenderer::settleLayouts();
        expectNoSidewaysScroll(*form.receiptPicker(), *failed.importMessage);
    }
    {
        SCOPED_TRACE("the record detail pane");
        const LedgerTransaction income = m_store->snapshot()->transactions.first();
        TransactionDetailView pane(*m_store, income, {});
        pane.setReceiptsExpanded(true);
        pane.resize(420, 900);
        pane.show();
        GalleryRenderer::settleLayouts();
        ASSERT_NE(pane.receiptPicker(), nullptr);
        pane.receiptPicker()->arrange(failed);
        GalleryRenderer::settleLayouts();
        expectNoSidewaysScroll(*pane.receiptPicker(), *failed.importMessage);
    }
}

} // namespace
