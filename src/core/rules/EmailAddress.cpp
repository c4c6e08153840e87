#include "rules/EmailAddress.h"

#include <algorithm>

namespace EmailAddress {

bool holdsControlCharacter(const QString &address)
{
    const QString trimmed = address.trimmed();
    // All control characters lie below U+00A0, so UTF-16 units are enough: no surrogate is one.
    return std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || (u >= 0x7f && u <= 0x9f);
    });
}

} // namespace EmailAddress
