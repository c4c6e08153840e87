/*
 * Drives the controls that choose a ledger period, from the plain stepping functions up to real
 * button clicks and rendered pixels. Tests that build periods first pin the clock to a fixed day,
 * then make a period with `periodOn`, hand it to a navigator, kind picker or toolbar, and read the
 * outcome back from the control's period, its signals or its geometry. Clock and text size
 * overrides are named locals declared before the widgets, so they are in force while a widget is
 * built and outlive it. Expected weeks run Monday to Sunday in every language.
 */
#include "shared/LedgerPeriodControls.h"
#include "foundation/LedgerSegmentedControl.h"
#include "foundation/LedgerWrappedText.h"
#include "gallery/GalleryRenderer.h"
#include "period/LedgerClock.h"
#include "period/LedgerDatePresentation.h"
#include "shared/LedgerMenuButton.h"
#include "shared/LedgerPeriodChoices.h"
#include "shared/LedgerTypography.h"
#include "shared/PeriodControlCopy.h"
#include "support/TestFonts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The clock override and the periods under test share this one zone, so the expected days do not
// depend on where the machine running the tests is set.
const QTimeZone kPeriodZone("Asia/Jakarta");

// Jakarta is seven hours ahead of UTC all year, so 10:00 there is 03:00 UTC on the same date. A
// day read in either zone comes out the same.
LedgerClock::Override::Values periodToday(QDate day)
{
    return { QDateTime(day, QTime(10, 0), kPeriodZone), kPeriodZone, QStringLiteral("gregorian") };
}

// Noon keeps the anchor well away from midnight at both ends, so a conversion that is a few hours
// off still lands on the given day.
LedgerPeriod periodOn(LedgerPeriodKind kind, QDate day)
{
    return LedgerPeriod(kind, QDateTime(day, QTime(12, 0), kPeriodZone));
}

// Asks the period's own calendar for the day, because the anchor is an instant and its date
// depends on the calendar that reads it.
QDate anchorDay(const LedgerPeriod &period)
{
    return period.calendar().day(period.anchor());
}

TEST(LedgerPeriodControlsTest, KindChangesAndStepsKeepOrClampTheAnchorDay)
{
    // Today is the 20th while the anchor is the 15th. A kind change that jumped to today would
    // give the week of 17 to 23 March and fail the checks below.
    const LedgerClock::Override clock(periodToday({ 2025, 3, 20 }));
    const LedgerPeriod march = periodOn(LedgerPeriodKind::month, { 2025, 3, 15 });
    const LedgerPeriod week = LedgerPeriodChoices::withKind(march, LedgerPeriodKind::week);
    EXPECT_EQ(week.firstDay(), QDate(2025, 3, 10));
    EXPECT_EQ(week.lastDay(), QDate(2025, 3, 16));
    // The round trip from month to week and back must give a period equal to the one it started
    // from, so passing through a narrower kind loses nothing.
    EXPECT_EQ(LedgerPeriodChoices::withKind(week, LedgerPeriodKind::month), march);

    struct Case
    {
        const char *name;
        LedgerPeriod from;
        // Counted in periods of the kind of `from`, with negative values going back.
        int step;
        // The expected anchor day, which tells a clamped step from one that falls back to the
        // start of the period.
        QDate anchor;
        QDate first;
    };
    const LedgerPeriod january31 = periodOn(LedgerPeriodKind::month, { 2025, 1, 31 });
    // A step moves the anchor, and the period's first day follows from it. 31 January plus a month
    // clamps to 28 February, and a second step gives 28 March, not the 31st, because the result
    // carries only the clamped day. 24 December 2025 plus a week is Wednesday the 31st, whose week
    // opens on Monday the 29th.
    const Case cases[] = {
        { "month end clamps", january31, 1, { 2025, 2, 28 }, { 2025, 2, 1 } },
        { "and stays clamped",
          LedgerPeriodChoices::stepped(january31, 1),
          1,
          { 2025, 3, 28 },
          { 2025, 3, 1 } },
        { "leap day of a year",
          periodOn(LedgerPeriodKind::year, { 2024, 2, 29 }),
          1,
          { 2025, 2, 28 },
          { 2025, 1, 1 } },
        { "a week across the year end",
          periodOn(LedgerPeriodKind::week, { 2025, 12, 24 }),
          1,
          { 2025, 12, 31 },
          { 2025, 12, 29 } },
        { "backwards",
          periodOn(LedgerPeriodKind::week, { 2025, 1, 2 }),
          -1,
          { 2024, 12, 26 },
          { 2024, 12, 23 } },
        { "into the future without limit",
          periodOn(LedgerPeriodKind::year, { 2025, 3, 1 }),
          40,
          { 2065, 3, 1 },
          { 2065, 1, 1 } },
    };
    for (const Case &c : cases) {
        const LedgerPeriod next = LedgerPeriodChoices::stepped(c.from, c.step);
        EXPECT_EQ(anchorDay(next), c.anchor) << c.name;
        EXPECT_EQ(next.firstDay(), c.first) << c.name;
        EXPECT_EQ(next.kind(), c.from.kind()) << c.name;
    }
    // The same week seen from its other end: it opens on 29 December 2025, and six days later is 4
    // January 2026.
    EXPECT_EQ(LedgerPeriodChoices::stepped(periodOn(LedgerPeriodKind::week, { 2025, 12, 24 }), 1)
                  .lastDay(),
              QDate(2026, 1, 4));
}

TEST(LedgerPeriodControlsTest, TheTitleMenuListsTodaysPeriodAndTheElevenBefore)
{
    const LedgerClock::Override clock(periodToday({ 2025, 3, 15 }));
    // Whatever is shown, the list starts from today.
    LedgerPeriodNavigator navigator(periodOn(LedgerPeriodKind::month, { 2020, 6, 1 }), "en-US",
                                    true);
    // The entries are read straight from the menu without popping it up, so they have to be built
    // by hand first.
    navigator.rebuildMenu();
    const QList<QAction *> items = navigator.menu()->actions();
    // Today's period, a separator, the eleven earlier ones, a separator and the date entry make
    // 15, at indexes 0 to 14.
    ASSERT_EQ(items.size(), 1 + 1 + 11 + 1 + 1);
    EXPECT_EQ(items[0]->text(), "This month");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->data().toString(), "month:2025-02-01");
    // Index 2 is one month back, so index 12 is eleven months back: March 2025 less eleven is
    // April 2024.
    EXPECT_EQ(items[12]->data().toString(), "month:2024-04-01");
    EXPECT_TRUE(items[13]->isSeparator());
    EXPECT_EQ(items[14]->text(), PeriodControlCopy::text("chooseDate", "en-US"));

    QSignalSpy chosen(&navigator, &LedgerPeriodNavigator::periodChosen);
    items[0]->trigger();
    ASSERT_EQ(chosen.size(), 1);
    // The current entry anchors on today itself, the 15th, and not on the first of the month.
    EXPECT_EQ(anchorDay(navigator.period()), QDate(2025, 3, 15));
    // Index 4 is three months before March 2025, hence December 2024. The action was fetched
    // before the first trigger, so it has to outlive a choice that changes the period.
    items[4]->trigger();
    EXPECT_EQ(navigator.period().startID(), "2024-12-01");

    EXPECT_EQ(navigator.previousButton()->accessibleName(), "Previous month");
    EXPECT_EQ(navigator.nextButton()->accessibleName(), "Next month");
    EXPECT_TRUE(navigator.nextButton()->isEnabled());

    LedgerPeriodNavigator weekly(periodOn(LedgerPeriodKind::week, { 2025, 3, 15 }), "vi-VN", true);
    weekly.rebuildMenu();
    EXPECT_EQ(weekly.menu()->actions()[0]->text(), "Tuần này");
    EXPECT_EQ(weekly.previousButton()->accessibleName(), "Tuần trước");
    // French has no words of its own here: the expected label is the Chinese one, which is what an
    // unsupported language falls back to.
    LedgerPeriodNavigator chinese(periodOn(LedgerPeriodKind::year, { 2025, 3, 15 }), "fr-FR", true);
    EXPECT_EQ(chinese.nextButton()->accessibleName(), "下一年");
}

TEST(LedgerPeriodControlsTest, TheDateChooserShowsThePeriodOfTheChosenDay)
{
    const LedgerClock::Override clock(periodToday({ 2025, 3, 15 }));
    LedgerPeriodNavigator navigator(periodOn(LedgerPeriodKind::week, { 2025, 3, 12 }), "en-US",
                                    false);
    QSignalSpy chosen(&navigator, &LedgerPeriodNavigator::periodChosen);
    navigator.openDateChooser();
    ASSERT_TRUE(navigator.calendar());
    // A row of the calendar is one of the period's weeks, though English starts its weeks on
    // Sunday.
    EXPECT_EQ(navigator.calendar()->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(navigator.calendar()->selectedDate(), QDate(2025, 3, 12));
    // Selecting a day in the calendar is only a draft. The period changes and the signal goes out
    // when the show button is pressed, so cancelling must leave both untouched.
    navigator.calendar()->setSelectedDate({ 2025, 7, 4 });
    navigator.cancelButton()->click();
    EXPECT_EQ(chosen.size(), 0);
    EXPECT_EQ(anchorDay(navigator.period()), QDate(2025, 3, 12));

    // Opening again starts on the period shown, not on the day picked before.
    navigator.openDateChooser();
    EXPECT_EQ(navigator.calendar()->selectedDate(), QDate(2025, 3, 12));
    navigator.calendar()->setSelectedDate({ 2025, 7, 4 });
    navigator.showButton()->click();
    ASSERT_EQ(chosen.size(), 1);
    // 4 July 2025 is a Friday, so its week opens on Monday 30 June, in the month before the day
    // picked.
    EXPECT_EQ(navigator.period().firstDay(), QDate(2025, 6, 30));
    EXPECT_EQ(navigator.period().kind(), LedgerPeriodKind::week);
    EXPECT_FALSE(navigator.dateChooser()->isVisible());
}

TEST(LedgerPeriodControlsTest, TheFirstDayOfAChooserRowOpensTheWeekStartingThereInEveryLanguage)
{
    const LedgerClock::Override clock(periodToday({ 2025, 3, 15 }));
    // Three of the four languages start their own weeks on Sunday.
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" }) {
        SCOPED_TRACE(locale);
        LedgerPeriodNavigator navigator(periodOn(LedgerPeriodKind::week, { 2025, 3, 12 }),
                                        QString::fromLatin1(locale), false);
        navigator.openDateChooser();
        QCalendarWidget *calendar = navigator.calendar();
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
        // Qt gives the calendar's inner table this object name. It is the only handle on the
        // cells, since `QCalendarWidget` has no accessor for them.
        auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(days, nullptr);
        // Below the row of day names, the third row of March 2025, as a member clicks it.
        const QModelIndex firstOfRow = days->model()->index(3, 0);
        // Row 0 holds the day names and row 1 is 24 February to 2 March, so row 3 opens on 10
        // March. Column 0 is a day only while the calendar shows no week numbers. The click goes
        // to the viewport because `visualRect` answers in viewport coordinates.
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {},
                          days->visualRect(firstOfRow).center());
        const QDate picked = calendar->selectedDate();
        EXPECT_EQ(picked, QDate(2025, 3, 10));
        EXPECT_EQ(picked.dayOfWeek(), Qt::Monday);
        navigator.showButton()->click();
        EXPECT_EQ(navigator.period().firstDay(), picked);
        EXPECT_EQ(navigator.period().lastDay(), QDate(2025, 3, 16));
    }
}

// At an accessibility text size, in every language, the chooser keeps its day names whole in
// their columns and nothing in it is cut: the month, the year, the two buttons.
TEST(LedgerPeriodControlsTest, AtALargeTextSizeTheChoosersDayNamesAndMonthStayWhole)
{
    const ScopedTextSize size(21);
    const LedgerClock::Override clock(periodToday({ 2025, 3, 15 }));
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" }) {
        SCOPED_TRACE(locale);
        LedgerPeriodNavigator navigator(periodOn(LedgerPeriodKind::month, { 2025, 12, 12 }),
                                        QString::fromLatin1(locale), false);
        navigator.openDateChooser();
        // Lets pending layout and show events run, so that the column widths and text rectangles
        // read below are the final ones.
        QApplication::processEvents();
        QFrame *chooser = navigator.dateChooser();
        EXPECT_EQ(GalleryRenderer::clippedTexts(chooser), QStringList());
        auto *days = navigator.calendar()->findChild<QTableView *>(
            QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(days, nullptr);
        const QFontMetrics metrics(days->font());
        QStringList heads;
        for (int column = 0; column < 7; ++column) {
            const QString head = days->model()->index(0, column).data().toString();
            heads.append(head);
            // Two pixels of each column are kept back, so a name that exactly fills its column
            // already counts as too wide.
            EXPECT_LE(metrics.horizontalAdvance(head), days->columnWidth(column) - 2)
                << head.toStdString();
        }
        // Seven different names, not one letter for several days.
        EXPECT_EQ(QSet<QString>(heads.begin(), heads.end()).size(), 7);
        chooser->hide();
    }
}

// The kind picker is the product's segmented control: week, month and year in that order, the
// period's kind chosen; pressing a segment takes that kind and reports the new period.
TEST(LedgerPeriodControlsTest, TheKindPickerIsTheSegmentedControl)
{
    useApplicationStartup();
    const LedgerClock::Override clock(periodToday({ 2025, 3, 15 }));
    LedgerPeriodKindPicker picker(periodOn(LedgerPeriodKind::month, { 2025, 3, 15 }), "en-US");
    auto *segments = picker.findChild<LedgerSegmentedControl *>();
    ASSERT_NE(segments, nullptr);
    const QList<LedgerPeriodKind> kinds = LedgerPeriodKinds::allCases();
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        ASSERT_NE(segments->segment(int(i)), nullptr);
        // The raw value of a kind doubles as its key in the word table, so renaming one without
        // the other breaks the label.
        EXPECT_EQ(segments->segment(int(i))->text(),
                  PeriodControlCopy::text(LedgerPeriodKinds::rawValue(kinds[i]), "en-US"));
    }
    EXPECT_EQ(segments->currentIndex(), kinds.indexOf(LedgerPeriodKind::month));

    QList<LedgerPeriodKind> chosen;
    QObject::connect(&picker, &LedgerPeriodKindPicker::periodChosen,
                     [&chosen](const LedgerPeriod &period) { chosen.append(period.kind()); });
    segments->segment(int(kinds.indexOf(LedgerPeriodKind::year)))->click();
    // Comparing the whole list also proves that one press reports once, not twice.
    EXPECT_EQ(chosen, QList<LedgerPeriodKind>{ LedgerPeriodKind::year });
    EXPECT_EQ(segments->currentIndex(), kinds.indexOf(LedgerPeriodKind::year));
    // The other direction: a period set from outside moves the chosen segment along with it.
    picker.setPeriod(periodOn(LedgerPeriodKind::week, { 2025, 3, 15 }));
    EXPECT_EQ(segments->currentIndex(), kinds.indexOf(LedgerPeriodKind::week));
}

TEST(LedgerPeriodControlsTest, TheFixedTitleWidthIsOneForEveryKind)
{
    const LedgerClock::Override clock(periodToday({ 2025, 3, 15 }));
    LedgerPeriodToolbar toolbar(periodOn(LedgerPeriodKind::month, { 2025, 3, 15 }), "id-ID");
    // Measured while a month is shown, then compared after each kind change. An equal width keeps
    // the arrows beside the title from moving under the pointer.
    const int monthWidth = toolbar.navigator()->titleButton()->sizeHint().width();
    // Goes through the picker, not the navigator, so the next check also proves that the toolbar
    // passes the new period on.
    toolbar.kindPicker()->pick(LedgerPeriodKind::week);
    EXPECT_EQ(toolbar.navigator()->period().kind(), LedgerPeriodKind::week);
    EXPECT_EQ(toolbar.navigator()->titleButton()->sizeHint().width(), monthWidth);
    toolbar.kindPicker()->pick(LedgerPeriodKind::year);
    EXPECT_EQ(toolbar.navigator()->titleButton()->sizeHint().width(), monthWidth);
    EXPECT_FALSE(toolbar.kindPicker()->isPopUp());
    // The minimum grows with the text scale. The cast drops the fraction, so the bound is the
    // whole pixel below the computed width.
    EXPECT_GE(
        toolbar.kindPicker()->minimumWidth(),
        int(LedgerPeriodChoices::kindPickerMinimumWidth("id-ID", 13 * LedgerTypography::scale())));
    EXPECT_EQ(toolbar.navigator()->titleButton()->accessibleName(),
              LedgerDatePresentation::period(toolbar.navigator()->period(), "id-ID"));
}

// Narrower than its title takes on two lines, at a large text size, the title button keeps its
// title to the two lines it measured at every width: nothing is drawn in the margin at its top
// and bottom, where a third line would run past the button.
TEST(LedgerPeriodControlsTest, ANarrowTitleDrawsNoLineBeyondItsButton)
{
    const ScopedTextSize size(21);
    const LedgerClock::Override clock(periodToday({ 2025, 3, 15 }));
    LedgerPeriodNavigator navigator(periodOn(LedgerPeriodKind::week, { 2025, 3, 12 }), "id-ID",
                                    true);
    LedgerMenuButton *title = navigator.titleButton();
    const QString text = title->accessibleName();
    const int lineHeight = title->fontMetrics().height();
    // Chevron and margins aside, the room for the title's lines.
    const int around = 22;
    // Without this the loop would prove nothing: the title must really need three lines at the
    // narrowest width when no limit is given.
    ASSERT_GE(LedgerWrappedText::Lines(text, title->font(), 40).lineCount(), 3);
    // The widget is laid out and painted as if shown, but no window appears on the screen.
    title->setAttribute(Qt::WA_DontShowOnScreen);
    title->show();
    // Stops short of the title's full width on one line, so two lines are needed at every width
    // tried.
    for (int room = 40; room < title->fontMetrics().horizontalAdvance(text); room += 2) {
        SCOPED_TRACE(room);
        title->resize(room + around, title->heightForWidth(room + around));
        // Two lines plus 8 pixels of margin: a line height of 30 would give 68.
        EXPECT_EQ(title->height(), 2 * lineHeight + 8);
        QImage image(title->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // `DrawWindowBackground` is left out on purpose. With the image cleared to transparent, a
        // pixel with any alpha is something the button painted itself.
        title->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const auto inked = [&image](int y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
            }
            return false;
        };
        // Guards against a blank image, which would pass the margin checks without showing any
        // title.
        bool drawn = false;
        for (int y = 0; y < image.height(); ++y) {
            drawn = drawn || inked(y);
            if (y < 3 || y >= image.height() - 3) {
                EXPECT_FALSE(inked(y)) << "row " << y;
            }
        }
        EXPECT_TRUE(drawn);
    }
}

// The week that spans the turn of the year has the longest title of any period, wider in
// Vietnamese than the width the toolbar's navigator reserves for its titles: there it takes a
// second line, whole, in the same width, so the arrows stay where every other title keeps them.
TEST(LedgerPeriodControlsTest, AYearEndWeekTitleTakesASecondLineInItsReservedWidth)
{
    useApplicationStartup();
    const LedgerClock::Override clock(periodToday({ 2025, 12, 31 }));
    for (const char *locale : { "zh-CN", "id-ID", "vi-VN", "en-US" }) {
        SCOPED_TRACE(locale);
        LedgerPeriodNavigator navigator(periodOn(LedgerPeriodKind::week, { 2025, 12, 31 }),
                                        QString::fromLatin1(locale), false);
        LedgerMenuButton *title = navigator.titleButton();
        const QString text = title->accessibleName();
        // Taken with the long week title showing, then compared with a month's, so the reserved
        // width must not follow the text.
        const int reservedWidth = title->sizeHint().width();
        navigator.setPeriod(periodOn(LedgerPeriodKind::month, { 2025, 12, 31 }));
        EXPECT_EQ(title->sizeHint().width(), reservedWidth);
        navigator.setPeriod(periodOn(LedgerPeriodKind::week, { 2025, 12, 31 }));
        // Chevron and margins aside, the room for the title's lines.
        const int room = reservedWidth - 22;
        const int lineHeight = title->fontMetrics().height();
        const LedgerWrappedText::Lines lines(text, title->font(), room,
                                             LedgerWrappedText::Lines::AtMost{ 2, lineHeight });
        // Joining the two lines gives back the full title, so nothing was elided or dropped to fit
        // the limit.
        EXPECT_EQ(lines.texts().join(u' '), text);
        // The extra pixel makes a title exactly as wide as the room count as two lines: 150 in a
        // room of 150 gives 151 and wraps.
        const bool twoLines = title->fontMetrics().horizontalAdvance(text) + 1 > room;
        // Pins the language known to wrap, so the two line branch is exercised at least once and
        // the test cannot pass on short titles alone.
        if (QLatin1String(locale) == QLatin1String("vi-VN")) {
            EXPECT_TRUE(twoLines);
        }
        title->setAttribute(Qt::WA_DontShowOnScreen);
        title->show();
        title->resize(reservedWidth, title->heightForWidth(reservedWidth));
        // The button is never lower than 32 pixels. With a line height of 16, one line needs 24
        // and is raised to 32, while two lines need 40.
        EXPECT_EQ(title->height(), std::max(32, (twoLines ? 2 : 1) * lineHeight + 8));
        // The lines drawn reach down past the first line's height where there are two.
        QImage image(title->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        title->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            // Looks only at the room for the text, since the chevron further right would otherwise
            // count towards the height of the ink.
            for (int x = 0; x < room; ++x) {
                if (qAlpha(image.pixel(x, y)) > 0) {
                    top = std::min(top, y);
                    bottom = y;
                    break;
                }
            }
        }
        // The ink of a single line fits within one line height, so a taller span means a second
        // line was drawn.
        EXPECT_EQ(bottom - top + 1 > lineHeight, twoLines);
    }
}

TEST(LedgerPeriodControlsTest, WordTableHasSeventeenRows)
{
    // A word added to or removed from the table has to be matched by this count.
    EXPECT_EQ(PeriodControlCopy::table().rows().size(), 17);
    EXPECT_EQ(PeriodControlCopy::text("show", "id-ID"), "Lihat periode ini");
    // An unknown key comes back as it is, so a missing word shows up as its key instead of an
    // empty label.
    EXPECT_EQ(PeriodControlCopy::text("nope", "en-US"), "nope");
}

} // namespace
