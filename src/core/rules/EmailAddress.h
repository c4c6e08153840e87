#pragma once

#include <QString>

// What every e-mail address must be, for the service and for the client's forms and store alike,
// beyond what each of them checks itself: an address holds no control character and no format
// character (TextCharacters). Addresses are written into mail line by line, where a line feed
// would let whoever typed one choose what the lines say, and are shown to other members, where
// an invisible character would let a second account pass for the first.
namespace EmailAddress {

// Whether the address, within the white space around it, holds a control character (C0, DEL,
// C1, U+2028, U+2029) or a format character (Unicode category Cf).
[[nodiscard]] bool holdsRefusedCharacter(const QString &address);

} // namespace EmailAddress
