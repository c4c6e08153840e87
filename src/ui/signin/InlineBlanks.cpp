/*
 * Trims by moving two indexes inward from the ends, so blanks between words stay and a text of
 * blanks alone comes out empty.
 */
#include "signin/InlineBlanks.h"

namespace InlineBlanks {

bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace InlineBlanks
