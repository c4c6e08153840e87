// Parts of Qt's own widgets found by the names Qt gives them (a calendar's month button and year
// field, a message box's title and explanation): a lookup that finds nothing says so, naming the
// part, rather than leave undone without a word what is done with the part.
#include "foundation/DatePickers.h"
#include "foundation/LedgerStyle.h"
#include "shell/SessionAlertBox.h"
#include "ui/CriticalMessages.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives the part Qt names `name` in `in` another name, as a later Qt might.
void rename(QObject *in, const char *name)
{
    QObject *part = in->findChild<QObject *>(QLatin1String(name));
    ASSERT_NE(part, nullptr) << name;
    part->setObjectName(QLatin1String(name) + QStringLiteral("Renamed"));
}

TEST(QtPartTest, ALookupOfAQtPartThatFindsNothingSaysSo)
{
    struct Case
    {
        const char *part;
        // Makes the widget, renames the part and runs what looks it up.
        std::function<void(const char *part)> run;
    };
    const auto inACalendar = [](const char *part) {
        QCalendarWidget calendar;
        rename(&calendar, part);
        DatePickers::setLocale(&calendar, QStringLiteral("en-US"));
    };
    const auto inAStyledBox = [](const char *part) {
        LedgerStyle style;
        QMessageBox box;
        box.setText(QStringLiteral("Title"));
        box.setInformativeText(QStringLiteral("Explanation"));
        rename(&box, part);
        style.polish(static_cast<QWidget *>(&box));
    };
    const Case cases[] = {
        { "qt_calendar_monthbutton", inACalendar },
        { "qt_calendar_yearedit", inACalendar },
        { "qt_msgbox_label", inAStyledBox },
        { "qt_msgbox_informativelabel", inAStyledBox },
        // An explanation given to a box that is up already is met as the label is polished.
        { "qt_msgbox_informativelabel",
          [](const char *part) {
              LedgerStyle style;
              QMessageBox box;
              box.setText(QStringLiteral("Title"));
              style.polish(static_cast<QWidget *>(&box));
              box.setInformativeText(QStringLiteral("Explanation"));
              rename(&box, part);
              for (QLabel *label : box.findChildren<QLabel *>())
                  style.polish(static_cast<QWidget *>(label));
          } },
        { "qt_msgbox_informativelabel",
          [](const char *part) {
              SessionAlertBox box;
              box.setInformativeText(QStringLiteral("before"));
              rename(&box, part);
              box.setAlert(SessionAlert{ QStringLiteral("Signed out"),
                                         QStringLiteral("<b>from the service</b>") },
                           QStringLiteral("en-US"));
          } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.part);
        CriticalMessages said;
        c.run(c.part);
        EXPECT_TRUE(said.name(QLatin1String(c.part))) << said.all().join(u'\n').toStdString();
    }
    // Where every part is there, nothing is said, also when a calendar taken over already is
    // dressed again for another language.
    CriticalMessages said;
    QCalendarWidget calendar;
    DatePickers::setLocale(&calendar, QStringLiteral("en-US"));
    DatePickers::setLocale(&calendar, QStringLiteral("vi-VN"));
    LedgerStyle style;
    QMessageBox box;
    box.setInformativeText(QStringLiteral("Explanation"));
    style.polish(static_cast<QWidget *>(&box));
    EXPECT_TRUE(said.all().isEmpty()) << said.all().join(u'\n').toStdString();
}

} // namespace
