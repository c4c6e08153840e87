// The right-click menu of a date field (and of a calendar's year field) pops up without a loop of
// its own, with the entries Qt's own would have, enabled as Qt's would be, in the interface
// language, and goes with the field.
#include "foundation/DatePickers.h"
#include "foundation/FileChooserTranslator.h"
#include "ui/NestedLoop.h"
#include "ui/WindowInput.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const QString kLocale = QStringLiteral("en-US");

// A shown window with a date field set up as every page sets one up.
struct DateFieldWindow
{
    DateFieldWindow()
    {
        auto *column = new QVBoxLayout(&window);
        field = new QDateEdit(QDate(2025, 3, 4), &window);
        DatePickers::setUp(field, kLocale);
        column->addWidget(field);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        field->setFocus(Qt::TabFocusReason);
    }

    ~DateFieldWindow()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    }

    QWidget window;
    QPointer<QDateEdit> field;
};

void rightClick(QWidget *widget)
{
    QWidget *window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

QMenu *menuUp()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The entries a member reads, without the shortcut after the tab and without separators.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    return texts;
}

QAction *entry(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == text)
            return action;
    }
    return nullptr;
}

struct Asking
{
    const char *name;
    std::function<void(QWidget *)> ask;
};

const Asking kAskings[]{
    { "right click", rightClick },
    // The menu key, as the window system reports it (the offscreen platform has no such key).
    { "menu key",
      [](QWidget *field) {
          QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                  field->mapToGlobal(QPoint(4, 4)));
          QApplication::sendEvent(field, &event);
      } },
};

TEST(SpinBoxMenuTest, ADateFieldsMenuComesUpAtOnceWithQtsEntries)
{
    for (const Asking &asking : kAskings) {
        SCOPED_TRACE(asking.name);
        DateFieldWindow shown;
        EXPECT_FALSE(runsALoopUnder([&] { asking.ask(shown.field); }));
        QMenu *menu = menuUp();
        ASSERT_TRUE(menu);
        EXPECT_EQ(entries(menu),
                  (QStringList{ "&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete",
                                "&Select All", "&Step up", "Step &down" }));
        EXPECT_TRUE(entry(menu, "&Step up")->isEnabled());
        EXPECT_TRUE(entry(menu, "Step &down")->isEnabled());
        keyThroughWindow(shown.field, Qt::Key_Escape);
        EXPECT_EQ(menuUp(), nullptr);
    }
}

TEST(SpinBoxMenuTest, AStepIsOfferedOnlyWhereItMovesTheDateAndMovesIt)
{
    // Qt steps the part of the date the cursor is in, and leaves a date a step would take out of
    // the field's range as it is.
    struct Case
    {
        const char *name;
        QDateTimeEdit::Section section;
        int daysBefore;
        int daysAfter;
        bool up;
        bool down;
    };
    for (const Case &c :
         { Case{ "the day, at the latest day", QDateTimeEdit::DaySection, 40, 0, false, true },
           Case{ "the day, at the earliest day", QDateTimeEdit::DaySection, 0, 40, true, false },
           Case{ "the year, in a range of weeks", QDateTimeEdit::YearSection, 40, 40, false,
                 false } }) {
        SCOPED_TRACE(c.name);
        DateFieldWindow shown;
        const QDate day(2025, 3, 4);
        shown.field->setDateRange(day.addDays(-c.daysBefore), day.addDays(c.daysAfter));
        shown.field->setDate(day);
        shown.field->setCurrentSection(c.section);
        EXPECT_FALSE(runsALoopUnder([&] { rightClick(shown.field); }));
        QMenu *menu = menuUp();
        ASSERT_TRUE(menu);
        QAction *up = entry(menu, "&Step up");
        QAction *down = entry(menu, "Step &down");
        ASSERT_TRUE(up && down);
        EXPECT_EQ(up->isEnabled(), c.up);
        EXPECT_EQ(down->isEnabled(), c.down);
        if (!c.up && !c.down)
            continue;
        clickMenuEntry(menu, c.up ? up : down);
        EXPECT_EQ(menuUp(), nullptr);
        EXPECT_EQ(shown.field->date(), day.addDays(c.up ? 1 : -1));
    }
}

TEST(SpinBoxMenuTest, TheEntriesSpeakTheInterfaceLanguage)
{
    FileChooserTranslator::speak(QStringLiteral("zh-CN"));
    DateFieldWindow shown;
    EXPECT_FALSE(runsALoopUnder([&] { rightClick(shown.field); }));
    QMenu *menu = menuUp();
    ASSERT_TRUE(menu);
    const QStringList texts = entries(menu);
    FileChooserTranslator::speak(kLocale);
    ASSERT_EQ(texts.size(), 9);
    for (const QString &text : texts) {
        EXPECT_TRUE(std::any_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.script() == QChar::Script_Han;
        })) << text.toStdString();
    }
}

TEST(SpinBoxMenuTest, TheFieldGoingTakesItsMenuAlong)
{
    DateFieldWindow shown;
    EXPECT_FALSE(runsALoopUnder([&] { rightClick(shown.field); }));
    QPointer<QMenu> menu = menuUp();
    ASSERT_TRUE(menu);
    delete shown.field.data();
    EXPECT_TRUE(menu.isNull());
    EXPECT_EQ(menuUp(), nullptr);
}

TEST(SpinBoxMenuTest, ACalendarsYearFieldMenuComesUpAtOnce)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *calendar = new QCalendarWidget(&window);
    DatePickers::setLocale(calendar, kLocale);
    column->addWidget(calendar);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The year turns into a field when its button is clicked.
    auto *yearButton = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_yearbutton"));
    ASSERT_TRUE(yearButton);
    clickThroughWindow(yearButton);
    auto *year = calendar->findChild<QSpinBox *>(QStringLiteral("qt_calendar_yearedit"));
    ASSERT_TRUE(year && year->isVisible());

    EXPECT_FALSE(runsALoopUnder([&] { rightClick(year); }));
    QMenu *menu = menuUp();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(entry(menu, "&Step up"));
    menu->close();
}

} // namespace
