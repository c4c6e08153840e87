/*
 * Places three labels by hand instead of through a QLayout. One function turns a width into the
 * labels' rectangles and a total height; the size hints and the height-for-width answer read that
 * height, and the placing step applies the rectangles, so the height asked for and the height
 * drawn agree. Placing runs again on a resize and when a label reports that its own size changed.
 */
#include "dashboard/EmployeeCurrencyLine.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

// Where a label's first line of text sits on its own top edge.
int ascentOf(const QLabel *label)
{
    return label->contentsMargins().top() + label->margin() + QFontMetrics(label->font()).ascent();
}

} // namespace

EmployeeCurrencyLine::EmployeeCurrencyLine(QLabel *code, QLabel *balance, QLabel *chevron,
                                           QWidget *parent)
    : QWidget(parent), m_code(code), m_balance(balance), m_chevron(chevron)
{
    for (QLabel *label : { m_code, m_balance, m_chevron })
        label->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int EmployeeCurrencyLine::oneLineWidth() const
{
    // With labels 30, 80 and 11 wide this is 30 + 12 + 8 + 12 + 80 + 12 + 11 = 165: a width of 165
    // still fits on one line, 164 stacks.
    return m_code->sizeHint().width() + kSpacing + kFlexibleMinimum + kSpacing
        + m_balance->sizeHint().width() + kSpacing + m_chevron->sizeHint().width();
}

bool EmployeeCurrencyLine::fitsOnOneLine(int width) const
{
    return oneLineWidth() <= width;
}

EmployeeCurrencyLine::Frames EmployeeCurrencyLine::frames(int width) const
{
    const QSize code = m_code->sizeHint();
    const QSize balance = m_balance->sizeHint();
    Frames f;
    if (!fitsOnOneLine(width)) {
        // Stacked, the balance keeps to the width: it wraps between its figures, and a figure
        // wider than the line stands smaller on it.
        f.code = QRect(QPoint(0, 0), code);
        // At least 1, so that a width of 0 still gives the label a valid width to wrap at.
        const int balanceWidth = std::max(1, std::min(balance.width(), width));
        const int balanceHeight = m_balance->hasHeightForWidth()
            ? m_balance->heightForWidth(balanceWidth)
            : balance.height();
        f.balance = QRect(0, code.height() + kStackedSpacing, balanceWidth, balanceHeight);
        // QRect::bottom() is top + height - 1, hence the + 1. The chevron's rectangle stays empty
        // here, and place() hides the chevron by that.
        f.height = f.balance.bottom() + 1;
        return f;
    }
    // On the first baseline: the tallest text sets it; the chevron stands on it.
    const QSize chevron = m_chevron->sizeHint();
    // With ascents of 12 and 20 and a chevron 11 high the baseline is 20: the code starts at 8,
    // the balance at 0 and the chevron at 9.
    const int baseline = std::max({ ascentOf(m_code), ascentOf(m_balance), chevron.height() });
    f.code = QRect(QPoint(0, baseline - ascentOf(m_code)), code);
    f.chevron = QRect(QPoint(width - chevron.width(), baseline - chevron.height()), chevron);
    f.balance = QRect(
        QPoint(f.chevron.left() - kSpacing - balance.width(), baseline - ascentOf(m_balance)),
        balance);
    f.height = std::max({ f.code.bottom(), f.balance.bottom(), f.chevron.bottom() }) + 1;
    return f;
}

QSize EmployeeCurrencyLine::sizeHint() const
{
    const int width = oneLineWidth();
    return { width, frames(width).height };
}

QSize EmployeeCurrencyLine::minimumSizeHint() const
{
    // The chevron does not count here, as the stacked form does not draw it.
    const int width
        = std::max(m_code->minimumSizeHint().width(), m_balance->minimumSizeHint().width());
    return { width, frames(width).height };
}

int EmployeeCurrencyLine::heightForWidth(int width) const
{
    return frames(width).height;
}

void EmployeeCurrencyLine::place()
{
    const Frames f = frames(width());
    m_code->setGeometry(f.code);
    m_balance->setGeometry(f.balance);
    m_chevron->setGeometry(f.chevron);
    m_chevron->setVisible(!f.chevron.isEmpty());
}

void EmployeeCurrencyLine::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool EmployeeCurrencyLine::event(QEvent *event)
{
    // A label's text or font changed: its room changes too.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // The parent's layout may leave the size as it was, and then no resize event would move
        // the labels.
        place();
    }
    return QWidget::event(event);
}
