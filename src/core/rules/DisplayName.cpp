/*
 * Applies the shared ShownName rules to a member's display name, with kMaxGraphemes as the limit
 * in isValid().
 */
#include "rules/DisplayName.h"

namespace DisplayName {

QString trimmed(const QString &name)
{
    return ShownName::trimmed(name);
}

qsizetype graphemeCount(const QString &text)
{
    return ShownName::characterCount(text);
}

bool isValid(const QString &name)
{
    return !ShownName::isBlank(name) && ShownName::fits(name, kMaxGraphemes);
}

} // namespace DisplayName
