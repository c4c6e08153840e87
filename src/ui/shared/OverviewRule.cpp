/*
 * Paints a separator by filling its whole rectangle, one unit high, with the theme's rule colour.
 */
#include "shared/OverviewRule.h"

#include "foundation/LedgerTheme.h"

#include <QPainter>

OverviewRule::OverviewRule(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QString());
    // Clicks on the line reach the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void OverviewRule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), LedgerTheme::rule(LedgerTheme::scheme(palette())));
}
