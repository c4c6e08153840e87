#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextLayout>

class QPainter;

// Texts a member gives (names above all) wrap between words and, where one word is wider than
// its line, inside the word: a name typed without spaces must not widen what holds it. Every
// text of the interface that wraps is laid out here, so what a label, a button or a list's
// delegate measures is what it draws.
namespace LedgerWrappedText {

// The height of `text` in `font` laid out over lines `width` wide.
[[nodiscard]] int height(const QString &text, const QFont &font, int width);
// Draws `text` over lines as wide as `rect`, aligned within it horizontally by `alignment` and
// vertically at its top, its centre or its bottom.
void draw(QPainter *painter, const QRectF &rect, const QString &text, const QFont &font,
          Qt::Alignment alignment);

// A width no text is laid out wider than: laid out at it, a text keeps to its own line breaks.
inline constexpr int kUnbounded = 1 << 24;

// The width of `text` on as few lines as its own line breaks allow.
[[nodiscard]] int naturalWidth(const QString &text, const QFont &font);
// The narrowest a wrapping text asks to be: about one character, or its whole width where that
// is less.
[[nodiscard]] int narrowestWidth(const QString &text, const QFont &font);

// The width of the widest word of `text`: the least a line must be for the text to break between
// its words only.
[[nodiscard]] int widestWordWidth(const QString &text, const QFont &font);

// `font`, or where a word of `text` is wider than `width` (a figure, which is one unit), the same
// font at the largest pixel size at which no word is: laid out in it over lines of `width`, the
// text breaks between its words only.
[[nodiscard]] QFont fontKeepingWordsWhole(const QString &text, const QFont &font, int width);

// The property that marks a button whose text wraps as laid out here and whose height follows
// its width (LedgerWrappingButton, LedgerWrappingCheckBox, LedgerWrappingToolButton, a button
// that draws itself so): LedgerStyle draws such a button's text in lines, and the gallery holds
// it to the height of its lines instead of one line's width.
inline constexpr const char *kStyleProperty = "ledgerWrapsText";

// The text laid out over lines of at most `width` (at least one character a line), for whoever
// measures it and draws or hit-tests the very same lines.
class Lines
{
public:
    // At most `lines` lines: where the text goes on past them, the last takes the rest of it,
    // cut with an ellipsis where the line ends. With a `pitch`, each line stands that far below
    // the one before whatever its own height, for lines kept to rows of the font's line spacing.
    struct AtMost
    {
        int lines;
        int pitch = 0;
    };

    Lines(const QString &text, const QFont &font, int width,
          Qt::Alignment alignment = Qt::AlignLeft, Qt::LayoutDirection direction = Qt::LeftToRight);
    Lines(const QString &text, const QFont &font, int width, AtMost limit,
          Qt::Alignment alignment = Qt::AlignLeft, Qt::LayoutDirection direction = Qt::LeftToRight);

    // The widest line's own width and the height of all lines, rounded up.
    [[nodiscard]] QSize size() const { return m_size; }
    [[nodiscard]] int lineCount() const;
    // Where the lines' text stands as aligned within the width they were laid out in, in the
    // coordinates `draw` takes its origin in.
    [[nodiscard]] QRectF textRect() const;
    // The text of each line as it is drawn, without the spaces and line break it ends in.
    [[nodiscard]] QStringList texts() const;
    // Whether a line ends inside a word: a word longer than the line was broken.
    [[nodiscard]] bool breaksInsideWord() const;

    // Draws the lines with the top left of the width they were laid out in at `origin`, in the
    // painter's pen; `selections` mark ranges drawn in other colours.
    void draw(QPainter *painter, const QPointF &origin,
              const QList<QTextLayout::FormatRange> &selections = {}) const;
    // A text cursor before `position`, where `draw` puts the lines.
    void drawCursor(QPainter *painter, const QPointF &origin, int position) const;
    // The text position nearest to `point`, in the coordinates `draw` takes its origin in.
    [[nodiscard]] int positionAt(const QPointF &point) const;

private:
    // `laid` is the text as laid out, its line breaks already line separators.
    Lines(QString laid, const QFont &font, int width, AtMost limit, Qt::Alignment alignment,
          Qt::LayoutDirection direction, bool cut);

    QString m_text;
    QTextLayout m_layout;
    QSize m_size;
};

} // namespace LedgerWrappedText
