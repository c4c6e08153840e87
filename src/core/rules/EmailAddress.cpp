#include "rules/EmailAddress.h"

#include "rules/TextCharacters.h"

namespace EmailAddress {

bool holdsRefusedCharacter(const QString &address)
{
    return TextCharacters::holdsControlOrFormatCharacter(address);
}

} // namespace EmailAddress
