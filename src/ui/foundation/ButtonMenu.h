#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QMenu;
class QPoint;
class QSize;

// The menu a button opens as it is pressed, popped up with QMenu::popup: the press returns at
// once, so no loop of the menu's own runs on the stack of the button's handler, and a store change
// that deletes the button's page while the menu is up finds nothing of the button still running.
// It stands in for a menu handed to Qt (QToolButton::setMenu with any popup mode,
// QPushButton::setMenu), which Qt opens with QMenu::exec.
//
// The menu opens whenever Qt's instant popup would: on a mouse press, on Space, on the button's
// mnemonic, on click(), and on a screen reader's "show menu". It stands below the button, or above
// it when there is no room below, right-aligned for a right-to-left button, beside it in a vertical
// tool bar: where Qt would put it. While it is up the button is drawn pressed, and a press on the
// button closes it without opening it again. When it closes the focus is back on the button.
//
// The menu stays the caller's: nothing here rebuilds or deletes it, so a page may keep it and its
// actions and fill it on aboutToShow. It closes when the button goes. The button never holds it
// through setMenu: its menu() is empty; ButtonMenu::menuOf() answers instead.
class ButtonMenu : public QObject
{
    Q_OBJECT

public:
    // Gives `button` `menu` to open on press, in place of any menu the button had, also one handed
    // to Qt with setMenu (taken back here). A button keeps one ButtonMenu: attaching again only
    // changes its menu.
    static ButtonMenu *attach(QAbstractButton *button, QMenu *menu);
    [[nodiscard]] static ButtonMenu *of(const QAbstractButton *button);
    // The menu `button` opens; null for a button without one.
    [[nodiscard]] static QMenu *menuOf(const QAbstractButton *button);

    ~ButtonMenu() override;

    [[nodiscard]] QMenu *menu() const;
    [[nodiscard]] bool isOpen() const { return m_open; }

    // Opens the menu as a press does and returns at once; nothing while it is up or the button is
    // disabled.
    void open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ButtonMenu(QAbstractButton *button);

    void setMenu(QMenu *menu);
    [[nodiscard]] QAbstractButton *button() const;
    [[nodiscard]] QPoint placeFor(const QSize &menuSize) const;
    void watchSubmenus();
    void closed();

    QPointer<QMenu> m_menu;
    bool m_open = false;
};
