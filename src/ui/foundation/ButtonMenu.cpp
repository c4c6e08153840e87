#include "foundation/ButtonMenu.h"

#include "foundation/ButtonMenuAccessible.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

ButtonMenu *ButtonMenu::attach(QAbstractButton *button, QMenu *menu)
{
    // A menu left with Qt would still open through QMenu::exec on the press.
    if (auto *tool = qobject_cast<QToolButton *>(button)) {
        tool->setMenu(nullptr);
        // No menu of Qt's remains for the mode to act on; the mode is still what a style reads
        // of a button that opens at once.
        tool->setPopupMode(QToolButton::InstantPopup);
    } else if (auto *push = qobject_cast<QPushButton *>(button)) {
        push->setMenu(nullptr);
    }
    ButtonMenu *opener = of(button);
    if (!opener) {
        opener = new ButtonMenu(button);
        speakAsMenuButton(button);
    }
    opener->setMenu(menu);
    return opener;
}

ButtonMenu *ButtonMenu::of(const QAbstractButton *button)
{
    return button ? button->findChild<ButtonMenu *>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QMenu *ButtonMenu::menuOf(const QAbstractButton *button)
{
    const ButtonMenu *opener = of(button);
    return opener ? opener->menu() : nullptr;
}

ButtonMenu::ButtonMenu(QAbstractButton *button) : QObject(button)
{
    // Every way Qt's instant popup opens goes through `pressed`: the mouse, Space, the mnemonic,
    // click() and animateClick().
    connect(button, &QAbstractButton::pressed, this, &ButtonMenu::open);
    // click() and animateClick() let the button up right after `pressed`; it stays down while the
    // menu is up, as it does when the press opened it.
    connect(button, &QAbstractButton::released, this, [this] {
        if (m_open)
            this->button()->setDown(true);
    });
}

ButtonMenu::~ButtonMenu()
{
    // The button is on its way out (this is one of its children): the menu, which may belong to
    // someone else, must not stay up for it.
    if (m_menu && m_open) {
        m_menu->disconnect(this);
        m_menu->hide();
    }
}

void ButtonMenu::setMenu(QMenu *menu)
{
    if (menu == m_menu)
        return;
    if (m_menu) {
        m_menu->disconnect(this);
        m_menu->removeEventFilter(this);
        for (QMenu *submenu : m_menu->findChildren<QMenu *>())
            submenu->removeEventFilter(this);
        if (m_open) {
            m_menu->hide();
            closed();
        }
    }
    m_menu = menu;
    if (!m_menu)
        return;
    m_menu->installEventFilter(this);
    connect(m_menu, &QMenu::aboutToHide, this, &ButtonMenu::closed);
}

QMenu *ButtonMenu::menu() const
{
    return m_menu;
}

QAbstractButton *ButtonMenu::button() const
{
    return static_cast<QAbstractButton *>(parent());
}

void ButtonMenu::open()
{
    QAbstractButton *button = this->button();
    if (!m_menu || m_open || m_menu->isVisible() || !button->isEnabled())
        return;
    m_open = true;
    button->setDown(true);
    // Left over from a close by a press on the button; Qt clears it only on the menu's next press.
    m_menu->setAttribute(Qt::WA_NoMouseReplay, false);
    const QSize guessed = m_menu->sizeHint();
    m_menu->popup(placeFor(guessed));
    if (!m_menu || !m_menu->isVisible()) {
        // Nothing in it to show (later Qt versions then show no menu at all): it never opened, so
        // it never says it closed.
        closed();
        return;
    }
    // A page that fills the menu on aboutToShow changes its size after it was placed: it goes
    // where its real size puts it (above the button when it no longer fits below).
    const QSize real = m_menu->sizeHint();
    if (real != guessed)
        m_menu->move(placeFor(real));
    watchSubmenus();
}

QPoint ButtonMenu::placeFor(const QSize &menuSize) const
{
    const QAbstractButton *button = this->button();
    const QRect rect = button->rect();
    QScreen *screen = QGuiApplication::screenAt(button->mapToGlobal(rect.center()));
    const QRect available = (screen ? screen : button->screen())->availableGeometry();
    const auto *bar = qobject_cast<const QToolBar *>(button->parentWidget());
    QPoint at;
    if (!bar || bar->orientation() == Qt::Horizontal) {
        const bool roomBelow = button->mapToGlobal(QPoint(0, rect.bottom())).y() + menuSize.height()
            <= available.bottom();
        if (button->isRightToLeft()) {
            at = roomBelow ? button->mapToGlobal(rect.bottomRight())
                           : button->mapToGlobal(rect.topRight() - QPoint(0, menuSize.height()));
            at.rx() -= menuSize.width();
        } else {
            at = roomBelow ? button->mapToGlobal(rect.bottomLeft())
                           : button->mapToGlobal(rect.topLeft() - QPoint(0, menuSize.height()));
        }
    } else if (button->isRightToLeft()) {
        at = button->mapToGlobal(QPoint(rect.left(), 0)).x() - menuSize.width() <= available.x()
            ? button->mapToGlobal(rect.topRight())
            : button->mapToGlobal(rect.topLeft()) - QPoint(menuSize.width(), 0);
    } else {
        at = button->mapToGlobal(QPoint(rect.right(), 0)).x() + menuSize.width()
                <= available.right()
            ? button->mapToGlobal(rect.topRight())
            : button->mapToGlobal(rect.topLeft() - QPoint(menuSize.width(), 0));
    }
    at.setX(std::max(available.left(), std::min(at.x(), available.right() - menuSize.width())));
    at.ry() += 1;
    return at;
}

void ButtonMenu::watchSubmenus()
{
    // A press on the button lands on whichever menu is uppermost; a submenu's are watched too.
    // Installing a filter again only moves it to the front.
    for (QMenu *submenu : m_menu->findChildren<QMenu *>())
        submenu->installEventFilter(this);
}

bool ButtonMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Presses only: the menu's last events (its hide) reach here while it is being destroyed, when
    // it is a QMenu no longer and must not be read as one.
    if ((event->type() != QEvent::MouseButtonPress
         && event->type() != QEvent::MouseButtonDblClick)
        || !m_open || m_menu.isNull())
        return false;
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu)
        return false;
    // A press outside every menu closes them all; Qt then hands the press on to whatever lies
    // under it (the replay), unless the last menu to close says not to. A press on the button
    // would otherwise open the menu again at once.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint global = mouse->globalPosition().toPoint();
    const QAbstractButton *button = this->button();
    if (!menu->rect().contains(mouse->position().toPoint())
        && button->rect().contains(button->mapFromGlobal(global))) {
        menu->setAttribute(Qt::WA_NoMouseReplay);
        m_menu->setAttribute(Qt::WA_NoMouseReplay);
    }
    return false;
}

void ButtonMenu::closed()
{
    if (!m_open)
        return;
    m_open = false;
    QAbstractButton *button = this->button();
    if (button->isDown())
        button->setDown(false);
    else
        button->update();
}
