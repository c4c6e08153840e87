#include "ShellFixture.h"

#include "foundation/LedgerTextSize.h"
#include "shell/LedgerWindow.h"
#include "shell/RootView.h"
#include "signin/DemoIdentities.h"
#include "signin/DemoIdentitySelection.h"
#include "support/TestFonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

// A sheet opened over an active window, as the sign-in page opens it; `chosen` hears its picks.
DemoIdentitySelection *openOver(QWidget &window, QStringList &chosen)
{
    window.resize(900, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *sheet = new DemoIdentitySelection(
        "en-US", [&chosen](const QString &id) { chosen.append(id); }, &window);
    sheet->open();
    EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
    return sheet;
}

TEST(DemoIdentitySelectionTest, DescriptionsByLocalePrefix)
{
    struct Case
    {
        const char *locale;
        const char *text;
    };
    const Case cases[] = {
        { "id-ID", "Catat rekening sendiri dan kembalikan sisa dana" },
        { "en-GB", "Record activity in assigned accounts and return unused funds" },
        { "vi-VN", "Ghi thu chi tài khoản riêng và trả quỹ dư" },
        { "zh-Hans", "专属账户收支及退回余款" },
        { "fr-FR", "专属账户收支及退回余款" },
        { "", "专属账户收支及退回余款" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DemoIdentities::description("employee", c.locale), QString::fromUtf8(c.text))
            << c.locale;
    EXPECT_EQ(DemoIdentities::description("nobody", "en-US"), QStringLiteral("nobody"));
    EXPECT_EQ(DemoIdentities::title("owner", "en-US"),
              QStringLiteral("Company management and viewing"));
}

TEST(DemoIdentitySelectionTest, PickingARowReportsItOnceThenCloses)
{
    QStringList chosen;
    DemoIdentitySelection sheet("en-US", [&](const QString &id) { chosen.append(id); });
    sheet.open();
    ASSERT_TRUE(sheet.row("employee"));
    EXPECT_EQ(sheet.row("employee")->accessibleName(), QStringLiteral("Employee operator"));
    sheet.row("employee")->click();
    EXPECT_EQ(chosen, QStringList{ "employee" });
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
}

TEST(DemoIdentitySelectionTest, CancelAndEscapeReportNothing)
{
    int calls = 0;
    DemoIdentitySelection byButton("en-US", [&](const QString &) { ++calls; });
    byButton.open();
    byButton.cancelButton()->click();
    EXPECT_FALSE(byButton.isVisible());

    DemoIdentitySelection byEscape("en-US", [&](const QString &) { ++calls; });
    byEscape.open();
    QTest::keyClick(&byEscape, Qt::Key_Escape);
    EXPECT_FALSE(byEscape.isVisible());
    EXPECT_EQ(calls, 0);
}

// The keyboard walks the rows with Tab; Return and the keypad's Enter pick the row that has it,
// as Space does, and Escape cancels wherever the keyboard is.
TEST(DemoIdentitySelectionTest, ReturnPicksTheRowThatHasTheKeyboard)
{
    struct Case
    {
        const char *row; // where Tab stops; nullptr: where the sheet opens with the keyboard
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *chosen; // nullptr: cancelled
    };
    const Case cases[] = {
        { "viewer", Qt::Key_Return, Qt::NoModifier, "viewer" },
        { "employee", Qt::Key_Return, Qt::NoModifier, "employee" },
        { "owner", Qt::Key_Enter, Qt::KeypadModifier, "owner" },
        { "finance", Qt::Key_Space, Qt::NoModifier, "finance" },
        { "finance", Qt::Key_Escape, Qt::NoModifier, nullptr },
        { nullptr, Qt::Key_Escape, Qt::NoModifier, nullptr },
    };
    for (const Case &c : cases) {
        const std::string name = std::string(c.row ? c.row : "opened") + " "
            + QKeySequence(c.key).toString().toStdString();
        QWidget window;
        QStringList chosen;
        DemoIdentitySelection *sheet = openOver(window, chosen);
        if (c.row) {
            QAbstractButton *row = sheet->row(QString::fromLatin1(c.row));
            for (int step = 0; step < 12 && !row->hasFocus(); ++step)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(row->hasFocus()) << name;
        }
        // The sheet opens with the keyboard in none of its controls.
        QWidget *keys = QApplication::focusWidget();
        QTest::keyClick(keys ? keys : sheet, c.key, c.modifiers);
        EXPECT_FALSE(sheet->isVisible()) << name;
        EXPECT_EQ(sheet->result(), c.chosen ? QDialog::Accepted : QDialog::Rejected) << name;
        EXPECT_EQ(chosen, c.chosen ? QStringList{ QString::fromLatin1(c.chosen) } : QStringList{})
            << name;
    }
}

// Return picks a row, never cancels: as the sheet opens, no row has the keyboard, and Return then
// does nothing at all.
TEST(DemoIdentitySelectionTest, ReturnBeforeAnyRowHasTheKeyboardCancelsNothing)
{
    QWidget window;
    QStringList chosen;
    DemoIdentitySelection *sheet = openOver(window, chosen);
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Enter }) {
        QWidget *keys = QApplication::focusWidget();
        QTest::keyClick(keys ? keys : sheet, key);
        EXPECT_TRUE(sheet->isVisible()) << QKeySequence(key).toString().toStdString();
    }
    EXPECT_TRUE(chosen.isEmpty());
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
}

// The sheet's window, once active, puts the keyboard on its cancel button, the first control;
// Return and the keypad's Enter press it then, as Space does, and it stays no default button that
// Return would press with the keyboard elsewhere. ctest runs this on the offscreen platform and
// again on a laptop's X display with a window manager (trial_role_keys_on_x_display_1366x768).
TEST(DemoIdentitySelectionTest, ReturnOnTheCancelButtonCancels)
{
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        { Qt::Key_Return, Qt::NoModifier },
        { Qt::Key_Enter, Qt::KeypadModifier },
        { Qt::Key_Space, Qt::NoModifier },
    };
    for (const Case &c : cases) {
        const std::string name = QKeySequence(c.key).toString().toStdString();
        QWidget window;
        QStringList chosen;
        DemoIdentitySelection *sheet = openOver(window, chosen);
        QAbstractButton *cancel = sheet->cancelButton();
        // The offscreen platform leaves the window under the sheet active.
        sheet->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == sheet; })) << name;
        ASSERT_TRUE(cancel->hasFocus()) << name;
        EXPECT_FALSE(static_cast<QPushButton *>(cancel)->isDefault()) << name;
        QTest::keyClick(cancel, c.key, c.modifiers);
        EXPECT_FALSE(sheet->isVisible()) << name;
        EXPECT_EQ(sheet->result(), QDialog::Rejected) << name;
        EXPECT_TRUE(chosen.isEmpty()) << name;
    }
}

TEST(DemoIdentitySelectionTest, RowsInOrderWithTheNoteLast)
{
    DemoIdentitySelection sheet("vi-VN", [](const QString &) {});
    QList<int> tops;
    for (const QString &id : DemoIdentities::ids()) {
        ASSERT_TRUE(sheet.row(id)) << id.toStdString();
        tops.append(sheet.row(id)->mapTo(&sheet, QPoint()).y());
    }
    sheet.resize(DemoIdentitySelection::kWidth, DemoIdentitySelection::kHeight);
    sheet.show();
    QCoreApplication::processEvents();
    tops.clear();
    for (const QString &id : DemoIdentities::ids())
        tops.append(sheet.row(id)->mapTo(&sheet, QPoint()).y());
    EXPECT_TRUE(std::is_sorted(tops.cbegin(), tops.cend()));
    const auto *note = sheet.findChild<QLabel *>("isolated");
    ASSERT_TRUE(note);
    EXPECT_GT(note->mapTo(&sheet, QPoint()).y(), tops.constLast());
    EXPECT_EQ(note->text(), DemoIdentities::description("isolated", "vi-VN"));
}

// Each row's title in the subheadline style at medium weight over its description and the note in
// the caption style, all at the member's text size.
TEST(DemoIdentitySelectionTest, RowTextsTakeTheirStylesAtTheMembersTextSize)
{
    useTestFonts();
    for (const int pixels : { 13, 23 }) {
        SCOPED_TRACE(pixels);
        const ScopedTextSize textSize(pixels);
        DemoIdentitySelection sheet("en-US", [](const QString &) {});
        QAbstractButton *row = sheet.row("finance");
        ASSERT_TRUE(row);
        const QList<QLabel *> texts = row->findChildren<QLabel *>();
        const auto labelOf = [&texts](const QString &text) -> QLabel * {
            for (QLabel *label : texts) {
                if (label->text() == text)
                    return label;
            }
            return nullptr;
        };
        QLabel *title = labelOf(DemoIdentities::title("finance", "en-US"));
        QLabel *description = labelOf(DemoIdentities::description("finance", "en-US"));
        ASSERT_TRUE(title && description);
        const QFont subheadline
            = LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline, QFont::Medium);
        EXPECT_EQ(title->font().pixelSize(), subheadline.pixelSize());
        EXPECT_EQ(title->font().weight(), QFont::Medium);
        const QFont caption = LedgerTextSize::font(LedgerTextSize::TextStyle::caption);
        EXPECT_EQ(description->font().pixelSize(), caption.pixelSize());
        const auto *note = sheet.findChild<QLabel *>("isolated");
        ASSERT_TRUE(note);
        EXPECT_EQ(note->font().pixelSize(), caption.pixelSize());
    }
}

class LedgerWindowTest : public ShellTest
{
};

TEST_F(LedgerWindowTest, OpensAtTheDefaultSizeAndKeepsTheMinimum)
{
    auto store = newStore();
    LedgerWindow window(*store, settings());
    QObject::disconnect(qApp, nullptr, window.rootView(), nullptr);
    // The default size where the screen's available area holds it (the offscreen platform's
    // screen is narrower), never below the minimum.
    const QSize room = window.screen()->availableGeometry().size();
    EXPECT_EQ(window.size(), QSize(1160, 760).boundedTo(room).expandedTo(QSize(900, 640)));
    window.show();
    window.resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_GE(window.width(), 900);
    EXPECT_GE(window.height(), 640);
    EXPECT_TRUE(waitUntil([&] { return !window.rootView()->isRestoring(); }));
}

} // namespace
