#pragma once

#include <QString>

#include <functional>

class QApplication;
class QEvent;
class QObject;

// Puts `filter` in front of every event of the application, once: a second install under the
// same name changes nothing. The filter answers whether it consumed the event.
void installApplicationFilter(QApplication &application, const QString &name,
                              std::function<bool(QObject *watched, QEvent *event)> filter);
