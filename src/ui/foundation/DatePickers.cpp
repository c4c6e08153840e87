#include "foundation/DatePickers.h"

#include "foundation/ButtonMenu.h"
#include "foundation/QtPart.h"
#include "foundation/SpinBoxMenu.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

namespace {

// The calendar's month button opens its list of months through QMenu::exec, and its year field's
// menu runs one too; both are taken over by the ways that return at once. Found by the names Qt
// gives them, which a later Qt may change: a lookup that finds nothing says so.
void takeOverMenus(QCalendarWidget *calendar)
{
    if (auto *month = qtPart<QToolButton>(calendar, "qt_calendar_monthbutton")) {
        // A calendar dressed again for another language was taken over already.
        if (QMenu *months = month->menu())
            ButtonMenu::attach(month, months);
        else if (!ButtonMenu::of(month))
            qCritical("Qt's calendar month button has no menu where expected");
    }
    if (auto *year = qtPart<QSpinBox>(calendar, "qt_calendar_yearedit"))
        SpinBoxMenu::install(year);
}

} // namespace

namespace DatePickers {

Qt::DayOfWeek firstDayOfWeek(const QString &locale)
{
    return QLocale(locale).firstDayOfWeek();
}

void setLocale(QCalendarWidget *calendar, const QString &locale)
{
    setLocale(calendar, locale, firstDayOfWeek(locale));
}

void setLocale(QCalendarWidget *calendar, const QString &locale, Qt::DayOfWeek firstDay)
{
    calendar->setLocale(QLocale(locale));
    // Set after the locale, which the calendar reads its first day from only on some changes.
    calendar->setFirstDayOfWeek(firstDay);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    takeOverMenus(calendar);
}

void setUp(QDateEdit *edit, const QString &locale)
{
    edit->setLocale(QLocale(locale));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    SpinBoxMenu::install(edit);
    // The field keeps the calendar it was given for its lifetime; a language change only
    // re-dresses it.
    static const QString kOwnCalendar = QStringLiteral("ledgerCalendar");
    QCalendarWidget *calendar = edit->calendarWidget();
    if (!calendar || calendar->objectName() != kOwnCalendar) {
        calendar = new QCalendarWidget(edit);
        calendar->setObjectName(kOwnCalendar);
        edit->setCalendarWidget(calendar);
    }
    setLocale(calendar, locale);
}

} // namespace DatePickers
