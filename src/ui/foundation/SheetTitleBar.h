#pragma once

#include <QMargins>

class QHBoxLayout;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

// A sheet's top bar: `leading` (its Close) at the leading edge and `title` centred over the
// whole width, balanced by a gap as wide as the button on the trailing side.
[[nodiscard]] QHBoxLayout *sheetTitleBar(QPushButton *leading, QLabel *title,
                                         const QMargins &margins = QMargins(16, 12, 16, 12));

// Fills `sheet` edge to edge: `bar` on top and `body` taking the rest of the height.
void fillSheetUnderBar(QWidget *sheet, QLayout *bar, QWidget *body);
