#include "shared/SettingsNavigation.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "shared/SignInLabel.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QMetaProperty>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One button group of a standalone page's title bar. Both groups ask for the width of the wider
// one, so the title stays centred between groups of different widths; the widths come from the
// groups' layouts, in the same layout pass.
class SettingsBarSide : public QWidget
{
public:
    using QWidget::QWidget;
    void setOther(QWidget *other) { m_other = other; }

    [[nodiscard]] QSize sizeHint() const override { return balanced(QWidget::sizeHint()); }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        return balanced(QWidget::minimumSizeHint());
    }

private:
    [[nodiscard]] QSize balanced(QSize own) const
    {
        if (!m_other || !m_other->layout() || !layout())
            return own;
        const int width
            = std::max(layout()->sizeHint().width(), m_other->layout()->sizeHint().width());
        return QSize(std::max(own.width(), width), own.height());
    }

    QWidget *m_other = nullptr;
};

QHBoxLayout *settingsButtonRow(QWidget *owner)
{
    auto *row = edgeRow(owner, 12);
    return row;
}

} // namespace

SettingsNavigationContainer::SettingsNavigationContainer(bool embedded, QWidget *parent)
    : QWidget(parent), m_embedded(embedded)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = edgeColumn(this, 0);

    auto *leading = new SettingsBarSide;
    auto *trailing = new SettingsBarSide;
    if (!embedded) {
        leading->setOther(trailing);
        trailing->setOther(leading);
    }
    m_leading = leading;
    m_trailing = trailing;
    m_leadingLayout = settingsButtonRow(m_leading);
    QHBoxLayout *trailingRow = nullptr;
    if (embedded) {
        // In a pane narrower than the page's buttons side by side (a larger text size), they
        // flow onto as many lines as they need.
        m_trailingLayout = new LedgerWrappingRow(12, 8, m_trailing);
    } else {
        trailingRow = settingsButtonRow(m_trailing);
        m_trailingLayout = trailingRow;
    }
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("settingsBar"));
    m_titleLabel
        = new SignInLabel(LedgerTextSize::TextStyle::headline, SignInTone::ink, false, m_bar);
    m_titleLabel->setObjectName(QStringLiteral("settingsTitle"));
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *row = new QHBoxLayout(m_bar);
    if (embedded) {
        // The inline bar of the directory's page pane: the page's buttons at the trailing end
        // over the window background.
        m_bar->setBackgroundRole(QPalette::Window);
        m_bar->setAutoFillBackground(true);
        // The buttons move under the title when both do not fit on one line, so a long title
        // in a narrow pane is never cut.
        row->setContentsMargins(20, 10, 20, 10);
        m_titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_titleLabel->setWordWrap(true);
        auto *titleLine = new LedgerAdaptivePair(m_titleLabel, m_trailing, 12, 8);
        // Stacked, the buttons keep their own width at the leading edge.
        titleLine->layout()->setAlignment(m_trailing, Qt::AlignLeading | Qt::AlignVCenter);
        row->addWidget(titleLine, 1);
        m_leading->setParent(m_bar);
        m_leading->hide();
    } else {
        row->setContentsMargins(12, 10, 12, 6);
        row->setSpacing(8);
        // Between the two sides a long title (or a large text size) takes more lines, not more
        // width than the sides leave it.
        m_titleLabel->setWordWrap(true);
        m_titleLabel->setAlignment(Qt::AlignCenter);
        row->addWidget(m_leading, 0, Qt::AlignVCenter);
        row->addWidget(m_titleLabel, 1, Qt::AlignVCenter);
        row->addWidget(m_trailing, 0, Qt::AlignVCenter);
        m_leadingLayout->addStretch(1);
        trailingRow->insertStretch(0, 1);
    }
    column->addWidget(m_bar);
    placeActions();
}

SettingsNavigationContainer::~SettingsNavigationContainer()
{
    // A page that goes releases its lock while it can still be asked for it.
    publishNavigationLock(false);
    // Children go after this object's members; their last signals must not reach it.
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void SettingsNavigationContainer::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    delete m_content;
    m_content = content;
    if (!content)
        return;
    content->setParent(this);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    static_cast<QVBoxLayout *>(layout())->addWidget(content, 1);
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

QAbstractButton *SettingsNavigationContainer::cancellationButton() const
{
    for (const SettingsAction &action : m_actions) {
        if (action.placement == SettingsActionPlacement::cancellation)
            return action.button;
    }
    return nullptr;
}

void SettingsNavigationContainer::placeActions()
{
    for (const SettingsAction &action : std::as_const(m_actions)) {
        m_leadingLayout->removeWidget(action.button);
        m_trailingLayout->removeWidget(action.button);
    }
    for (const SettingsAction &action : std::as_const(m_actions)) {
        const bool leading
            = !m_embedded && action.placement == SettingsActionPlacement::cancellation;
        QWidget *group = leading ? m_leading : m_trailing;
        action.button->setParent(group);
        if (leading)
            m_leadingLayout->insertWidget(m_leadingLayout->count() - 1, action.button);
        else
            m_trailingLayout->addWidget(action.button);
        action.button->show();
    }
    // A page without buttons has no sides: an empty side would sit as a zero-width sliver at the
    // bar's edge. Standalone, an empty side still balances a filled one to keep the title centred.
    const bool anyButton = !m_actions.isEmpty();
    if (m_embedded) {
        m_trailing->setVisible(anyButton);
        // The title sits on the buttons' centre line while they share its line.
        int buttonHeight = 0;
        for (const SettingsAction &action : std::as_const(m_actions))
            buttonHeight = std::max(buttonHeight, action.button->sizeHint().height());
        m_titleLabel->setMinimumHeight(buttonHeight);
        m_titleLabel->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    } else {
        m_leading->setVisible(anyButton);
        m_trailing->setVisible(anyButton);
    }
    // Each side's width follows the other's buttons too.
    m_leading->updateGeometry();
    m_trailing->updateGeometry();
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
    if (!m_sheetSize)
        return std::nullopt;
    return settingsPageSize(m_embedded, m_sheetSize->width(), m_sheetSize->height());
}

void SettingsNavigationContainer::publishNavigationLock(bool locked)
{
    if (locked == m_navigationLocked)
        return;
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

void SettingsNavigationContainer::dismiss()
{
    emit dismissRequested();
}

// ---- SettingsNavigationLock ------------------------------------------------------------------

SettingsNavigationLock::SettingsNavigationLock(QObject *parent) : QObject(parent) { }

void SettingsNavigationLock::watch(QObject *root)
{
    if (!root)
        return;
    watchOne(root);
    for (QObject *child : root->findChildren<QObject *>())
        watchOne(child);
    update();
}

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
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("update()"));
    connect(publisher, property.notifySignal(), this, slot);
    // The weak pointer is already cleared when `destroyed` arrives.
    connect(publisher, &QObject::destroyed, this, &SettingsNavigationLock::update);
}

void SettingsNavigationLock::update()
{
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
    layout->addWidget(page);
    setWindowTitle(page->title());
    setBusy(page->dismissalBlocked());
    connect(page, &SettingsNavigationContainer::titleChanged, this, &QWidget::setWindowTitle);
    connect(page, &SettingsNavigationContainer::dismissalBlockedChanged, this,
            &SettingsPageSheet::setBusy);
    // The page's own controls may close it whatever blocks the window's means of closing.
    connect(page, &SettingsNavigationContainer::dismissRequested, this,
            [this] { QDialog::done(QDialog::Accepted); });
}

void SettingsPageSheet::reject()
{
    QAbstractButton *cancel = m_page->cancellationButton();
    if (!cancel || cancel->isHidden()) {
        LedgerSheet::reject();
        return;
    }
    if (cancel->isEnabled())
        cancel->click();
}
