#pragma once

#include <QString>
#include <QStringList>

// What every e-mail address must be, for the service and for the client's forms and store alike,
// beyond what each of them checks itself (that it is not blank, holds an "@", is not too long).
// Addresses are written into mail line by line, where a line feed would let whoever typed one
// choose what the lines say, and are shown to other members, where an invisible character, a
// space or a letter that reads as another would let a second account pass for the first.
//
// Every rule looks at the address without the white space around it (as QString::trimmed()
// finds it: a pasted trailing line feed, say), which is no part of it and which every reader
// takes off, and in Unicode's normal form C, so that an "é" typed as one character or as "e" and
// a combining accent is one address.
namespace EmailAddress {

// What the address is for, which decides the characters it may hold.
enum class Use {
    // It names an account that may have been made when fewer characters were refused: signing in
    // and starting a password reset. Only what no request may carry is refused, control
    // characters (TextCharacters::isControl), so that every account can still be reached by the
    // address it was made with.
    existingAccount,
    // It makes something new under today's rule: an account (sign-up, a join) or an invitation.
    // Refused besides: every white space character (U+0020, U+00A0, U+3000 ...), every format
    // character (Unicode category Cf) and every default-ignorable code point (U+034F, variation
    // selectors, Hangul fillers ...), except a zero-width non-joiner or joiner where IDNA2008
    // lets a word need one (RFC 5892 CONTEXTJ: after a virama, or a non-joiner between letters
    // that join across it); and half of a surrogate pair standing alone, which no encoding
    // writes.
    newAddress,
};

// The address as it is kept and sent on: without the white space around it, in normal form C.
[[nodiscard]] QString normalized(const QString &address);

// Whether the address holds a character that `use` refuses.
[[nodiscard]] bool holdsRefusedCharacter(const QString &address, Use use);

// The one comparison form of an address: normalized and case-folded. Two addresses with the
// same key are the same address.
[[nodiscard]] QString comparisonKey(const QString &address);

// The forms that tell whether two addresses look alike: Unicode's confusable skeletons
// (UTS #39, as ICU's spoof checker computes them) of the address as written and of its
// compatibility form case-folded (NFKC_Casefold: full-width and mathematical letters as plain
// ones), each without default-ignorable code points, which show as nothing. Two addresses look
// alike when one of the skeletons of the one is one of the other's. An address that differs
// from another only in case has the other's key and so is the same address, not a look-alike.
// The skeletons also join plain letters that are different addresses ("rn" and "m", "l", "I" and
// "1"), so they are compared only where one of the two addresses is not plain ASCII.
[[nodiscard]] QStringList skeletons(const QString &address);

// Whether the address, normalized, is plain ASCII: two such addresses are told apart as written
// (comparisonKey), never by their skeletons.
[[nodiscard]] bool isPlainAscii(const QString &address);

} // namespace EmailAddress
