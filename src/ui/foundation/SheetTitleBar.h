#pragma once

#include <QMargins>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLayout;

// A sheet's top bar: `leading` (its Close) at the leading edge, `trailing` (an action, where the
// sheet has one) at the trailing edge, and `title` centred over the whole width between them,
// the wider button's width kept free on both sides. The title wraps between its words there; a
// title whose longest word cannot stand between the buttons (a long word at a large text size in
// a narrow sheet) goes under them, across the bar's width, rather than break inside its words.
class SheetTitleBar : public QWidget
{
    Q_OBJECT

public:
    SheetTitleBar(QAbstractButton *leading, QLabel *title, QAbstractButton *trailing = nullptr,
                  QWidget *parent = nullptr);

    // Whether the title stands between the buttons at the bar's width.
    [[nodiscard]] bool titleBesideButtons() const;

private:
    QLabel *m_title;
};

// The bar in a layout with `margins` around it, to add to the sheet's column.
[[nodiscard]] QHBoxLayout *sheetTitleBar(QAbstractButton *leading, QLabel *title,
                                         const QMargins &margins = QMargins(16, 12, 16, 12));
[[nodiscard]] QHBoxLayout *sheetTitleBar(QAbstractButton *leading, QLabel *title,
                                         QAbstractButton *trailing,
                                         const QMargins &margins = QMargins(16, 12, 16, 12));

// Fills `sheet` edge to edge: `bar` on top and `body` taking the rest of the height.
void fillSheetUnderBar(QWidget *sheet, QLayout *bar, QWidget *body);
