/*
 * Makes a layout of labels act as one button. Its size comes from the layout, raised to the least
 * height; the hover flag kept by the enter and leave events and the pressed state decide the tint
 * that paintEvent lays under the labels. Clicks reach the button because childEvent makes its
 * child widgets transparent to the mouse.
 */
#include "finance/DashboardFigureButton.h"

#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

DashboardFigureButton::DashboardFigureButton(QBoxLayout *face, int leastHeight, QWidget *parent)
    : QAbstractButton(parent), m_leastHeight(leastHeight)
{
    // Hands the layout to the button and reparents its widgets, so childEvent runs for them during
    // this call.
    setLayout(face);
    face->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize DashboardFigureButton::sizeHint() const
{
    const QSize inner = layout()->sizeHint();
    return { inner.width(), std::max(inner.height(), m_leastHeight) };
}

QSize DashboardFigureButton::minimumSizeHint() const
{
    const QSize inner = layout()->minimumSize();
    return { inner.width(), std::max(inner.height(), m_leastHeight) };
}

bool DashboardFigureButton::hasHeightForWidth() const
{
    return layout()->hasHeightForWidth();
}

int DashboardFigureButton::heightForWidth(int width) const
{
    // With a least height of 44, a face that needs 38 at this width gives 44 and one that wraps to
    // 60 gives 60.
    return std::max(layout()->totalHeightForWidth(width), m_leastHeight);
}

void DashboardFigureButton::paintEvent(QPaintEvent *)
{
    if (!isEnabled())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered || isDown()) {
        QColor tint = LedgerTheme::selected(LedgerTheme::scheme(palette()));
        // Scales the tint's own opacity. A pressed button is usually hovered as well, so isDown
        // decides.
        tint.setAlphaF(tint.alphaF() * (isDown() ? 0.9 : 0.5));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(path, tint);
    }
    // A figure reached with Tab shows where the keyboard is.
    LedgerStyle::drawFocusRingFor(&painter, this, 6);
}

void DashboardFigureButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DashboardFigureButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DashboardFigureButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && event->modifiers() == Qt::NoModifier) {
        if (isEnabled())
            click();
        // Stops the key here; passed on, it could press a dialog's default button.
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void DashboardFigureButton::childEvent(QChildEvent *event)
{
    // The child may still be under construction, when a qobject_cast to its class is not yet
    // dependable; isWidgetType already is.
    if (event->added() && event->child()->isWidgetType())
        static_cast<QWidget *>(event->child())->setAttribute(Qt::WA_TransparentForMouseEvents);
    QAbstractButton::childEvent(event);
}
