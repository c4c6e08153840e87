#pragma once

#include <QObject>

class QApplication;

// Focus rings show only while the user works with the keyboard: Tab sets a window's
// keyboard-focus mark (Qt does), and a click clears it again here, so the control a click left
// the focus on does not keep a ring beside the one the user just chose.
class FocusRingVisibility : public QObject
{
    Q_OBJECT

public:
    // Watches the whole application; installing it again changes nothing.
    static void install(QApplication &application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
