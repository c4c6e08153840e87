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

} // namespace PaintedText
