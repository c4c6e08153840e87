// An open menu or choice list shows every entry's text whole, within the screen: a name wider
// than the screen wraps onto more lines, between its words or inside one word typed without
// spaces, and is never shortened; the popup never runs past the screen's edge. Also run on a
// real X display, where the screen places the popups.
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "support/TestFonts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// A menu that hands out the options it draws its entries with.
class InspectedMenu : public QMenu
{
public:
    using QMenu::QMenu;

    [[nodiscard]] QStyleOptionMenuItem entryOption(QAction *action) const
    {
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        option.rect = actionGeometry(action);
        return option;
    }
};

struct Names
{
    const char *what;
    QString text;
};

QList<Names> names()
{
    const QString spaced = QStringLiteral("Công ty Trách nhiệm Hữu hạn Thương mại Dịch vụ ");
    return {
        { "short", QStringLiteral("Kas") },
        { "100 characters with spaces", (spaced.repeated(3)).left(100) },
        { "200 characters with spaces, ending apart",
          spaced.repeated(5).left(196) + QStringLiteral(" A01") },
        { "200 characters with spaces, the same start",
          spaced.repeated(5).left(196) + QStringLiteral(" B02") },
        { "200 characters without a space", QString(QStringLiteral("Pengeluaran")).repeated(19) },
        { "Chinese without spaces", QString(QStringLiteral("北京贸易有限公司")).repeated(20) },
    };
}

QRect screenRoom(const QWidget *widget)
{
    return widget->screen()->availableGeometry();
}

// Where a popup stands on the screen. The offscreen platform puts a frame of its own around every
// window, popups too, and places the popup's content inside it; a desktop frames no popup.
QRect placed(const QWidget *popup)
{
    const QMargins frame = popup->windowHandle()->frameMargins();
    return popup->geometry().translated(-frame.left(), -frame.top());
}

QString described(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The entry's text, laid out where the style draws it: every line within its place, none cut.
void expectWhole(const QStyleOptionMenuItem &option, const QWidget *widget, const QString &name)
{
    const QRect place = LedgerStyle::menuEntryTextRect(option, widget);
    const LedgerWrappedText::Lines lines(name, option.font, place.width());
    EXPECT_LE(lines.size().width(), place.width());
    EXPECT_LE(lines.size().height(), option.rect.height());
    if (lines.lineCount() > 1) {
        EXPECT_LE(lines.size().height(), place.height());
    }
    EXPECT_EQ(lines.texts().join(QString()).remove(QLatin1Char(' ')),
              QString(name).remove(QLatin1Char(' ')))
        << "every character stands in the lines";
    if (!LedgerStyle::menuEntryWraps(option, widget)) {
        EXPECT_EQ(lines.lineCount(), 1);
    }
}

class PopupListTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        useApplicationStartup();
        QApplication::setPalette(LedgerTheme::palette(LedgerTheme::ColorScheme::light));
    }
};

TEST_P(PopupListTest, AMenuKeepsEveryNameWholeWithinTheScreen)
{
    const ScopedTextSize textSize(GetParam());
    QWidget window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *menu = new InspectedMenu(&window);
    QList<QAction *> actions;
    for (const Names &name : names())
        actions.append(menu->addAction(name.text));
    // Opened near the screen's trailing edge, where a wide menu would run past it.
    const QRect screen = screenRoom(&window);
    menu->popup(QPoint(screen.right() - 40, screen.top() + 40));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));

    EXPECT_TRUE(screen.contains(placed(menu)))
        << "the menu stays on the screen: " << described(placed(menu)).toStdString() << " on "
        << described(screen).toStdString();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(names()[i].what);
        const QStyleOptionMenuItem option = menu->entryOption(actions[i]);
        EXPECT_TRUE(menu->rect().contains(option.rect));
        expectWhole(option, menu, names()[i].text);
    }
    // The long names wrap; the short one stays on one line.
    EXPECT_FALSE(LedgerStyle::menuEntryWraps(menu->entryOption(actions[0]), menu));
    EXPECT_TRUE(LedgerStyle::menuEntryWraps(menu->entryOption(actions[4]), menu));
    menu->close();
}

TEST_P(PopupListTest, AChoiceListKeepsEveryNameWholeWithinTheScreen)
{
    const ScopedTextSize textSize(GetParam());
    for (const int boxWidth : { 160, 360 }) {
        SCOPED_TRACE(boxWidth);
        QWidget window;
        window.resize(boxWidth + 40, 120);
        auto *box = new QComboBox(&window);
        box->setGeometry(20, 20, boxWidth, box->sizeHint().height());
        for (const Names &name : names())
            box->addItem(name.text);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        box->showPopup();
        QWidget *popup = box->view()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));

        const QRect screen = screenRoom(box);
        EXPECT_TRUE(screen.contains(placed(popup)))
            << "the list stays on the screen: " << described(placed(popup)).toStdString() << " on "
            << described(screen).toStdString();
        QAbstractItemView *view = box->view();
        for (int row = 0; row < box->count(); ++row) {
            SCOPED_TRACE(names()[row].what);
            const QModelIndex index = box->model()->index(row, 0);
            QStyleOptionMenuItem option;
            option.initFrom(box);
            option.font = box->font();
            option.fontMetrics = QFontMetrics(box->font());
            option.text = box->itemText(row);
            option.menuItemType = QStyleOptionMenuItem::Normal;
            option.checkType = QStyleOptionMenuItem::NonExclusive;
            option.rect = view->visualRect(index);
            EXPECT_LE(option.rect.right(), view->viewport()->width() - 1);
            expectWhole(option, box, names()[row].text);
        }
        box->hidePopup();
    }
}

// The standard text size, a larger one and the largest the interface follows.
INSTANTIATE_TEST_SUITE_P(TextSizes, PopupListTest, ::testing::Values(13, 18, 23));

TEST(PopupListStyleTest, AMenuTallerThanItsScreenScrollsInsteadOfSpreadingIntoColumns)
{
    EXPECT_TRUE(LedgerStyle().styleHint(QStyle::SH_Menu_Scrollable));
}

} // namespace
