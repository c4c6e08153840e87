/*
 * Sorts Unicode code points into classes and applies those classes to whole texts, either testing
 * a text or replacing characters in it. The predicates keep no state; the text functions run them
 * through forEachCodePoint, whose visitor returns false to stop early. The check for refused
 * characters trims the text first, while the replacing functions take it untrimmed.
 */
#include "rules/TextCharacters.h"

#include <QChar>

#include <unicode/uchar.h>

namespace TextCharacters {

namespace {

// Whether any code point of the trimmed text is one `refused` names.
template <typename Refused> bool holds(const QString &text, Refused refused)
{
    bool found = false;
    forEachCodePoint(text.trimmed(), [&](char32_t codePoint, qsizetype, qsizetype) {
        // Overwriting is enough, as the walk ends at the first hit; empty or all-blank text never
        // gets here and gives false.
        found = refused(codePoint);
        return !found;
    });
    return found;
}

bool isControlOrDirection(char32_t codePoint)
{
    return isControl(codePoint) || isDirectionControl(codePoint);
}

// The text with each code point that `replaced` names turned into U+FFFD.
template <typename Replaced> QString withReplaced(const QString &text, Replaced replaced)
{
    QString plain;
    // Enough for any result: a replaced surrogate pair shrinks from two units to one, and nothing
    // grows.
    plain.reserve(text.size());
    forEachCodePoint(text, [&](char32_t codePoint, qsizetype start, qsizetype length) {
        if (replaced(codePoint))
            plain.append(QChar::ReplacementCharacter);
        else
            plain.append(QStringView(text).sliced(start, length));
        return true;
    });
    return plain;
}

} // namespace

bool isControl(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f) || codePoint == 0x2028
        || codePoint == 0x2029;
}

bool isFormat(char32_t codePoint)
{
    // Qt's own Unicode tables answer here, ICU's in isDefaultIgnorable() and isMark(), so the two
    // may differ on newly assigned characters.
    return QChar::category(codePoint) == QChar::Other_Format;
}

bool isDirectionControl(char32_t codePoint)
{
    return (codePoint >= 0x202a && codePoint <= 0x202e)
        || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

bool isDefaultIgnorable(char32_t codePoint)
{
    return u_hasBinaryProperty(UChar32(codePoint), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool drawsNothing(char32_t codePoint)
{
    switch (codePoint) {
    case 0x2800: // braille pattern blank
    case 0xfffc: // object replacement character
    case 0x16fe4: // Khitan small script filler
    case 0x1d159: // musical symbol null notehead
        return true;
    default:
        return u_isUWhiteSpace(UChar32(codePoint)) || isDefaultIgnorable(codePoint);
    }
}

bool isMark(char32_t codePoint)
{
    return (U_GET_GC_MASK(UChar32(codePoint)) & U_GC_M_MASK) != 0;
}

QList<char32_t> codePoints(QStringView text)
{
    QList<char32_t> points;
    points.reserve(text.size());
    forEachCodePoint(text, [&](char32_t codePoint, qsizetype, qsizetype) {
        points.append(codePoint);
        return true;
    });
    return points;
}

bool holdsControlOrDirectionCharacter(const QString &text)
{
    return holds(text, isControlOrDirection);
}

bool isInvisible(const QString &text)
{
    // Empty text stays true and so counts as invisible; the first code point that shows ends the
    // walk with false.
    bool invisible = true;
    forEachCodePoint(text, [&](char32_t codePoint, qsizetype, qsizetype) {
        invisible = drawsNothing(codePoint) || isMark(codePoint);
        return invisible;
    });
    return invisible;
}

QString withControlAndFormatReplaced(const QString &text)
{
    return withReplaced(text, [](char32_t codePoint) {
        // A valid pair arrives as one code point above U+FFFF, so the surrogate test meets lone
        // halves only.
        return isControl(codePoint) || isFormat(codePoint) || QChar::isSurrogate(codePoint);
    });
}

QString withControlOrDirectionReplaced(const QString &text)
{
    // Nothing is trimmed here: "Ann\n" passes holdsControlOrDirectionCharacter(), yet its line
    // feed becomes U+FFFD.
    return withReplaced(text, isControlOrDirection);
}

} // namespace TextCharacters
