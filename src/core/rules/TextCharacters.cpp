#include "rules/TextCharacters.h"

#include <QChar>

namespace TextCharacters {

namespace {

// Whether any code point of the trimmed text is one `refused` names. Tag characters lie outside
// the Basic Multilingual Plane, so a surrogate pair is read as the one code point it stands for;
// a lone surrogate is read as itself.
template <typename Refused> bool holds(const QString &text, Refused refused)
{
    const QString trimmed = text.trimmed();
    const qsizetype size = trimmed.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t codePoint = trimmed.at(i).unicode();
        if (QChar::isHighSurrogate(codePoint) && i + 1 < size
            && trimmed.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(trimmed.at(i), trimmed.at(i + 1));
            ++i;
        }
        if (refused(codePoint))
            return true;
    }
    return false;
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

bool holdsControlCharacter(const QString &text)
{
    return holds(text, isControl);
}

bool holdsControlOrFormatCharacter(const QString &text)
{
    return holds(text,
                 [](char32_t codePoint) { return isControl(codePoint) || isFormat(codePoint); });
}

} // namespace TextCharacters
