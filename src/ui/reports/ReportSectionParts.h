#pragma once

#include "foundation/LedgerTextSize.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <optional>

class QAbstractButton;
class QLabel;
class QLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The pieces the report pages and sheets are built of: wrapping labels, bare columns, figures
// that open their records, menu buttons and the toggles that open a part of a section.
namespace ReportSection {

using LedgerTextSize::TextStyle;

// Between the parts of one label or accessible name.
inline const QString kDot = QStringLiteral(" \u00B7 ");

// A wrapping label in a text style, secondary or not, in `weight` when given.
[[nodiscard]] QLabel *text(const QString &text, TextStyle style, bool secondary,
                           std::optional<QFont::Weight> weight = std::nullopt);

// A widget with a bare column of `spacing`; the column is handed back in `column`.
[[nodiscard]] QWidget *stack(int spacing, QVBoxLayout **column);

// One side of a label-and-value pair: `parts` one above the other or side by side, `spacing`
// apart, answering with the size of their natural one-line form. Beside the other side they keep
// to one line while there is room, and wrap or stack only once the pair has stacked narrower.
[[nodiscard]] QWidget *pairSide(const QList<QWidget *> &parts, Qt::Orientation orientation,
                                int spacing);

// A figure that opens its records: its label over its amount (and `below` under it, when
// given), `spacing` apart, the whole rectangle a flat button.
[[nodiscard]] QPushButton *figure(const QString &label, const QString &amount, bool enabled,
                                  TextStyle amountStyle, QFont::Weight weight, int minimumHeight,
                                  int spacing, const std::optional<QColor> &color = std::nullopt,
                                  const QString &below = {});

// A label on the left, the amount and a chevron on the right; the amount and its chevron go
// under the label when both do not fit on one line.
[[nodiscard]] QPushButton *amountRow(const QString &label, const QString &amount, bool enabled);

// A borderless button showing `text` and a chevron; give it its menu with ButtonMenu::attach,
// which opens it on press.
[[nodiscard]] QToolButton *menuButton(const QString &text, const QString &accessibleName);

// Gives the symbol before a button's label the size of the label's text, so the symbol grows
// with the member's text size as the label does. Set the button's font first.
void sizeSymbolToText(QAbstractButton *button);

// A title that opens and closes the part of a section under it, its arrow telling which.
[[nodiscard]] QToolButton *disclosure(const QString &text, bool shown, const QFont &font);

// Where the focus was in a column of sections: the object names of the section and of the
// focused control within it.
struct FocusPlace
{
    QString section;
    QString control;
};

// Takes every item out of `column`, hiding its widgets at once and deleting them once the
// event that led here has returned. A focused control among them gives the focus up first:
// hidden with the focus, it would hand it on to the next control in the chain, further down the
// page, and the scroll area around the column would scroll there. Returns where the focus was
// when the section and the control are named.
std::optional<FocusPlace> clear(QLayout *column);

// Gives the focus to the control of the same names in the rebuilt column, once the new sections
// are shown; nothing when there is no such control.
void restoreFocus(QLayout *column, const std::optional<FocusPlace> &place);

} // namespace ReportSection
