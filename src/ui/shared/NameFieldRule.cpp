#include "shared/NameFieldRule.h"

#include "rules/TextCharacters.h"
#include "shared/CompanyIdentityCopy.h"

namespace NameFieldRule {

bool accepts(const QString &name)
{
    return !TextCharacters::holdsControlCharacter(name);
}

std::optional<QString> refusal(const QString &name, const QString &locale)
{
    if (accepts(name))
        return std::nullopt;
    return CompanyIdentityCopy::text(QStringLiteral("nameControlCharacter"), locale);
}

} // namespace NameFieldRule
