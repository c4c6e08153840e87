#include "rules/TextCharacters.h"

#include <QChar>

namespace TextCharacters {

namespace {

// Calls `visit` with each code point of `text` and where it stands (start, length): a surrogate
// pair is read as the one code point it stands for (the tag characters lie outside the Basic
// Multilingual Plane), a lone surrogate as itself. Stops when `visit` returns false.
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

// Whether any code point of the trimmed text is one `refused` names.
template <typename Refused> bool holds(const QString &text, Refused refused)
{
    bool found = false;
    forEachCodePoint(text.trimmed(), [&](char32_t codePoint, qsizetype, qsizetype) {
        found = refused(codePoint);
        return !found;
    });
    return found;
}

} // namespace

bool isControl(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f) || codePoint == 0x2028
        || codePoint == 0x2029;
}

bool isFormat(char32_t codePoint)
{
    return QChar::category(codePoint) == QChar::Other_Format;
}

bool isDirectionControl(char32_t codePoint)
{
    return (codePoint >= 0x202a && codePoint <= 0x202e)
        || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

bool isDefaultIgnorable(char32_t codePoint)
{
    struct Range
    {
        char32_t first;
        char32_t last;
    };
    static constexpr Range kRanges[] = {
        { 0x00ad, 0x00ad },   { 0x034f, 0x034f }, { 0x061c, 0x061c },   { 0x115f, 0x1160 },
        { 0x17b4, 0x17b5 },   { 0x180b, 0x180f }, { 0x200b, 0x200f },   { 0x202a, 0x202e },
        { 0x2060, 0x206f },   { 0x3164, 0x3164 }, { 0xfe00, 0xfe0f },   { 0xfeff, 0xfeff },
        { 0xffa0, 0xffa0 },   { 0xfff0, 0xfff8 }, { 0x1bca0, 0x1bca3 }, { 0x1d173, 0x1d17a },
        { 0xe0000, 0xe0fff },
    };
    for (const Range &range : kRanges) {
        if (codePoint < range.first)
            return false;
        if (codePoint <= range.last)
            return true;
    }
    return false;
}

bool holdsControlCharacter(const QString &text)
{
    return holds(text, isControl);
}

bool holdsControlOrDirectionCharacter(const QString &text)
{
    return holds(text, [](char32_t codePoint) {
        return isControl(codePoint) || isDirectionControl(codePoint);
    });
}

bool isInvisible(const QString &text)
{
    bool invisible = true;
    forEachCodePoint(text, [&](char32_t codePoint, qsizetype, qsizetype) {
        invisible = QChar::isSpace(codePoint) || isDefaultIgnorable(codePoint);
        return invisible;
    });
    return invisible;
}

bool holdsControlOrFormatCharacter(const QString &text)
{
    return holds(text,
                 [](char32_t codePoint) { return isControl(codePoint) || isFormat(codePoint); });
}

QString withControlAndFormatReplaced(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    forEachCodePoint(text, [&](char32_t codePoint, qsizetype start, qsizetype length) {
        if (isControl(codePoint) || isFormat(codePoint) || QChar::isSurrogate(codePoint))
            plain.append(QChar::ReplacementCharacter);
        else
            plain.append(QStringView(text).sliced(start, length));
        return true;
    });
    return plain;
}

} // namespace TextCharacters
