#include "foundation/DatePickers.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>

namespace DatePickers {

Qt::DayOfWeek firstDayOfWeek(const QString &locale)
{
    return QLocale(locale).firstDayOfWeek();
}

void setLocale(QCalendarWidget *calendar, const QString &locale)
{
    calendar->setLocale(QLocale(locale));
    // Set after the locale, which the calendar reads its first day from only on some changes.
    calendar->setFirstDayOfWeek(firstDayOfWeek(locale));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
}

void setUp(QDateEdit *edit, const QString &locale)
{
    edit->setLocale(QLocale(locale));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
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
