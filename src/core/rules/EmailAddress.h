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
    // Refused besides: every character that draws nothing where it stands, as white space does
    // not (TextCharacters::drawsNothing: U+0020, U+00A0, U+3000 ..., the default-ignorable code
    // points such as U+034F, variation selectors and the Hangul fillers, the braille blank
    // U+2800, the Khitan filler U+16FE4), and every format character (Unicode category Cf),
    // except a zero-width non-joiner or joiner where IDNA2008 lets a word need one (RFC 5892
    // CONTEXTJ: after a virama, or a non-joiner between letters that join across it); and half
    // of a surrogate pair standing alone, which no encoding writes.
    newAddress,
};

// The address as it is kept and sent on: without the white space around it, in normal form C.
[[nodiscard]] QString normalized(const QString &address);

// Whether the address holds a character that `use` refuses.
[[nodiscard]] bool holdsRefusedCharacter(const QString &address, Use use);

// The one comparison form of an address: normalized, its domain's A-labels turned into U-labels
// (UTS #46 ToUnicode: "xn--bcher-kva.example" is "bücher.example"), and case-folded code point by
// code point (Unicode's simple folding, which keeps "ß" apart from "ss"), in normal form C. Two
// addresses with the same key are the same address: one mailbox, one account.
[[nodiscard]] QString comparisonKey(const QString &address);

// Two different addresses look alike when they read the same once each non-ASCII character is
// replaced by its prototype (UTS #39, as ICU's spoof checker gives it), without regard to case,
// and characters that draw nothing are left out. An ASCII character is never replaced by
// another: where the two differ only between ASCII characters ("corn" and "com", "a1" and "al",
// "bill" and "biII"), they are different addresses, whatever else they hold. Without regard to
// case means that a capital reads as its small letter ("TWİN" as "twi̇n", whose dot is the i's
// own) or, where only the capital has a plain look-alike, as the small letter of that look-alike
// (a Cyrillic "М" as "m", a Cherokee "Ꭲ" as "t"). Each address is read that way and also as
// written, case by case (a Cyrillic "І" as the "l" of "lan" and of "Ian" both); the two
// addresses look alike when either reading makes them so.
//
// The texts the two readings of an address make: two addresses can only look alike when one of
// these texts of the one is one of the other's, so they serve to find the candidates.
[[nodiscard]] QStringList lookAlikeForms(const QString &address);
// Whether the two are different addresses (comparisonKey) that look alike.
[[nodiscard]] bool looksAlike(const QString &first, const QString &second);

} // namespace EmailAddress
