#pragma once

#include <QString>
#include <Qt>

class QCalendarWidget;
class QDateEdit;

// The one way the interface makes calendars and date fields: days in the interface locale, the
// week starting on that locale's first day (or on a period's, where the calendar picks one), the
// look drawn by the application's style, dates written as ledger days.
namespace DatePickers {

// The first day of the week in the interface locale ("zh-CN", "en-US", ...).
[[nodiscard]] Qt::DayOfWeek firstDayOfWeek(const QString &locale);

// Gives the calendar `locale`'s day names and first day of the week, and menus (the months, its
// year field's) that pop up without a loop of their own; called again when the interface language
// changes.
void setLocale(QCalendarWidget *calendar, const QString &locale);
// The same with weeks starting on `firstDay` in every language: a calendar that chooses the day
// of a week-long period shows that period's weeks as its rows.
void setLocale(QCalendarWidget *calendar, const QString &locale, Qt::DayOfWeek firstDay);

// Makes `edit` a field of ledger days ("2025-03-04") that opens a calendar in `locale`, with a
// right-click menu that pops up without a loop of its own; called again when the interface language
// changes.
void setUp(QDateEdit *edit, const QString &locale);

} // namespace DatePickers
