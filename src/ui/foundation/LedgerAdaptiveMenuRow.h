#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QMenu;
class QPushButton;

// A row of buttons while the row fits the width it is given, and otherwise one menu button
// offering the same actions in the same order: the row's ideal width is its size hint, the menu
// button's its minimum. The menu's items carry the buttons' texts and press them.
class LedgerAdaptiveMenuRow : public QWidget
{
    Q_OBJECT

public:
    explicit LedgerAdaptiveMenuRow(double spacing, QWidget *parent = nullptr);

    // Takes the button over; it stands after those added before.
    void addButton(QAbstractButton *button);
    void setMenuTitle(const QString &title);

    [[nodiscard]] bool showsMenu() const;
    [[nodiscard]] QPushButton *menuButton() const { return m_menuButton; }
    [[nodiscard]] QMenu *menu() const { return m_menu; }
    // Fills the menu from the buttons as they are now, as it is filled when it opens.
    void rebuildMenu();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    double m_spacing;
    QList<QAbstractButton *> m_buttons;
    QWidget *m_row;
    QPushButton *m_menuButton;
    QMenu *m_menu;
};
