/*
 * Supplies the building blocks of a scrolling dashboard page. A page is filled once with its
 * scroll area, and each content widget comes with a column to which labels and row buttons are
 * added. A row button has to be filled before finish is called on it.
 */
#include "dashboard/DashboardPageParts.h"

#include "foundation/LedgerLabel.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace DashboardPage {

RowButton::RowButton(QWidget *parent) : QAbstractButton(parent)
{
    // Hover makes Qt repaint the row as the pointer enters and leaves, which the shading in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(kTapHeight);
}

void RowButton::finish()
{
    // The search covers nested children too, but only those present now; a widget added later
    // would take clicks itself.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RowButton::paintEvent(QPaintEvent *)
{
    if (!underMouse() && !isDown() && !hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor shade = LedgerTheme::ink(LedgerTheme::scheme(palette()));
    shade.setAlphaF(isDown() ? 0.08 : 0.04);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
    LedgerStyle::drawFocusRingFor(&painter, this, 6);
}

QLabel *text(const QString &text, LedgerTextSize::TextStyle style, bool secondary, bool wraps,
             std::optional<QFont::Weight> weight)
{
    QLabel *label = ledgerLabel(style, secondary, wraps);
    if (weight)
        label->setFont(ledgerFont(style, *weight));
    label->setText(text);
    return label;
}

void onFirstBaseline(std::initializer_list<QLabel *> texts)
{
    int rise = 0;
    for (const QLabel *text : texts)
        rise = std::max(rise, text->fontMetrics().ascent());
    // With ascents of 20 and 12 the rise is 20, so the first text gets a top margin of 0 and the
    // second one of 8. Fonts have to be final by then.
    for (QLabel *text : texts)
        text->setContentsMargins(0, rise - text->fontMetrics().ascent(), 0, 0);
}

QWidget *plain(QLayout *layout)
{
    auto *widget = new QWidget;
    widget->setLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

void fillWithScroll(QWidget *page, QScrollArea *scroll)
{
    fillWithScrollArea(page, scroll);
    scroll->viewport()->setBackgroundRole(QPalette::Base);
}

QWidget *content(const QString &name, QVBoxLayout **column)
{
    // The widget is returned without a parent, so the caller has to place it, for instance in a
    // scroll area.
    auto *content = new QWidget;
    content->setObjectName(name);
    *column = new QVBoxLayout(content);
    (*column)->setContentsMargins(24, 8, 24, 20);
    (*column)->setSpacing(20);
    return content;
}

} // namespace DashboardPage
