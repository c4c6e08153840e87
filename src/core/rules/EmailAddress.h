#pragma once

#include <QString>

// What every e-mail address must be, for the service and for the client's forms alike, beyond
// what each of them checks itself: an address holds no control character. Addresses are written
// into mail line by line, and a line feed or any other control character in one would let whoever
// typed it choose what the lines say.
namespace EmailAddress {

// Whether the address holds a C0 control character (U+0000 to U+001F, tab and line breaks among
// them), DEL (U+007F) or a C1 control character (U+0080 to U+009F). The white space around it
// (as QString::trimmed() finds it: a pasted trailing line feed, say) is no part of the address,
// which every reader takes without it, and is not looked at.
[[nodiscard]] bool holdsControlCharacter(const QString &address);

} // namespace EmailAddress
