// How the record detail draws its symbols and its borderless links: symbols given in points grow
// with the member's text size, the pending receipts' title and the link run carry their symbol
// and progress indicator, and the links into the books and the receipt's share button are accent
// text.
#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerDisclosureButton.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "ledger/TransactionDetailView.h"
#include "receipts/TransactionReceiptView.h"
#include "support/SnapshotBuilders.h"
#include "support/StoreTesting.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace SnapshotBuilders;

namespace {

// A member's own expense with one listed receipt and one uploaded receipt waiting to be linked.
class TransactionDetailLookTest : public OfflineStoreTest
{
protected:
    void SetUp() override
    {
        LedgerSnapshot s = SnapshotBuilders::snapshot(
            grantedMember("m1", { { "a1", { "view", "expense", "correct" } } }));
        s.accounts = { account("a1", { "CNY" }, { { "CNY", 0 } }) };
        m_record = record("t1", "expense", "2025-03-01", { leg("a1", "CNY", -500) });
        m_record.attachmentIDs = { QStringLiteral("r1") };
        s.transactions = { m_record };
        s.attachments = { receipt("r1", QStringLiteral("t1")) };
        setSnapshot(s);
    }

    LedgerTransaction m_record;
};

int drawnSide(const QLabel *label)
{
    const QPixmap pixmap = label->pixmap();
    return int(std::lround(pixmap.width() / pixmap.devicePixelRatio()));
}

TEST_F(TransactionDetailLookTest, SymbolsGivenInPointsGrowWithTheTextSize)
{
    using LedgerTextSize::TextStyle;
    const struct
    {
        const char *symbol;
        std::function<int()> side;
    } cases[] = {
        { "correctionSymbol",
          [] {
              return int(std::lround(LedgerTextSize::scaled(16)));
          } },
        { "correctionChevron",
          [] {
              return LedgerTextSize::font(TextStyle::caption).pixelSize();
          } },
        { "receiptSymbol",
          [] {
              return int(std::lround(LedgerTextSize::scaled(16)));
          } },
    };
    for (const int pixels : { 13, 23 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize textSize(pixels);
        TransactionDetailView detail(store(), m_record, {});
        detail.setReceiptsExpanded(true);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.symbol);
            const auto *symbol = detail.findChild<QLabel *>(QString::fromLatin1(c.symbol));
            ASSERT_NE(symbol, nullptr);
            EXPECT_EQ(drawnSide(symbol), c.side());
        }
    }
}

TEST_F(TransactionDetailLookTest, PendingReceiptsShowTheirSymbolAndALinkRunItsIndicator)
{
    TransactionDetailView detail(store(), m_record, { QStringLiteral("up1") });
    const auto *title = detail.findChild<QWidget *>(QStringLiteral("pendingTitle"));
    ASSERT_NE(title, nullptr);
    const auto *paperclip = title->findChild<QLabel *>(QStringLiteral("symbol"));
    ASSERT_NE(paperclip, nullptr);
    EXPECT_FALSE(paperclip->pixmap().isNull());

    // The run waits for the service's answer; meanwhile the block says it is linking.
    LedgerStoreTestAccess::setToken(store(), QStringLiteral("session"));
    ASSERT_TRUE(detail.canAttach());
    detail.linkPending();
    ASSERT_TRUE(detail.isLinking());
    const auto *linking = detail.findChild<QWidget *>(QStringLiteral("linkingReceipts"));
    ASSERT_NE(linking, nullptr);
    EXPECT_NE(linking->findChild<LedgerActivityIndicator *>(), nullptr);
    // The refused connection ends the run before the pane goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !detail.isLinking(); }, 30'000));
}

TEST_F(TransactionDetailLookTest, TheBorderlessButtonsAreAccentText)
{
    TransactionDetailView detail(store(), m_record, {});
    ASSERT_NE(detail.receiptCard(), nullptr);
    for (QPushButton *link :
         { detail.dividendLink(), detail.capitalLink(), detail.receiptCard()->shareButton() }) {
        SCOPED_TRACE(link->objectName().toStdString());
        EXPECT_EQ(link->palette().color(QPalette::Active, QPalette::ButtonText),
                  LedgerTheme::accent(LedgerTheme::scheme(link->palette())));
    }
}

} // namespace

// Both groups of the receipts section, the receipts and the note on pending ones, are titled as
// groups that open: a chevron before the title that turns down while the group is open.
TEST_F(TransactionDetailLookTest, TheReceiptGroupsAreTitledWithATurningChevron)
{
    TransactionDetailView detail(store(), m_record, { QStringLiteral("up1") });
    detail.resize(520, 900);
    detail.show();
    QApplication::processEvents();
    for (const char *name : { "receiptsTitle", "pendingInfo" }) {
        SCOPED_TRACE(name);
        auto *title = detail.findChild<LedgerDisclosureButton *>(QString::fromLatin1(name));
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(title->isVisibleTo(&detail));
        const bool wasOpen = title->isChecked();
        const QImage before = title->grab(title->chevronRect()).toImage();
        title->click();
        QApplication::processEvents();
        EXPECT_NE(title->isChecked(), wasOpen);
        EXPECT_NE(title->grab(title->chevronRect()).toImage(), before);
        title->click();
        QApplication::processEvents();
        EXPECT_EQ(title->grab(title->chevronRect()).toImage(), before);
    }
}
