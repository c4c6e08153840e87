#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

// The text a widget draws itself, whatever its class, as its paint event lays it: the widget is
// drawn alone, without its children, onto a device that keeps each piece of text with where the
// painter put it and the part of it the painter's clip lets through.
namespace PaintedText {

// One line of drawn text: the pieces that share a baseline, left to right.
struct Line
{
    QString text;
    // Where its letters stand, in the widget's coordinates: from the first's start to the last's
    // advance, and from the baseline up to the capitals' height.
    QRectF extent;
    // The part of the widget the painter let this line through: its rectangle, narrowed by
    // the painter's clip where it had one.
    QRectF shown;
};

// The lines `widget` draws, top to bottom.
[[nodiscard]] QList<Line> lines(const QWidget *widget);

// A line that the product's rules for any text find cut, and how.
struct Cut
{
    QString text; // the widget's whole text where it is known, else the line as drawn
    QString problem;
};

// What `widget` draws, held to the product's rules for any text:
// - an ellipsis may shorten a name, but never a figure (an amount, a count, a date), since a
//   cut figure reads as another figure: every figure of the widget's whole text (its `text`, its
//   accessible name or its tool tip, whichever the drawn lines are part of) is drawn whole on one
//   line, whether the text is shortened with an ellipsis, cut without one, or broken across
//   lines. A figure is a text made of figures or such a part of a longer text (the date after a
//   period's name); digits inside a name ("Receipt December 2026.pdf") are the name's, which an
//   ellipsis may shorten. Where the widget keeps no whole text, digits running into an ellipsis
//   tell;
// - a text is shown whole or visibly shortened: a line that runs past the widget's rectangle,
//   or past the painter's clip, without an ellipsis is cut at the edge.
[[nodiscard]] QList<Cut> cuts(const QWidget *widget);

// One entry that a widget draws among others: a table's heading in its section, a menu's action,
// a row of an open list, with where it stands in the widget's coordinates.
struct Entry
{
    QString text;
    QRectF place;
};

// The entries `widget` does not draw whole in their places: shortened (with an ellipsis or
// without), drawn past their place or the painter's clip, or not drawn at all. An entry may be
// wrapped onto several lines, and other text (a shortcut, a caption) may stand beside it.
[[nodiscard]] QList<Cut> entryCuts(const QWidget *widget, const QList<Entry> &entries);

} // namespace PaintedText
