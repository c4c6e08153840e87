// The entry sheet's menus run no event loop of their own: the sheet may go while one is up (the
// company changed), and nothing of the widget that opened it may still be running then.
#include "entry/EntryCategoryGrid.h"
#include "entry/EntryMoneyPanels.h"
#include "ui/PopupMenuWatch.h"

#include <QContextMenuEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(EntryMenusTest, AMenuUpWhenItsSheetGoesGoesWithIt)
{
    struct Case
    {
        const char *name;
        // Makes the opener inside `sheet` and opens its menu as a member does.
        std::function<void(QWidget &sheet)> open;
    };
    const Case cases[] = {
        { "account chooser",
          [](QWidget &sheet) {
              auto *button = new EntryMenuButton(&sheet);
              button->setOptions({ { QStringLiteral("a"), QStringLiteral("Cash") },
                                   { QStringLiteral("b"), QStringLiteral("Bank") } },
                                 QStringLiteral("a"));
              button->setText(QStringLiteral("Cash"));
              button->resize(120, 44);
              button->show();
              QTest::mouseClick(button, Qt::LeftButton);
          } },
        { "category tile",
          [](QWidget &sheet) {
              Category category;
              category.id = QStringLiteral("food");
              category.kind = QStringLiteral("expense");
              auto *tile = new EntryCategoryTile(category, QStringLiteral("Food"), &sheet);
              tile->resize(80, 80);
              tile->show();
              QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                      tile->mapToGlobal(QPoint(5, 5)));
              QApplication::sendEvent(tile, &event);
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *sheet = new QWidget;
        sheet->resize(300, 200);
        sheet->show();
        QPointer<QWidget> guard(sheet);
        QPointer<QMenu> menu;
        QObject watch;
        whenAMenuPopsUp(&watch, [&](QMenu *up) {
            menu = up;
            delete guard.data();
        });
        // The sheet must not go while the handler that opened the menu is still running.
        bool opening = true;
        bool goneWhileOpening = false;
        QObject::connect(sheet, &QObject::destroyed, [&] { goneWhileOpening = opening; });
        c.open(*sheet);
        opening = false;
        EXPECT_FALSE(goneWhileOpening);
        EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 5000));
        EXPECT_TRUE(menu.isNull());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        delete guard.data();
    }
}

} // namespace
