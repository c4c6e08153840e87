/*
 * Applies the naming rule by combining character tests from TextCharacters with a length check of
 * its own; problem() runs them in turn and reports the first failure.
 */
#include "rules/ShownName.h"

#include "rules/TextCharacters.h"

#include <QTextBoundaryFinder>

namespace ShownName {

QString trimmed(const QString &name)
{
    // QChar::isSpace is Unicode's White_Space: spaces, tabs, line and paragraph breaks.
    return name.trimmed();
}

qsizetype characterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // Each boundary found ends one grapheme, and -1 marks the end, so empty text counts 0.
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool isBlank(const QString &name)
{
    return TextCharacters::isInvisible(name);
}

bool holdsRefusedCharacter(const QString &name)
{
    return TextCharacters::holdsControlOrDirectionCharacter(name);
}

QString withRefusedCharactersReplaced(const QString &name)
{
    return TextCharacters::withControlOrDirectionReplaced(trimmed(name));
}

bool fits(const QString &name, qsizetype limit)
{
    // With a limit of 100, up to 1600 code units pass the first test; 100 letters carrying 20
    // combining marks each take 2100 and are refused without counting.
    const QString text = trimmed(name);
    // The code units first: they bound the work of counting characters too.
    return text.size() <= limit * kUnitsPerCharacter && characterCount(text) <= limit;
}

std::optional<Problem> problem(const QString &name, qsizetype limit)
{
    if (isBlank(name))
        return Problem::blank;
    if (holdsRefusedCharacter(name))
        return Problem::character;
    if (!fits(name, limit))
        return Problem::tooLong;
    return std::nullopt;
}

} // namespace ShownName
