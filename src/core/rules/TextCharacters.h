#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The characters that no name or address which reaches a mail or another member's screen may
// hold, for the service and the client's forms alike. A line break or any other control
// character would let whoever typed the text choose what the lines of a mail say (a header, a
// forged code ahead of the real one) or what a terminal does; a format character shows nothing
// itself but changes how the text around it shows (a bidi control, a zero-width space, a tag), so
// two different addresses could look the same. Both rules look at the text without the white
// space around it (as QString::trimmed() finds it: a pasted trailing line feed, say), which is no
// part of the text and which every reader takes off.
namespace TextCharacters {

// C0 control characters (U+0000 to U+001F, tab and line breaks among them), DEL (U+007F), C1
// control characters (U+0080 to U+009F) and the line and paragraph separators (U+2028, U+2029).
[[nodiscard]] bool isControl(char32_t codePoint);
// Unicode's format characters (category Cf): the bidi controls, zero-width characters, the
// byte-order mark, the soft hyphen and the tag characters (U+E0000 to U+E007F) among them.
[[nodiscard]] bool isFormat(char32_t codePoint);
// The bidi embeddings and overrides (U+202A to U+202E) and isolates (U+2066 to U+2069): each
// turns the direction of the text after it, up to a closing one that may never come.
[[nodiscard]] bool isDirectionControl(char32_t codePoint);
// Unicode's default-ignorable code points (the Default_Ignorable_Code_Point property, as ICU
// gives it): characters that show nothing of their own where a font has no glyph for them, such
// as the zero-width characters, joiners, bidi controls, variation selectors, Hangul fillers and
// tags.
[[nodiscard]] bool isDefaultIgnorable(char32_t codePoint);
// Whether the character draws nothing where it stands: white space, a default-ignorable code
// point, or one of the characters that are drawn as an empty cell though Unicode gives them no
// such property (the braille blank U+2800, the Khitan filler U+16FE4, the musical null notehead
// U+1D159, and the object replacement character U+FFFC, which stands for an object that is not
// there).
[[nodiscard]] bool drawsNothing(char32_t codePoint);
// Unicode's combining marks (categories Mn, Mc and Me): drawn on the character before them, and
// with none before them, on nothing.
[[nodiscard]] bool isMark(char32_t codePoint);

// Calls `visit` with each code point of `text` and where it stands (start, length): a surrogate
// pair is read as the one code point it stands for (the tag characters lie outside the Basic
// Multilingual Plane), half of one standing alone as itself. Stops when `visit` returns false.
template <typename Visit> void forEachCodePoint(QStringView text, Visit visit)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t codePoint = text.at(i).unicode();
        qsizetype length = 1;
        if (QChar::isHighSurrogate(codePoint) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        }
        if (!visit(codePoint, i, length))
            return;
        i += length - 1;
    }
}
// The code points of a text, read as forEachCodePoint reads them.
[[nodiscard]] QList<char32_t> codePoints(QStringView text);

// Whether the text holds a control character or a direction control: the characters no name
// another member sees may hold (ShownName).
[[nodiscard]] bool holdsControlOrDirectionCharacter(const QString &text);
// Whether nothing of the text shows: every code point draws nothing (drawsNothing) or is a
// combining mark, which has no letter to sit on.
[[nodiscard]] bool isInvisible(const QString &text);

// The text with every control and format character, and every half of a surrogate pair standing
// alone (which no encoding writes), replaced by U+FFFD, white space around it kept: what a text
// from the records becomes where none of them may reach, such as a mail.
[[nodiscard]] QString withControlAndFormatReplaced(const QString &text);
// The text with every control character and direction control (the characters
// holdsControlOrDirectionCharacter finds) replaced by U+FFFD, everything else kept.
[[nodiscard]] QString withControlOrDirectionReplaced(const QString &text);

} // namespace TextCharacters
