#include "foundation/SpinBoxMenu.h"

#include "foundation/PopupMenu.h"

#include <QAbstractSpinBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

#include <algorithm>
#include <optional>

namespace {

struct Steps
{
    bool up = false;
    bool down = false;
};

// The day a step of a date field's current section would show, as Qt steps it: the section alone
// moves, never carrying into the next (the last day of a month stays put), and a day the new month
// or year lacks becomes that month's last. None when no date section is current.
std::optional<QDate> steppedDay(const QDateTimeEdit *edit, int step)
{
    const QDate day = edit->date();
    switch (edit->currentSection()) {
    case QDateTimeEdit::YearSection:
        return day.addYears(step);
    case QDateTimeEdit::MonthSection: {
        const int month = day.month() + step;
        if (month < 1 || month > 12)
            return day;
        const QDate first(day.year(), month, 1);
        return first.addDays(std::min(day.day(), first.daysInMonth()) - 1);
    }
    case QDateTimeEdit::DaySection: {
        const int next = day.day() + step;
        return next < 1 || next > day.daysInMonth() ? day : day.addDays(step);
    }
    default:
        return std::nullopt;
    }
}

// Whether a step up or down changes the value: what Qt's spin boxes ask of their protected
// stepEnabled(), told here from the value, its bounds and (for a date) the section it steps. A
// step that would leave the bounds leaves the value as it is, so it is not offered.
Steps stepsOf(const QAbstractSpinBox *box)
{
    if (box->isReadOnly())
        return {};
    if (box->wrapping())
        return { true, true };
    if (const auto *spin = qobject_cast<const QSpinBox *>(box))
        return { spin->value() < spin->maximum(), spin->value() > spin->minimum() };
    if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(box))
        return { spin->value() < spin->maximum(), spin->value() > spin->minimum() };
    if (const auto *edit = qobject_cast<const QDateTimeEdit *>(box)) {
        if (edit->currentSection() == QDateTimeEdit::NoSection)
            return {};
        if (edit->currentSection() & QDateTimeEdit::DateSections_Mask) {
            const auto changes = [edit](int step) {
                const std::optional<QDate> day = steppedDay(edit, step);
                return day && *day != edit->date() && *day >= edit->minimumDate()
                    && *day <= edit->maximumDate();
            };
            return { changes(1), changes(-1) };
        }
        return { edit->dateTime() < edit->maximumDateTime(),
                 edit->dateTime() > edit->minimumDateTime() };
    }
    return { true, true };
}

void popUpBoxMenu(QAbstractSpinBox *box, const QContextMenuEvent &event)
{
    auto *field = box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    QMenu *menu = field ? field->createStandardContextMenu() : new QMenu(box);
    // The field's "Select All" would select the whole text; the box's selects its value (without
    // prefix or suffix). The field's is the last of its entries.
    const QList<QAction *> entries = menu->actions();
    QAction *fieldSelectAll = nullptr;
    for (auto it = entries.crbegin(); it != entries.crend() && !fieldSelectAll; ++it) {
        if (!(*it)->isSeparator() && !(*it)->menu())
            fieldSelectAll = *it;
    }
    auto *selectAll = new QAction(QAbstractSpinBox::tr("&Select All"), menu);
    selectAll->setShortcut(QKeySequence::SelectAll);
    QObject::connect(selectAll, &QAction::triggered, box, &QAbstractSpinBox::selectAll);
    menu->insertAction(fieldSelectAll, selectAll);
    if (fieldSelectAll)
        menu->removeAction(fieldSelectAll);
    menu->addSeparator();
    const Steps steps = stepsOf(box);
    QAction *up = menu->addAction(QAbstractSpinBox::tr("&Step up"));
    up->setEnabled(steps.up);
    QObject::connect(up, &QAction::triggered, box, &QAbstractSpinBox::stepUp);
    QAction *down = menu->addAction(QAbstractSpinBox::tr("Step &down"));
    down->setEnabled(steps.down);
    QObject::connect(down, &QAction::triggered, box, &QAbstractSpinBox::stepDown);
    // The menu key opens it in the middle of the box, as Qt does.
    const QPoint at = event.reason() == QContextMenuEvent::Mouse
        ? event.globalPos()
        : box->mapToGlobal(QPoint(event.pos().x(), 0))
            + QPoint(box->width() / 2, box->height() / 2);
    popUpMenu(menu, at);
}

const QString kFilterName = QStringLiteral("spinBoxMenu");

class SpinBoxMenuFilter : public QObject
{
public:
    explicit SpinBoxMenuFilter(QAbstractSpinBox *box) : QObject(box)
    {
        setObjectName(kFilterName);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The box's own field passes its menu requests on to the box.
        if (event->type() != QEvent::ContextMenu || watched != parent())
            return false;
        auto *box = static_cast<QAbstractSpinBox *>(watched);
        if (box->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        popUpBoxMenu(box, *static_cast<QContextMenuEvent *>(event));
        event->accept();
        return true;
    }
};

} // namespace

namespace SpinBoxMenu {

void install(QAbstractSpinBox *box)
{
    if (box && !box->findChild<QObject *>(kFilterName, Qt::FindDirectChildrenOnly))
        new SpinBoxMenuFilter(box);
}

} // namespace SpinBoxMenu
