#include "support/QStringPrinting.h"
#include "support/SnapshotBuilders.h"
#include "support/TestFonts.h"
#include "ui/OfflineStore.h"

#include "gallery/GalleryRenderer.h"
#include "ledger/LedgerFlowPanel.h"
#include "ledger/LedgerListView.h"

#include <QApplication>
#include <QVBoxLayout>

#include <string>

namespace {

class LedgerFlowLayoutTest : public OfflineStoreTest
{
protected:
    void SetUp() override
    {
        useApplicationStartup();
        using namespace SnapshotBuilders;
        Member owner = member("m1", "owner");
        LedgerSnapshot s = SnapshotBuilders::snapshot(owner);
        s.accounts = { account("kas", { "IDR", "USD", "SGD" }, {}) };
        s.transactions = {
            record("t1", "income", "2026-12-02", { leg("kas", "IDR", 1580000000) }),
            record("t2", "expense", "2026-12-03", { leg("kas", "IDR", -95250000) }),
            record("t3", "income", "2026-12-04", { leg("kas", "USD", 184550) }),
            record("t4", "expense", "2026-12-05", { leg("kas", "SGD", -12000) }),
        };
        setSnapshot(s);
    }
};

// The ledger page of a short window at an accessibility text size in Vietnamese: the panel's
// lines, stacked by currency, keep the height each needs, none over another, and the panel
// scrolls where the window is too short for all of them.
TEST_F(LedgerFlowLayoutTest, StackedLinesNeverOverlapInAShortWindow)
{
    const ScopedTextSize size(21);
    store().setAppLanguage(QStringLiteral("vi-VN"));
    LedgerBrowseState browsing;
    browsing.month = LedgerMonth(2026, 12);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *page = new LedgerListView(store(), browsing, std::nullopt);
    column->addWidget(page);
    window.setFixedSize(850, 640);
    window.show();
    QApplication::processEvents();

    LedgerFlowPanel *panel = page->flowPanel();
    ASSERT_TRUE(panel->isStacked());
    EXPECT_EQ(GalleryRenderer::clippedTexts(panel), QStringList());
    QList<QRect> lines;
    for (const QWidget *line : panel->findChildren<QWidget *>()) {
        if (!line->isVisibleTo(panel) || line->findChild<QWidget *>() || line->height() == 0)
            continue;
        const QRect at(line->mapTo(panel, QPoint(0, 0)), line->size());
        for (const QRect &other : std::as_const(lines))
            EXPECT_FALSE(at.intersects(other)) << line->metaObject()->className();
        EXPECT_GE(line->height(),
                  line->hasHeightForWidth() ? line->heightForWidth(line->width())
                                            : line->sizeHint().height())
            << line->metaObject()->className();
        lines.append(at);
    }
    EXPECT_GE(lines.size(), 3 * 7);
}

// The ledger page in a narrow window at the larger text sizes keeps to the window's width: the
// footer's scope wraps beside the new entry button, nothing is laid out past the edge.
TEST_F(LedgerFlowLayoutTest, ANarrowPageKeepsToItsWindowAtLargerTextSizes)
{
    struct Case
    {
        int pixels;
        const char *language;
        int width;
    };
    // 1.8 times the standard size in English, in a narrow window and beside a record's detail.
    const Case cases[] = { { 24, "en-US", 620 }, { 24, "en-US", 540 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " at " + std::to_string(c.pixels) + " px, "
                     + std::to_string(c.width) + " wide");
        const ScopedTextSize size(c.pixels);
        store().setAppLanguage(QString::fromLatin1(c.language));
        LedgerBrowseState browsing;
        browsing.month = LedgerMonth(2026, 12);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new LedgerListView(store(), browsing, std::nullopt));
        window.resize(c.width, 700);
        window.show();
        GalleryRenderer::settleLayouts();
        const QStringList outside
            = GalleryRenderer::overflowingWidgets(&window, QSize(c.width, 700));
        EXPECT_TRUE(outside.isEmpty()) << outside.join('\n').toStdString();
    }
}

} // namespace
