#include "rules/DisplayName.h"

#include <QTextBoundaryFinder>

namespace DisplayName {

QString trimmed(const QString &name)
{
    // QChar::isSpace is Unicode's White_Space: spaces, tabs, line and paragraph breaks.
    return name.trimmed();
}

qsizetype graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool isValid(const QString &name)
{
    const qsizetype count = graphemeCount(trimmed(name));
    return count >= 1 && count <= kMaxGraphemes;
}

} // namespace DisplayName
