/*
 * Turns the verdict of ShownName::problem into the two answers a form needs: whether a name may be
 * sent, and which error to show.
 */
#include "shared/NameFieldRule.h"

#include "rules/ShownName.h"
#include "shared/CommandTextLimit.h"
#include "shared/CompanyIdentityCopy.h"

namespace NameFieldRule {

bool isBlank(const QString &name)
{
    return ShownName::isBlank(name);
}

bool accepts(const QString &name, qsizetype limit)
{
    return !ShownName::problem(name, limit);
}

// No error does not mean the name can be sent: a blank name yields nullopt here while accepts()
// returns false. Forms must ask accepts() before sending.
std::optional<QString> refusal(const QString &name, qsizetype limit, const QString &locale)
{
    const std::optional<ShownName::Problem> problem = ShownName::problem(name, limit);
    if (!problem)
        return std::nullopt;
    switch (*problem) {
    case ShownName::Problem::blank:
        return std::nullopt;
    case ShownName::Problem::character:
        return CompanyIdentityCopy::text(QStringLiteral("nameControlCharacter"), locale);
    case ShownName::Problem::tooLong:
        return CommandTextLimit::tooLong(QStringLiteral("nameTooLong"), limit, locale);
    }
    return std::nullopt;
}

} // namespace NameFieldRule
