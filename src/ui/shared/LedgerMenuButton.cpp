#include "shared/LedgerMenuButton.h"

#include <QActionGroup>
#include <QMenu>
#include <QStyleOptionToolButton>

LedgerMenuButton::LedgerMenuButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setFocusPolicy(Qt::StrongFocus);
}

void LedgerMenuButton::initStyleOption(QStyleOptionToolButton *option) const
{
    QToolButton::initStyleOption(option);
    // Without these features the style neither draws nor reserves room for the indicator.
    option->features &= ~(QStyleOptionToolButton::HasMenu | QStyleOptionToolButton::Menu);
}

QActionGroup *LedgerMenuButton::addChoices(QMenu *menu, const QStringList &titles,
                                           const QStringList &values, const QString &selected,
                                           std::function<void(const QString &)> chosen)
{
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    for (qsizetype i = 0; i < titles.size() && i < values.size(); ++i) {
        QAction *action = menu->addAction(titles[i]);
        action->setCheckable(true);
        action->setChecked(values[i] == selected);
        action->setData(values[i]);
        group->addAction(action);
        const QString value = values[i];
        QObject::connect(action, &QAction::triggered, menu, [chosen, value] { chosen(value); });
    }
    return group;
}
