#include "foundation/SpinBoxMenu.h"

#include "foundation/PopupMenu.h"

#include <QAbstractSpinBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

namespace {

struct Steps
{
    bool up = false;
    bool down = false;
};

// Whether a step up or down changes the value: Qt's spin boxes ask a protected stepEnabled(),
// which says the same from the value and its bounds.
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
        if (edit->displayedSections() & QDateTimeEdit::TimeSections_Mask)
            return { edit->dateTime() < edit->maximumDateTime(),
                     edit->dateTime() > edit->minimumDateTime() };
        return { edit->date() < edit->maximumDate(), edit->date() > edit->minimumDate() };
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
