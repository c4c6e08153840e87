#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `trigger` and tells whether anything ran an event loop of its own under it (a menu's
// exec, a box's): a watch that turns in a loop deeper than the test's finds the trigger still
// running. Events the trigger merely processes (QTest does after each input) do not count. The
// watch closes whatever popped up in such a loop (a menu, a message box), so the test goes on
// either way.
inline bool runsALoopUnder(const std::function<void()> &trigger)
{
    bool running = true;
    bool nested = false;
    const int level = QThread::currentThread()->loopLevel();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!running || QThread::currentThread()->loopLevel() <= level)
            return;
        nested = true;
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->close();
    });
    watch.start(20);
    trigger();
    running = false;
    return nested;
}
