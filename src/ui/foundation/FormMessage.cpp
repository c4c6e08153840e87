#include "foundation/FormMessage.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace {

// The scroll area whose content holds `widget`, or null.
QScrollArea *scrollAreaAround(QWidget *widget)
{
    for (QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up);
            area && area->widget() && area->widget()->isAncestorOf(widget))
            return area;
    }
    return nullptr;
}

} // namespace

void showFormMessage(QLabel *line, const std::optional<QString> &message)
{
    const bool arrived = message && (line->isHidden() || line->text() != *message);
    line->setText(message.value_or(QString()));
    line->setAccessibleName(message.value_or(QString()));
    line->setVisible(message.has_value());
    if (!arrived)
        return;
    // The line has no place in the form until the layouts it was hidden from have run.
    QTimer::singleShot(0, line, [line = QPointer<QLabel>(line)] {
        if (!line || line->isHidden())
            return;
        if (QScrollArea *area = scrollAreaAround(line))
            area->ensureWidgetVisible(line, 0, 16);
    });
}
