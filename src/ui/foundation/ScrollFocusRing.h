#pragma once

#include <QWidget>

class QAbstractScrollArea;

// The focus ring of a view that scrolls (a page's scroll area, a list, a table, a calendar, a
// chart): such a view has the keyboard's focus as a whole, but its viewport covers everything it
// could draw around itself, and it shows the keyboard's place on an item only where it has one,
// so a member who tabs into it would see nothing. This draws the style's ring along its edge,
// over the viewport, while the view shows a ring as any control does (it has the focus and the
// keyboard brought it there); a text field that takes typing too, whose frame stays as it is and
// whose caret alone blinks out of sight half the time. It is a child of the view, lets every
// mouse event through to what lies under it, and goes with the view.
class ScrollFocusRing : public QWidget
{
    Q_OBJECT

public:
    // Gives `view` its ring, once; a view that has one keeps it.
    static void attach(QAbstractScrollArea *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit ScrollFocusRing(QAbstractScrollArea *view);
    // The view it rings, its parent; none while the view is being taken down, when its events
    // still come here but it is a view no more.
    [[nodiscard]] QAbstractScrollArea *view() const;
    void follow();
};
