/*
 * Draws a flat tool button whose chevron can trail its title, and fills menus with exclusive
 * choices. setTrailingChevron raises the flag that paintEvent reads; until then painting is left
 * to QToolButton. addChoices uses no button state.
 */
#include "shared/LedgerMenuButton.h"

#include "foundation/SymbolIcon.h"

#include <QActionGroup>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QStylePainter>

LedgerMenuButton::LedgerMenuButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
}

void LedgerMenuButton::setTrailingChevron(const QColor &colour, int side)
{
    m_chevronAfterTitle = true;
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(side, side));
    setIcon(SymbolIcon::icon(QStringLiteral("chevron.down"), colour));
}

void LedgerMenuButton::paintEvent(QPaintEvent *event)
{
    if (!m_chevronAfterTitle) {
        QToolButton::paintEvent(event);
        return;
    }
    // A tool button draws its icon on the side its direction begins at: the chevron is drawn as
    // for a right-to-left button, the title still as the button reads.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.direction = layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight;
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

QActionGroup *LedgerMenuButton::addChoices(QMenu *menu, const QStringList &titles,
                                           const QStringList &values, const QString &selected,
                                           std::function<void(const QString &)> chosen)
{
    // The group is the menu's child, so it is deleted with the menu.
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    // The shorter list sets the count: three titles with two values give two actions.
    for (qsizetype i = 0; i < titles.size() && i < values.size(); ++i) {
        QAction *action = menu->addAction(titles[i]);
        action->setCheckable(true);
        action->setChecked(values[i] == selected);
        action->setData(values[i]);
        group->addAction(action);
        const QString value = values[i];
        // Setting the check mark above emits no triggered signal, so filling the menu reports
        // nothing, while picking the choice already checked reports it again.
        QObject::connect(action, &QAction::triggered, menu, [chosen, value] { chosen(value); });
    }
    return group;
}
