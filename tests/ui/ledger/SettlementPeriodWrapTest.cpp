// A dividend payment's detail pane lists the advance offsets of its allocation with the
// allocation's period, free text as long as the service keeps one: typed without a space, the
// period wraps inside the pane instead of widening it.
#include "gallery/GalleryRenderer.h"
#include "ledger/DistributionSettlementSection.h"
#include "ledger/TransactionDetailView.h"
#include "model/CommandTextLimits.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"
#include "ui/dividends/DividendPagesFixture.h"

#include <QLabel>

#include <gtest/gtest.h>

TEST(SettlementPeriodWrapTest, AnUnbrokenPeriodWrapsWithinTheDetailPane)
{
    useApplicationStartup();
    const QString period = QString(QStringLiteral("DIVIDENKUARTALKEEMPAT"))
                               .repeated(10)
                               .left(CommandTextLimits::kShortText);
    LedgerSnapshot s = dividendPagesSnapshot();
    s.dividends->batches[0].period = period;
    // Ana's own advance offset on the allocation she was paid from.
    DividendMovement &offset = s.dividends->movements[2];
    ASSERT_EQ(offset.kind, QStringLiteral("application"));
    offset.participantID = QStringLiteral("p1");
    LedgerTransaction &payment = s.transactions[1];
    ASSERT_EQ(payment.id, QStringLiteral("t-pay1"));
    payment.distributionKind = QStringLiteral("payment");
    payment.dividendMovementID = QStringLiteral("pay1");
    payment.participantName = QStringLiteral("Ana");
    OfflineStore store(s);

    TransactionDetailView pane(*store, payment, {});
    pane.resize(420, 640);
    pane.show();
    GalleryRenderer::settleLayouts();
    auto *section = pane.findChild<DistributionSettlementSection *>();
    ASSERT_NE(section, nullptr);
    ASSERT_TRUE(section->showsSection());
    const QLabel *caption = nullptr;
    for (const QLabel *label : section->findChildren<const QLabel *>()) {
        if (label->text().endsWith(period))
            caption = label;
    }
    ASSERT_NE(caption, nullptr) << section->texts().join('\n').toStdString();
    EXPECT_EQ(pane.width(), 420);
    EXPECT_LE(caption->mapTo(&pane, QPoint(caption->width(), 0)).x(), pane.width());
    EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()));
    EXPECT_GT(caption->height(), 2 * caption->fontMetrics().height());
    EXPECT_TRUE(GalleryRenderer::clippedTexts(&pane).isEmpty())
        << GalleryRenderer::clippedTexts(&pane).join('\n').toStdString();
    EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&pane, QSize(420, 640)).isEmpty())
        << GalleryRenderer::overflowingWidgets(&pane, QSize(420, 640)).join('\n').toStdString();
}
