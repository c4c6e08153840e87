/*
 * Replaces a row of buttons with a single menu button when the row does not fit the widget's
 * width. Both stand in the same area, and arrange() shows one and hides the other on each resize
 * and after each added button. The menu is refilled from the buttons whenever it is about to open,
 * and its entries click the original buttons, so the same handlers run either way.
 */
#include "foundation/LedgerAdaptiveMenuRow.h"

#include "foundation/AdaptiveGeometry.h"
#include "foundation/ButtonMenu.h"
#include "foundation/MenuRefill.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>

LedgerAdaptiveMenuRow::LedgerAdaptiveMenuRow(double spacing, QWidget *parent)
    : QWidget(parent), m_spacing(spacing), m_row(new QWidget(this)),
      m_menuButton(new QPushButton(this)), m_menu(new QMenu(this))
{
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(int(std::lround(spacing)));
    m_menuButton->setAutoDefault(false);
    ButtonMenu::attach(m_menuButton, m_menu);
    // The buttons' texts may have changed since the menu was last filled.
    connect(m_menu, &QMenu::aboutToShow, this, &LedgerAdaptiveMenuRow::rebuildMenu);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_menuButton->hide();
}

void LedgerAdaptiveMenuRow::addButton(QAbstractButton *button)
{
    button->setParent(m_row);
    m_row->layout()->addWidget(button);
    m_buttons.append(button);
    rebuildMenu();
    updateGeometry();
    arrange();
}

void LedgerAdaptiveMenuRow::setMenuTitle(const QString &title)
{
    m_menuButton->setText(title);
    updateGeometry();
}

bool LedgerAdaptiveMenuRow::showsMenu() const
{
    // Reads the button's own hidden flag, so the answer also holds while the window itself is not
    // on screen.
    return !m_menuButton->isHidden();
}

void LedgerAdaptiveMenuRow::rebuildMenu()
{
    clearMenu(m_menu);
    for (QAbstractButton *button : std::as_const(m_buttons)) {
        QAction *action = m_menu->addAction(button->text());
        action->setEnabled(button->isEnabled());
        // With the button as context the connection ends when the button is destroyed; the guarded
        // pointer covers the button as the target of the click.
        connect(action, &QAction::triggered, button, [target = QPointer<QAbstractButton>(button)] {
            if (target)
                target->click();
        });
    }
}

QSize LedgerAdaptiveMenuRow::sizeHint() const
{
    const QSize row = m_row->sizeHint();
    // Taking the taller of the two keeps the height steady when row and menu button change places.
    return { row.width(), std::max(row.height(), m_menuButton->sizeHint().height()) };
}

QSize LedgerAdaptiveMenuRow::minimumSizeHint() const
{
    // A minimum as wide as the row would keep a layout from ever making the widget narrow enough
    // to need the menu.
    return { m_menuButton->sizeHint().width(), sizeHint().height() };
}

void LedgerAdaptiveMenuRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void LedgerAdaptiveMenuRow::arrange()
{
    // The row's own measure: the buttons' natural widths and the gaps between them.
    QList<AdaptiveGeometry::SizeQuery> buttons;
    for (QAbstractButton *button : std::as_const(m_buttons)) {
        // isHidden() looks at the button's own flag. isVisible() would be false for all buttons
        // while the row is hidden, and the empty measure would hide that the row still does not
        // fit.
        if (!button->isHidden())
            buttons.append([button](std::optional<double>) { return QSizeF(button->sizeHint()); });
    }
    const AdaptiveGeometry::LineLayout line{ m_spacing, 0, AdaptiveGeometry::Arrangement::leading };
    const bool fits = line.measure(buttons, double(width())).horizontal;
    m_row->setVisible(fits);
    m_menuButton->setVisible(!fits);
    const QSize menuHint = m_menuButton->sizeHint();
    // Both are placed whichever is shown. A widget 50 wide with a menu hint of 80 puts the menu
    // button at 0 with a width of 50.
    m_row->setGeometry(0, 0, width(), height());
    // The menu stands at the trailing end, where the row would end.
    m_menuButton->setGeometry(std::max(0, width() - menuHint.width()),
                              (height() - menuHint.height()) / 2,
                              std::min(width(), menuHint.width()), menuHint.height());
}
