#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>

class QPainter;
class QRect;

// One text style of a capital record list's rows, measured as the rows draw it: on one line
// while the text fits its box, else broken between words, inside a word only where the word
// alone is wider than the box; each line as tall as the fonts its characters fall back to make
// it (LedgerWrappedText). Each text is measured once (and once per width it wraps at, for the
// few widths last asked), so the heights of many rows cost look-ups once their few distinct
// texts are known.
class CapitalRowText
{
public:
    // Forgets what was measured in another font.
    void setFont(const QFont &font);
    [[nodiscard]] const QFont &font() const { return m_font; }

    // The text on one line: its width, rounded up, and its height.
    [[nodiscard]] QSize line(const QString &text) const;
    // The height the text takes in a box `width` wide.
    [[nodiscard]] int heightAt(const QString &text, int width) const;
    // `text` with each of its digits drawn as the font's widest digit: as wide as any text of its
    // shape (`CapitalPersonRecords::Shapes`).
    [[nodiscard]] QString widened(const QString &text) const;
    // Any text of `text`'s shape on one line.
    [[nodiscard]] QSize shapeLine(const QString &text) const;
    // Whether the text keeps to one line in a box `width` wide.
    [[nodiscard]] bool fits(const QString &text, int width) const
    {
        return line(text).width() <= width;
    }

    // Draws the text in `box` in the painter's pen as it was measured: on one line when it fits
    // the box's width, else wrapped; `alignment` places it in the box. Nothing is clipped.
    void draw(QPainter &painter, const QRect &box, const QString &text,
              Qt::Alignment alignment) const;

private:
    QFont m_font;
    mutable QHash<QString, QSize> m_lines;
    // Heights by width, then text.
    mutable QHash<int, QHash<QString, int>> m_wrapped;
};
