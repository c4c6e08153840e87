#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

// The first label under `root` that shows exactly `text`, or null: how the look tests find a text
// they then measure.
[[nodiscard]] inline QLabel *labelShowing(const QWidget &root, const QString &text)
{
    for (QLabel *label : root.findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}
