#pragma once

#include <QStringList>
#include <QToolButton>

#include <functional>

class QActionGroup;
class QMenu;

// The drop-down of the ledger's controls: a borderless button that opens its menu on press,
// with the platform's menu indicator hidden (the label draws its own chevron where it wants
// one). The period navigator's title, the ledger page's menus and the receipt menus use it.
class LedgerMenuButton : public QToolButton
{
    Q_OBJECT

public:
    explicit LedgerMenuButton(QWidget *parent = nullptr);

    // A menu of exclusive checkable choices: `titles` shown, `values` reported, `selected`
    // checked. `chosen` receives the value of the choice the user makes.
    static QActionGroup *addChoices(QMenu *menu, const QStringList &titles,
                                    const QStringList &values, const QString &selected,
                                    std::function<void(const QString &)> chosen);

protected:
    void initStyleOption(QStyleOptionToolButton *option) const override;
};
