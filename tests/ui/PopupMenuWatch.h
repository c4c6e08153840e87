#pragma once

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <functional>

// Calls `act` once with the first menu to pop up, from whichever event loop turns after it is up:
// the test's own wait, or a loop the menu runs of its own (so a test reaches the menu either way).
// `context` ends the watch when it goes.
inline void whenAMenuPopsUp(QObject *context, std::function<void(QMenu *)> act)
{
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, act = std::move(act)] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer->stop();
        timer->deleteLater();
        act(menu);
    });
    timer->start(0);
}
