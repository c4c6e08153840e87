#include "foundation/LedgerMetrics.h"
#include "foundation/LedgerSheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(inner.size(), QSize(440, 236));

    window.resize(500, 300);
    EXPECT_EQ(outer.size(), QSize(452, 236));
    EXPECT_EQ(inner.size(), QSize(404, 172));

    LedgerSheet growing(&window, QSize(300, 200), true);
    EXPECT_EQ(growing.size(), QSize(300, 200));
    EXPECT_EQ(growing.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(growing.windowModality(), Qt::WindowModal);

    LedgerSheet unparented(nullptr, QSize(2000, 2000), false);
    EXPECT_EQ(unparented.size(), QSize(852, 576));
}

TEST(SheetTest, BusySheetRefusesDismissalAndReturnSaves)
{
    QWidget window;
    window.resize(900, 640);
    window.show();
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
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    sheet.reject();
    sheet.close();
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(saves, 0);

    sheet.setBusy(false);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(sheet.isVisible());
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
}

TEST(SheetTest, ChromeFollowsTheLocale)
{
    SheetChrome sheet(nullptr, "Title", "zh-CN", nullptr, [] {});
    EXPECT_EQ(sheet.cancelButton()->text(), QString::fromUtf8("取消"));
    sheet.setLocale("vi-VN");
    EXPECT_EQ(sheet.cancelButton()->text(), QString::fromUtf8("Hủy"));
    EXPECT_EQ(sheet.saveButton()->text(), QString::fromUtf8("Lưu"));
}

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
        EXPECT_EQ(!sheet.isVisible(), c.closes) << int(c.rule) << c.dirty << c.busy;
        // The page's own way out always closes.
        sheet.dismiss();
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.result(), QDialog::Rejected);
    }
}

TEST(SheetTest, IsADialogWithACloseButtonOnly)
{
    QWidget window;
    LedgerSheet sheet(&window, QSize(400, 300), false);
    const Qt::WindowFlags flags = sheet.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    // Without it the window manager is told nothing and draws its own set of buttons.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(sheet.parentWidget(), &window);
}

} // namespace
