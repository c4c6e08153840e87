#include "shared/LedgerMenuButton.h"

#include <QActionGroup>
#include <QMenu>

LedgerMenuButton::LedgerMenuButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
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
