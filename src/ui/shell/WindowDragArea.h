#pragma once

#include <QWidget>

// A bar that moves its window like a title bar: pressing the left button on the bar's own
// empty space, or on a child that does not take the press (a label), and dragging moves the
// window through the window system. Buttons on the bar keep their clicks.
class WindowDragArea : public QWidget
{
    Q_OBJECT

public:
    explicit WindowDragArea(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
