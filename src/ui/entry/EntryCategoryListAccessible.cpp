/*
 * Presents the category browser's list to assistive technology as a flat run of buttons, two for
 * each row. A factory registered with Qt wraps an EntryCategoryList in a list interface, which
 * makes the interface of a child the first time its index is asked for and keeps its id for later
 * questions. A child stores just the list, its row and its part, and works out names, states and
 * rectangles from the list's model and geometry when asked. Actions travel the other way, from a
 * child into the list's focusPart and activate.
 */
#include "entry/EntryCategoryListAccessible.h"

#include "entry/EntryCategoryList.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

using Part = EntryCategoryList::Part;

// One control of a row: its choose button or its pin. It holds only its place in the list and
// reads the row anew on every question, so it always tells what the list shows now.
class EntryCategoryControlAccessible : public QAccessibleInterface,
                                       public QAccessibleActionInterface
{
public:
    // With two children per row, the row's choose button first, child 4 is the choose button of
    // row 2 and child 5 is its pin.
    EntryCategoryControlAccessible(EntryCategoryList *list, int child)
        : m_list(list), m_row(EntryCategoryList::accessiblePart(child).first),
          m_part(EntryCategoryList::accessiblePart(child).second)
    {
    }

    // Turns false once the list is destroyed or its model has fewer rows than this one needs, and
    // true again if the row comes back, because the row number is kept.
    [[nodiscard]] bool isValid() const override { return index().isValid(); }
    // No QObject stands behind a control, so it is known to Qt by the id it was registered under,
    // which the list interface keeps.
    [[nodiscard]] QObject *object() const override { return nullptr; }
    [[nodiscard]] QWindow *window() const override
    {
        return m_list ? m_list->window()->windowHandle() : nullptr;
    }
    [[nodiscard]] QAccessibleInterface *parent() const override
    {
        return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
    }
    [[nodiscard]] QAccessibleInterface *child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    [[nodiscard]] QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        const QModelIndex row = index();
        if (!row.isValid() || kind != QAccessible::Name)
            return {};
        return m_part == Part::pin ? row.data(EntryCategoryRows::PinLabelRole).toString()
                                   : row.data(Qt::AccessibleTextRole).toString();
    }
    void setText(QAccessible::Text, const QString &) override { }

    [[nodiscard]] QRect rect() const override
    {
        const QModelIndex row = index();
        if (!row.isValid())
            return {};
        // partRect answers in viewport coordinates, while accessibility clients expect screen
        // coordinates.
        const QRect local = m_list->partRect(row, m_part);
        return { m_list->viewport()->mapToGlobal(local.topLeft()), local.size() };
    }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Button; }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        const QModelIndex row = index();
        if (!row.isValid()) {
            // This return also covers a destroyed list: index() is then invalid, so the lines
            // below never touch a null m_list.
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        // Row and part must both match while the list itself has the focus, so at most one of its
        // controls reports being focused.
        state.focused = m_list->hasFocus() && m_list->currentIndex() == row
            && m_list->keyboardPart() == m_part;
        state.disabled = !m_list->isEnabled();
        state.invisible = !m_list->isVisible();
        // A row scrolled out of view remains a child with a valid index; it is told apart by its
        // rectangle missing the viewport.
        state.offscreen = !m_list->viewport()->rect().intersects(m_list->partRect(row, m_part));
        state.selectable = true;
        if (m_part == Part::pin) {
            const bool pinned = row.data(EntryCategoryRows::PinnedRole).toBool();
            state.checkable = true;
            state.checked = pinned;
            state.selected = pinned;
        } else {
            state.selected = row.data(EntryCategoryRows::ChosenRole).toBool();
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters with two base classes: the action interface lies at another address
        // than the object's start, and a void pointer made straight from this would be read
        // wrongly.
        return type == QAccessible::ActionInterface
            ? static_cast<QAccessibleActionInterface *>(this)
            : nullptr;
    }

    [[nodiscard]] QStringList actionNames() const override
    {
        QStringList names{ pressAction(), setFocusAction() };
        if (m_part == Part::pin)
            names.insert(1, toggleAction());
        return names;
    }
    void doAction(const QString &name) override
    {
        const QModelIndex row = index();
        if (!row.isValid())
            return;
        // Setting the focus only moves the keyboard; press and, for a pin, toggle both do the
        // control's work. Toggle on a choose button and unknown names do nothing.
        if (name == setFocusAction())
            m_list->focusPart(row, m_part);
        else if (name == pressAction() || (m_part == Part::pin && name == toggleAction()))
            m_list->activate(row, m_part);
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Looks the row up anew each time, since a plain QModelIndex may not be kept across model
    // changes. Every answer about a row starts here, and an invalid result means there is no list,
    // model or row.
    [[nodiscard]] QModelIndex index() const
    {
        if (!m_list || !m_list->model())
            return {};
        return m_list->model()->index(m_row, 0, m_list->rootIndex());
    }

    QPointer<EntryCategoryList> m_list;
    int m_row;
    Part m_part;
};

// The list with two children per row; which child has the keyboard follows the list's current
// row and the control the keyboard moved to.
class EntryCategoryListWidgetAccessible : public QAccessibleWidget
{
public:
    explicit EntryCategoryListWidgetAccessible(EntryCategoryList *list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }
    // Registration handed the children to Qt's accessibility cache, so they are removed by id;
    // otherwise they would outlive the list's interface.
    ~EntryCategoryListWidgetAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    [[nodiscard]] int childCount() const override
    {
        const EntryCategoryList *view = list();
        return view->model() ? 2 * view->model()->rowCount(view->rootIndex()) : 0;
    }
    [[nodiscard]] QAccessibleInterface *child(int index) const override
    {
        // The range is checked before the cache, which keeps entries of rows that are gone: after
        // a drop from four rows to three, index 6 is still in the hash but is refused because
        // childCount() is 6.
        if (index < 0 || index >= childCount())
            return nullptr;
        if (!m_children.contains(index)) {
            m_children.insert(index,
                              QAccessible::registerAccessibleInterface(
                                  new EntryCategoryControlAccessible(list(), index)));
        }
        return QAccessible::accessibleInterface(m_children.value(index));
    }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Searches just the children already made. A cached child beyond the present rows gives
        // -1, in keeping with child().
        for (auto it = m_children.cbegin(); it != m_children.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key() < childCount() ? it.key() : -1;
        }
        return -1;
    }
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override
    {
        EntryCategoryList *view = list();
        const QPoint point = view->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex row = view->indexAt(point);
        if (!row.isValid())
            return nullptr;
        const Part part = view->partRect(row, Part::pin).contains(point) ? Part::pin : Part::choose;
        return child(EntryCategoryList::accessibleChild(row.row(), part));
    }
    [[nodiscard]] QAccessibleInterface *focusChild() const override
    {
        const EntryCategoryList *view = list();
        if (!view->hasFocus() || !view->currentIndex().isValid())
            return nullptr;
        return child(
            EntryCategoryList::accessibleChild(view->currentIndex().row(), view->keyboardPart()));
    }

private:
    [[nodiscard]] EntryCategoryList *list() const
    {
        return static_cast<EntryCategoryList *>(widget());
    }

    // Child index to registered id; mutable because the const child() fills it on demand.
    mutable QHash<int, QAccessible::Id> m_children;
};

// Qt tries the names of an object's class and then its base classes, so a null answer passes the
// object on to other factories. The cast relies on the name check.
QAccessibleInterface *entryCategoryListAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("EntryCategoryList") && object && object->isWidgetType())
        return new EntryCategoryListWidgetAccessible(static_cast<EntryCategoryList *>(object));
    return nullptr;
}

} // namespace

namespace EntryCategoryListAccessible {

// Call before a list's interface is first asked for, because Qt keeps the interface it has made
// for an object.
void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(entryCategoryListAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace EntryCategoryListAccessible
