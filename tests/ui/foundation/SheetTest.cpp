/*
 * Checks how sheets are sized, saved, dismissed, translated and given a title bar, mostly with
 * real widgets and simulated key presses. A sheet's size is its requested size cut to its
 * container, and the container can be a window or another sheet, so one window resize travels down
 * the chain. Dismissal depends on a rule together with the dirty and busy flags, which are set
 * before Escape or a close is sent. Parent widgets on the stack are declared before the sheets
 * they hold: destruction runs in reverse, and a parent destroyed first would delete a child that
 * was never heap-allocated.
 */
#include "foundation/LedgerMetrics.h"
#include "foundation/LedgerSheet.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/SheetTitleBar.h"
#include "support/TestFonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A container gives up 48 of its width and 64 of its height, and the smaller of request and
// remainder wins. 900x640 leaves 852x576, so a 560x600 request keeps its width and is cut to 576
// high. 40x60 would leave -8x-4, and there the size stops at 1x1 instead of going negative.
TEST(SheetTest, SheetSizeIsCutToTheContainer)
{
    struct Case
    {
        QSizeF requested;
        QSizeF container;
        QSizeF expected;
    } cases[] = {
        { { 560, 600 }, { 900, 640 }, { 560, 576 } }, { { 440, 260 }, { 500, 300 }, { 440, 236 } },
        { { 440, 260 }, { 40, 60 }, { 1, 1 } },       { { 300, 200 }, { 900, 640 }, { 300, 200 } },
        { { 900, 640 }, { 900, 640 }, { 852, 576 } },
    };
    for (const Case &c : cases)
        EXPECT_EQ(LedgerMetrics::clampSheetSize(c.requested, c.container), c.expected);
}

TEST(SheetTest, HeaderHeightTakesTheLargestReport)
{
    EXPECT_EQ(LedgerMetrics::headerHeight({ 30, 56 }), 56);
    // An empty list has no largest report, so the height falls back to 48.
    EXPECT_EQ(LedgerMetrics::headerHeight({}), 48);
}

TEST(SheetTest, NestedSheetsShrinkWithTheirOpenerAndFollowItsSize)
{
    QWidget window;
    window.resize(900, 640);
    window.show();
    LedgerSheet outer(&window, QSize(500, 300), false);
    EXPECT_EQ(outer.size(), QSize(500, 300));
    outer.show();
    LedgerSheet inner(&outer, QSize(440, 260), false);
    // The inner sheet is measured against its opener, not the window: 500x300 leaves 452x236, so
    // 440 fits and 260 becomes 236.
    EXPECT_EQ(inner.size(), QSize(440, 236));

    window.resize(500, 300);
    // One window resize must reach both sheets before resize() returns, since no event loop runs
    // in between. The outer sheet gets 500-48 by 300-64, and the inner one then gets 452-48 by
    // 236-64, which is 404x172.
    EXPECT_EQ(outer.size(), QSize(452, 236));
    EXPECT_EQ(inner.size(), QSize(404, 172));

    LedgerSheet growing(&window, QSize(300, 200), true);
    EXPECT_EQ(growing.size(), QSize(300, 200));
    // QWIDGETSIZE_MAX is Qt's value for no upper limit, so a sheet made with true starts at its
    // requested size but can still grow.
    EXPECT_EQ(growing.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(growing.windowModality(), Qt::WindowModal);

    LedgerSheet unparented(nullptr, QSize(2000, 2000), false);
    // Without a parent the cut still applies, with the same result a 900x640 container gives.
    EXPECT_EQ(unparented.size(), QSize(852, 576));
}

TEST(SheetTest, BusySheetRefusesDismissalAndReturnSaves)
{
    QWidget window;
    window.resize(900, 640);
    window.show();
    // The save callback holds this counter by reference, so it is declared before the sheet and
    // outlives it.
    int saves = 0;
    auto *field = new QLineEdit;
    SheetChrome sheet(&window, "Title", "en-US", field, [&] { ++saves; });
    EXPECT_EQ(sheet.size(), QSize(440, 260));
    EXPECT_EQ(sheet.cancelButton()->text(), "Cancel");
    EXPECT_EQ(sheet.saveButton()->text(), "Save");
    sheet.open();
    ASSERT_TRUE(sheet.isVisible());

    sheet.setBusy(true);
    EXPECT_FALSE(sheet.cancelButton()->isEnabled());
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    // Four ways out or through are tried while busy: Return in the field, Escape, reject() and
    // close(). The disabled buttons alone would not stop these, so the sheet has to refuse them
    // itself.
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    sheet.reject();
    sheet.close();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(saves, 0);

    sheet.setBusy(false);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    // Return runs the callback once and leaves the sheet open; here closing takes the separate
    // Escape below.
    EXPECT_TRUE(sheet.isVisible());
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
}

TEST(SheetTest, ChromeFollowsTheLocale)
{
    SheetChrome sheet(nullptr, "Title", "zh-CN", nullptr, [] {});
    EXPECT_EQ(sheet.cancelButton()->text(), QString::fromUtf8("取消"));
    // The button texts must change on the existing sheet, not only when one is built.
    sheet.setLocale("vi-VN");
    EXPECT_EQ(sheet.cancelButton()->text(), QString::fromUtf8("Hủy"));
    EXPECT_EQ(sheet.saveButton()->text(), QString::fromUtf8("Lưu"));
}

// Each flag counts only under its own rule: unsaved changes do not hold a sheet that is
// unlessBusy, while never holds even one that is neither dirty nor busy.
TEST(SheetTest, DismissalRuleDecidesWhatEscapeAndCloseDo)
{
    struct Case
    {
        LedgerSheet::Dismissal rule;
        bool dirty;
        bool busy;
        bool closes;
    } cases[] = {
        { LedgerSheet::Dismissal::unlessBusy, true, false, true },
        { LedgerSheet::Dismissal::unlessBusy, false, true, false },
        { LedgerSheet::Dismissal::unlessDirty, false, false, true },
        { LedgerSheet::Dismissal::unlessDirty, true, false, false },
        { LedgerSheet::Dismissal::never, false, false, false },
    };
    QWidget window;
    window.resize(900, 640);
    window.show();
    for (const Case &c : cases) {
        LedgerSheet sheet(&window, QSize(400, 300), false);
        sheet.setDismissal(c.rule);
        sheet.setDirty(c.dirty);
        sheet.setBusy(c.busy);
        sheet.open();
        QTest::keyClick(&sheet, Qt::Key_Escape);
        sheet.close();
        // Escape and close() have both been tried by now, so a sheet still visible has refused
        // both.
        EXPECT_EQ(!sheet.isVisible(), c.closes) << int(c.rule) << c.dirty << c.busy;
        // The page's own way out always closes.
        sheet.dismiss();
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.result(), QDialog::Rejected);
    }
}

// The narrow account sheet's title at the largest text size in Indonesian broke one piece per line
// between its two buttons; it goes under them and breaks only between its words.
TEST(SheetTest, ATitleThatCannotHoldAWordBetweenItsButtonsGoesUnderThem)
{
    useApplicationStartup();
    struct Case
    {
        const char *what;
        int pixels;
        int width;
        bool beside;
    } const cases[] = {
        { "standard text in a wide sheet", 13, 560, true },
        { "the largest text in a narrow sheet", 23, 360, false },
        // 0: as narrow as leaves the title's longest word room between the buttons.
        { "a title on more lines between the buttons", 13, 0, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Must be in force before the title's font is made and the buttons are measured, because
        // the widths below depend on it.
        const ScopedTextSize textSize(c.pixels);
        QWidget sheet;
        auto *close = new QPushButton(QStringLiteral("Tutup"));
        auto *refresh = new QPushButton(QStringLiteral("Muat ulang"));
        auto *title = new QLabel(QStringLiteral("Rincian dana akun"));
        title->setFont(LedgerTextSize::font(LedgerTextSize::TextStyle::headline));
        auto *column = new QVBoxLayout(&sheet);
        column->setContentsMargins(0, 0, 0, 0);
        column->addLayout(sheetTitleBar(close, title, refresh));
        column->addStretch(1);
        // The wider button's room is counted on both sides of the title in the width formula
        // below, so the longest word still fits whichever button is wider.
        const int side = std::max(close->sizeHint().width(), refresh->sizeHint().width()) + 8;
        const int word = LedgerWrappedText::widestWordWidth(title->text(), title->font()) + 8;
        // The bar keeps 16 points from the sheet's sides.
        sheet.resize(c.width > 0 ? c.width : 2 * side + word + 32, 400);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        // sheetTitleBar() hands back something to add as a layout, so the bar widget itself is
        // looked up among the sheet's children.
        auto *bar = sheet.findChild<SheetTitleBar *>();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->titleBesideButtons(), c.beside);
        // Wraps the same text again at the width the title really received, to see where its lines
        // break.
        const LedgerWrappedText::Lines lines(title->text(), title->font(),
                                             title->contentsRect().width());
        EXPECT_FALSE(lines.breaksInsideWord())
            << lines.texts().join(QLatin1Char('/')).toStdString();
        EXPECT_GE(title->height(), title->heightForWidth(title->width()));
        if (c.width == 0) {
            // Guards the case itself: were the title on a single line, this width would not
            // exercise wrapping between the buttons.
            EXPECT_GT(title->height(), QFontMetrics(title->font()).height() + 4)
                << "the title takes more lines";
        }
        if (!c.beside) {
            EXPECT_GE(title->geometry().top(), close->geometry().bottom());
            EXPECT_GE(title->geometry().top(), refresh->geometry().bottom());
        }
        // The bar is as tall as its title's lines and its buttons: nothing of them is cut.
        for (const QWidget *part : { static_cast<QWidget *>(close), static_cast<QWidget *>(title),
                                     static_cast<QWidget *>(refresh) })
            EXPECT_TRUE(bar->rect().contains(part->geometry())) << part->metaObject()->className();
    }
}

TEST(SheetTest, IsADialogWithACloseButtonOnly)
{
    QWidget window;
    LedgerSheet sheet(&window, QSize(400, 300), false);
    const Qt::WindowFlags flags = sheet.windowFlags();
    // The window type shares one value with the hint flags, so the hints are masked off before
    // comparing. Equality is needed because Qt's window types overlap in their bits.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    // Without it the window manager is told nothing and draws its own set of buttons.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(sheet.parentWidget(), &window);
}

} // namespace
