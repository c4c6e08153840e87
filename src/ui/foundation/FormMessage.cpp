#include "foundation/FormMessage.h"

#include "foundation/LedgerPageScroll.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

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
        if (QScrollArea *area = enclosingScrollArea(line))
            area->ensureWidgetVisible(line, 0, 16);
    });
}
