#pragma once

#include <QColor>
#include <QStringList>
#include <QToolButton>

#include <functional>

class QActionGroup;
class QMenu;

// The drop-down of the ledger's controls: a borderless button that opens its menu on press,
// without the platform's menu indicator (the label draws its own chevron where it wants one). The
// period navigator's title, the ledger page's menus and the receipt menus use it. Its menu is given
// with ButtonMenu::attach, which pops it up without a loop of its own; Qt's own menu calls are
// closed off here, since Qt opens a menu it holds with QMenu::exec.
class LedgerMenuButton : public QToolButton
{
    Q_OBJECT

public:
    explicit LedgerMenuButton(QWidget *parent = nullptr);

    // Shows the "chevron.down" symbol after the title, `side` pixels square, in `colour`.
    void setTrailingChevron(const QColor &colour, int side);

    // A menu of exclusive checkable choices: `titles` shown, `values` reported, `selected`
    // checked. `chosen` receives the value of the choice the user makes.
    static QActionGroup *addChoices(QMenu *menu, const QStringList &titles,
                                    const QStringList &values, const QString &selected,
                                    std::function<void(const QString &)> chosen);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    using QToolButton::menu;
    using QToolButton::setMenu;
    using QToolButton::showMenu;

    bool m_chevronAfterTitle = false;
};
