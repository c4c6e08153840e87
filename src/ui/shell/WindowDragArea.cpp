/*
 * Hands a left press to the window system as a move, and passes it to QWidget when no move starts.
 */
#include "shell/WindowDragArea.h"

#include <QMouseEvent>
#include <QWindow>

WindowDragArea::WindowDragArea(QWidget *parent) : QWidget(parent) { }

void WindowDragArea::mousePressEvent(QMouseEvent *event)
{
    // The handle is null until the window has a native counterpart, hence the test before use.
    QWindow *handle = window()->windowHandle();
    if (event->button() == Qt::LeftButton && handle && handle->startSystemMove()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}
