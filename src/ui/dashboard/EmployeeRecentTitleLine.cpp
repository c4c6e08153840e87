/*
 * Places a title and a day by hand, beside each other or stacked, depending on whether the title's
 * widest word leaves room for the day. One function works out both rectangles and the height for a
 * width; the size hints and the height-for-width answer use the height, and the placing step uses
 * the rectangles. A resize or a change in either label places them again.
 */
#include "dashboard/EmployeeRecentTitleLine.h"

#include "foundation/LedgerWrappedText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

int heightAt(const QLabel *label, int width)
{
    // A wrapping label's height depends on its width; for any other label the size hint is enough.
    return label->hasHeightForWidth() ? label->heightForWidth(width) : label->sizeHint().height();
}

} // namespace

EmployeeRecentTitleLine::EmployeeRecentTitleLine(QLabel *title, QLabel *day, QWidget *parent)
    : QWidget(parent), m_title(title), m_day(day)
{
    for (QLabel *label : { m_title, m_day })
        label->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

bool EmployeeRecentTitleLine::dayBeside(int width) const
{
    // With a widest word of 60 and a day 40 wide, the day stays beside the title from 60 + 4 + 40
    // = 104 upwards.
    const int widestWord = LedgerWrappedText::widestWordWidth(m_title->text(), m_title->font())
        + m_title->contentsMargins().left() + m_title->contentsMargins().right();
    return widestWord + kGap + m_day->sizeHint().width() <= width;
}

EmployeeRecentTitleLine::Frames EmployeeRecentTitleLine::frames(int width) const
{
    Frames f;
    // A widget that has not been laid out can ask with 0 or less; the rectangles below need a
    // positive width.
    width = std::max(1, width);
    if (!dayBeside(width)) {
        f.title = QRect(0, 0, width, heightAt(m_title, width));
        const int dayWidth = std::min(width, m_day->sizeHint().width());
        f.day
            = QRect(0, f.title.bottom() + 1 + kStackedSpacing, dayWidth, heightAt(m_day, dayWidth));
        f.height = f.day.bottom() + 1;
        return f;
    }
    const int dayWidth = m_day->sizeHint().width();
    // Never narrower than the widest word, because dayBeside() has just passed for this width.
    const int titleWidth = width - kGap - dayWidth;
    f.title = QRect(0, 0, titleWidth, heightAt(m_title, titleWidth));
    // The day stands on the title's first baseline.
    const int drop = std::max(
        0, QFontMetrics(m_title->font()).ascent() - QFontMetrics(m_day->font()).ascent());
    // Ascents of 14 and 11 lower the day by 3. A day in the taller font stays at the top, as the
    // drop is never negative.
    f.day = QRect(width - dayWidth, drop, dayWidth, heightAt(m_day, dayWidth));
    f.height = std::max(f.title.bottom(), f.day.bottom()) + 1;
    return f;
}

QSize EmployeeRecentTitleLine::sizeHint() const
{
    const int width = m_title->sizeHint().width() + kGap + m_day->sizeHint().width();
    return { width, frames(width).height };
}

QSize EmployeeRecentTitleLine::minimumSizeHint() const
{
    const int width
        = std::max(m_title->minimumSizeHint().width(), m_day->minimumSizeHint().width());
    return { width, frames(width).height };
}

int EmployeeRecentTitleLine::heightForWidth(int width) const
{
    return frames(width).height;
}

void EmployeeRecentTitleLine::place()
{
    const Frames f = frames(width());
    m_title->setGeometry(f.title);
    m_day->setGeometry(f.day);
}

void EmployeeRecentTitleLine::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool EmployeeRecentTitleLine::event(QEvent *event)
{
    // A label's text or font changed: its room changes too.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // Needed even when updateGeometry() leads to no new size, since only a resize would
        // otherwise place the labels.
        place();
    }
    return QWidget::event(event);
}
