// The advance offsets under a dividend payment take the interface's text styles at every text
// size: the title in the subheadline style at semibold weight, the hint and each offset's notes
// muted in the caption style, and each offset's amount with digits of one width.
#include "foundation/LedgerTextSize.h"
#include "ledger/DistributionSettlementSection.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"
#include "ui/dividends/DividendPagesFixture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Ana's payment from the allocation, with Budi's advance offset on it moved to her.
LedgerSnapshot paymentWithAnOffset()
{
    LedgerSnapshot s = dividendPagesSnapshot();
    s.dividends->movements[2].participantID = QStringLiteral("p1");
    LedgerTransaction &payment = s.transactions[1];
    payment.distributionKind = QStringLiteral("payment");
    payment.dividendMovementID = QStringLiteral("pay1");
    payment.participantName = QStringLiteral("Ana");
    return s;
}

QLabel *labelStarting(const QWidget &root, const QString &start)
{
    for (QLabel *label : root.findChildren<QLabel *>()) {
        if (label->text().startsWith(start))
            return label;
    }
    return nullptr;
}

} // namespace

TEST(DistributionSettlementStylesTest, TheOffsetsTakeTheRampsStylesAtEveryTextSize)
{
    useApplicationStartup();
    using Style = LedgerTextSize::TextStyle;
    for (const int textSize : { 13, 23 }) {
        SCOPED_TRACE(textSize);
        const ScopedTextSize size(textSize);
        OfflineStore store(paymentWithAnOffset());
        DistributionSettlementSection section(*store, QStringLiteral("t-pay1"));
        ASSERT_TRUE(section.showsSection());
        struct Case
        {
            const char *start;
            Style style;
            QFont::Weight weight;
            bool muted;
        };
        for (const Case &c : {
                 Case{ "Advance offsets in this allocation", Style::subheadline, QFont::DemiBold,
                       false },
                 Case{ "These offsets share", Style::caption, QFont::Normal, true },
                 Case{ "Allocation period · ", Style::caption, QFont::Normal, true },
                 Case{ "Original advance date · ", Style::caption, QFont::Normal, true },
             }) {
            SCOPED_TRACE(c.start);
            QLabel *label = labelStarting(section, QString::fromUtf8(c.start));
            ASSERT_TRUE(label) << section.texts().join('\n').toStdString();
            EXPECT_EQ(label->font().pixelSize(), LedgerTextSize::font(c.style).pixelSize());
            EXPECT_EQ(label->font().weight(), c.weight);
            EXPECT_EQ(label->foregroundRole() == QPalette::PlaceholderText, c.muted);
        }
        QLabel *amount = labelStarting(section, QStringLiteral("CNY"));
        ASSERT_TRUE(amount) << section.texts().join('\n').toStdString();
        EXPECT_EQ(amount->font().styleHint(), QFont::Monospace);
    }
}
