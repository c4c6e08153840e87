/*
 * Frames a settings page with a title bar, its action buttons and its content, either inline in a
 * pane or as a dialog of its own. The page's title, navigation lock and dismissal block go out as
 * signals that fire only when the value changes. The lock watcher finds publishers by their
 * property name and combines their values into one. The dialog copies the page's title and block,
 * and closes when the page asks for it.
 */
#include "settings/SettingsNavigation.h"

#include "signin/SignInLabel.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QMetaProperty>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The title bar of a standalone page keeps its title centred between button groups of
// different widths by giving both groups the width of the wider one.
class SettingsBalancedBar : public QWidget
{
public:
    // Both groups exist before the bar and have no parent yet; they get one when the bar's layout
    // takes them in.
    SettingsBalancedBar(QWidget *leading, QWidget *trailing, QWidget *parent)
        : QWidget(parent), m_leading(leading), m_trailing(trailing)
    {
    }

protected:
    // A layout request arrives when the buttons in a group change. Groups that ask for 60 and 140
    // both get a minimum of 140; once the wider one shrinks to 40, both go back to 60.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            // Size hints come from the groups' own buttons, so widening a group to the other
            // one's width never feeds back into them.
            const int side
                = std::max(m_leading->sizeHint().width(), m_trailing->sizeHint().width());
            for (QWidget *group : { m_leading, m_trailing }) {
                if (group->minimumWidth() != side)
                    group->setMinimumWidth(side);
            }
        }
        return QWidget::event(event);
    }

private:
    QWidget *m_leading;
    QWidget *m_trailing;
};

QHBoxLayout *settingsButtonRow(QWidget *owner)
{
    auto *row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    return row;
}

} // namespace

SettingsNavigationContainer::SettingsNavigationContainer(bool embedded, QWidget *parent)
    : QWidget(parent), m_embedded(embedded)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_leading = new QWidget;
    m_trailing = new QWidget;
    m_leadingLayout = settingsButtonRow(m_leading);
    m_trailingLayout = settingsButtonRow(m_trailing);
    if (embedded)
        m_bar = new QWidget(this);
    else
        m_bar = new SettingsBalancedBar(m_leading, m_trailing, this);
    m_bar->setObjectName(QStringLiteral("settingsBar"));
    m_titleLabel
        = new SignInLabel(SignInTypography::Style::headline, SignInTone::ink, false, m_bar);
    m_titleLabel->setObjectName(QStringLiteral("settingsTitle"));
    // The title's own width is ignored, so a long title cannot force the bar wider than its pane;
    // the label gets what the buttons leave.
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *row = new QHBoxLayout(m_bar);
    if (embedded) {
        // The inline bar of the directory's page pane: the page's buttons at the trailing end
        // over the window background.
        m_bar->setBackgroundRole(QPalette::Window);
        m_bar->setAutoFillBackground(true);
        row->setContentsMargins(20, 10, 20, 10);
        row->setSpacing(12);
        row->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
        row->addWidget(m_trailing, 0, Qt::AlignVCenter);
        // An embedded bar puts all its buttons in the trailing group. The leading group stays out
        // of the layout, but still needs a parent to own it and must not show in the bar's corner.
        m_leading->setParent(m_bar);
        m_leading->hide();
    } else {
        row->setContentsMargins(12, 10, 12, 6);
        row->setSpacing(8);
        m_titleLabel->setAlignment(Qt::AlignCenter);
        row->addWidget(m_leading, 0, Qt::AlignVCenter);
        row->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
        row->addWidget(m_trailing, 0, Qt::AlignVCenter);
        // When a group is wider than its buttons, the stretches push them to the bar's outer
        // edges. placeActions() relies on this one staying the last item of the leading row.
        m_leadingLayout->addStretch(1);
        m_trailingLayout->insertStretch(0, 1);
    }
    column->addWidget(m_bar);
}

SettingsNavigationContainer::~SettingsNavigationContainer()
{
    // A page that goes releases its lock while it can still be asked for it.
    publishNavigationLock(false);
    // Children go after this object's members; their last signals must not reach it.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

// The container owns its content: a new widget deletes the old one at once, so a handler of the
// old content must not call this. Null leaves only the bar.
void SettingsNavigationContainer::setContent(QWidget *content)
{
    // Setting the same widget again has to stop here, or the delete below would destroy it.
    if (m_content == content)
        return;
    delete m_content;
    m_content = content;
    if (!content)
        return;
    content->setParent(this);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    static_cast<QVBoxLayout *>(layout())->addWidget(content, 1);
    // Changing a widget's parent hides it, so it is shown again explicitly.
    content->show();
}

void SettingsNavigationContainer::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    m_titleLabel->setAccessibleName(title);
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(title);
}

// The container owns the buttons. Going from A and B to B and C deletes A, keeps B and adds C; an
// empty list deletes them all. A button that is left out goes at once, so its own click handler
// must not drop it.
void SettingsNavigationContainer::setActions(const QList<SettingsAction> &actions)
{
    for (const SettingsAction &old : std::as_const(m_actions)) {
        const bool kept = std::any_of(actions.begin(), actions.end(), [&](const SettingsAction &a) {
            return a.button == old.button;
        });
        if (!kept)
            delete old.button;
    }
    m_actions = actions;
    placeActions();
}

void SettingsNavigationContainer::placeActions()
{
    // All buttons come out before the first goes back in, so the rows follow the order of the
    // list. A kept button may have changed sides, so both rows are asked; a row that does not hold
    // it ignores the call.
    for (const SettingsAction &action : std::as_const(m_actions)) {
        m_leadingLayout->removeWidget(action.button);
        m_trailingLayout->removeWidget(action.button);
    }
    for (const SettingsAction &action : std::as_const(m_actions)) {
        const bool leading
            = !m_embedded && action.placement == SettingsActionPlacement::cancellation;
        QWidget *group = leading ? m_leading : m_trailing;
        action.button->setParent(group);
        // Goes in just before the closing stretch: with two buttons and the stretch the count is
        // 3, and the next button lands at index 2.
        if (leading)
            m_leadingLayout->insertWidget(m_leadingLayout->count() - 1, action.button);
        else
            m_trailingLayout->addWidget(action.button);
        // This also brings back a button that was hidden before, so a page that hides one has to
        // do so after setActions().
        action.button->show();
    }
}

QList<QAbstractButton *> SettingsNavigationContainer::actionButtons() const
{
    QList<QAbstractButton *> buttons;
    for (const SettingsAction &action : m_actions)
        buttons.append(action.button);
    return buttons;
}

void SettingsNavigationContainer::setPageSize(int width, int height)
{
    m_sheetSize = QSize(width, height);
}

std::optional<QSize> SettingsNavigationContainer::pageSize() const
{
    // Until setPageSize() is called there is no size, and SettingsPageSheet falls back to its own.
    if (!m_sheetSize)
        return std::nullopt;
    return settingsPageSize(m_embedded, m_sheetSize->width(), m_sheetSize->height());
}

void SettingsNavigationContainer::publishNavigationLock(bool locked)
{
    if (locked == m_navigationLocked)
        return;
    // Stored before the signal, so a listener that reads the lock back while handling it gets the
    // new value.
    m_navigationLocked = locked;
    emit navigationLockedChanged(locked);
}

void SettingsNavigationContainer::setDismissalBlocked(bool blocked)
{
    if (blocked == m_dismissalBlocked)
        return;
    m_dismissalBlocked = blocked;
    emit dismissalBlockedChanged(blocked);
}

// Only asks; whoever shows the page does the closing. Neither the lock nor the dismissal block is
// checked here.
void SettingsNavigationContainer::dismiss()
{
    emit dismissRequested();
}

// ---- SettingsNavigationLock ------------------------------------------------------------------

SettingsNavigationLock::SettingsNavigationLock(QObject *parent) : QObject(parent) { }

// Covers the root and the descendants it has at the time of the call. Objects added later need
// another call, which does not register the known ones twice. The update at the end picks up locks
// that are already held.
void SettingsNavigationLock::watch(QObject *root)
{
    if (!root)
        return;
    watchOne(root);
    for (QObject *child : root->findChildren<QObject *>())
        watchOne(child);
    update();
}

// Any QObject can publish a lock, whatever its class: it needs a bool property of this name with a
// notify signal. Objects without one are passed over silently.
void SettingsNavigationLock::watchOne(QObject *publisher)
{
    const QMetaObject *meta = publisher->metaObject();
    const int index = meta->indexOfProperty("navigationLocked");
    if (index < 0)
        return;
    const QMetaProperty property = meta->property(index);
    if (property.userType() != QMetaType::Bool || !property.hasNotifySignal())
        return;
    if (std::any_of(m_publishers.begin(), m_publishers.end(),
                    [&](const QPointer<QObject> &known) { return known == publisher; }))
        return;
    m_publishers.append(publisher);
    // The notify signal is known only at run time, as a QMetaMethod, and connect() then wants the
    // slot in the same form. update() has to stay a declared slot without parameters, or this
    // lookup finds nothing.
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("update()"));
    connect(publisher, property.notifySignal(), this, slot);
    // The weak pointer is already cleared when `destroyed` arrives.
    connect(publisher, &QObject::destroyed, this, &SettingsNavigationLock::update);
}

void SettingsNavigationLock::update()
{
    // Publishers that were destroyed have become null pointers; they are dropped first, so that a
    // page that is gone no longer counts and is not read below.
    m_publishers.removeAll(QPointer<QObject>());
    QList<bool> published;
    for (const QPointer<QObject> &publisher : std::as_const(m_publishers))
        published.append(publisher->property("navigationLocked").toBool());
    const bool locked = combinedNavigationLock(published);
    if (locked == m_locked)
        return;
    m_locked = locked;
    emit lockedChanged(locked);
}

// ---- SettingsPageSheet -----------------------------------------------------------------------

SettingsPageSheet::SettingsPageSheet(SettingsNavigationContainer *page, QWidget *parent)
    : LedgerSheet(parent, page->pageSize().value_or(QSize(kSettingsEditorWidth, 460)), false),
      m_page(page)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the page a child of the sheet, so the page is deleted with it.
    layout->addWidget(page);
    // The signals connected below carry only later changes, so the title and block the page
    // already has are copied first.
    setWindowTitle(page->title());
    setBusy(page->dismissalBlocked());
    connect(page, &SettingsNavigationContainer::titleChanged, this, &QWidget::setWindowTitle);
    connect(page, &SettingsNavigationContainer::dismissalBlockedChanged, this,
            &SettingsPageSheet::setBusy);
    // The page's own controls may close it whatever blocks the window's means of closing.
    connect(page, &SettingsNavigationContainer::dismissRequested, this,
            [this] { QDialog::done(QDialog::Accepted); });
}
