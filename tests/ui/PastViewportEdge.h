#pragma once

#include <QPoint>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QWidget>

// The widgets shown in `area`'s content that reach past the right edge of its viewport, each as
// its class and object name: empty when nothing of the content needs the member to scroll
// sideways to see it.
inline QStringList pastViewportRightEdge(const QScrollArea &area)
{
    QStringList past;
    const QWidget *viewport = area.viewport();
    const QWidget *content = area.widget();
    if (!content)
        return past;
    for (const QWidget *shown : content->findChildren<QWidget *>()) {
        if (!shown->isVisibleTo(content))
            continue;
        if (shown->mapTo(viewport, QPoint(shown->width(), 0)).x() > viewport->width())
            past.append(QString::fromLatin1(shown->metaObject()->className()) + QLatin1Char(' ')
                        + shown->objectName());
    }
    return past;
}
