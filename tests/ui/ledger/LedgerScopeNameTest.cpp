// The ledger page with an account in scope whose name is as long as a name may be, in words or
// without a space: the account menu's label wraps the name, and so does the empty page's line
// that names the scope (laid out whether shown or not), and the page keeps to its place.
#include "gallery/GalleryRenderer.h"
#include "gallery/GallerySamples.h"
#include "ledger/LedgerBrowseHeader.h"
#include "ledger/LedgerFilterControls.h"
#include "ledger/LedgerListView.h"
#include "rules/ShownName.h"
#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace SnapshotBuilders;

TEST(LedgerScopeNameTest, ALongAccountNameInScopeWrapsWithinThePage)
{
    useApplicationStartup();
    for (const auto breaks : { GalleryLongest::Breaks::words, GalleryLongest::Breaks::none }) {
        SCOPED_TRACE(breaks == GalleryLongest::Breaks::words ? "in words" : "without a space");
        const QString name = GalleryLongest::name(ShownName::kAccountName, breaks);
        LedgerSnapshot s = snapshot(member("m1", "owner"));
        Account cash = account("a1", { "IDR" }, { { "IDR", 0 } });
        cash.name = name;
        s.accounts = { cash };
        s.transactions = { record("t1", "expense", "2026-12-02", { leg("a1", "IDR", -1250000) }) };
        OfflineStore store(s);
        LedgerBrowseState browsing;
        browsing.month = LedgerMonth(2026, 12);
        browsing.accountID = QStringLiteral("a1");
        browsing.currency = QStringLiteral("IDR");

        const QSize place(940, 700);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *page = new LedgerListView(*store, browsing, std::nullopt);
        column->addWidget(page);
        window.resize(place);
        window.show();
        GalleryRenderer::settleLayouts();

        const auto *label
            = page->header()->findChild<LedgerScopeLabel *>(QStringLiteral("accountMenu"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->title(), name);
        EXPECT_EQ(window.size(), place);
        EXPECT_LE(label->mapTo(&window, QPoint(label->width(), 0)).x(), place.width());
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_TRUE(GalleryRenderer::overflowingWidgets(&window, place).isEmpty())
            << GalleryRenderer::overflowingWidgets(&window, place).join('\n').toStdString();
    }
}

// Where its place leaves it the room it asks for, a label keeps its title on one line.
TEST(LedgerScopeNameTest, AtItsOwnWidthATitleStaysOnOneLine)
{
    useApplicationStartup();
    for (const char *title : { "2026年12月1日至8日", "Dec 1 – 8, 2026", "1 – 8 thg 12, 2026",
                               "Rekening operasional kantor", "IDR" }) {
        SCOPED_TRACE(title);
        LedgerScopeLabel label(QString::fromUtf8(title), QStringLiteral("calendar"), false);
        const QSize hint = label.sizeHint();
        EXPECT_EQ(label.heightForWidth(hint.width()), hint.height());
    }
}
