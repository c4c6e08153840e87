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

// The one comparison form of an address: two addresses with the same key name the same mailbox,
// and are one account. The local part is normalized and lowered by the Unicode lower-case mapping
// (not case folding, and no compatibility mapping: "ς" stays apart from "σ", "ſ" from "s" and
// "ß" from "ss", each a different mailbox to a mail server); the domain is turned into U-labels
// (UTS #46 ToUnicode, nontransitional: "xn--bcher-kva.example" is "bücher.example"), in small
// letters, without a trailing dot ("x.test." is "x.test").
[[nodiscard]] QString comparisonKey(const QString &address);

// Two addresses that are not one account look alike when they read the same once each character
// is replaced by the UTS #39 prototype of that very character (as ICU's spoof checker gives it,
// with no compatibility mapping or lower-casing first: a Greek capital "Ν" reads as the "N" it
// looks like, not as the "v" its small letter looks like), compared without regard to case, and
// characters that draw nothing are left out. An ASCII letter names the same mailbox in either
// case, so it reads as each of its cases does ("i" as "i" and as the "l" of its capital "I", and
// as the "l̇" of the Turkish capital "İ"; "m" as "m" and as "rn"). An ASCII character is never
// taken for another: where two addresses differ only between ASCII characters ("corn" and "com",
// "a1" and "al", "bill" and "biII"), they are different addresses, whatever else they hold. The
// domain is read as the name mail goes to (comparisonKey's).
[[nodiscard]] bool looksAlike(const QString &first, const QString &second);
// The key every address that can look like this one is filed under too (addresses that look alike
// always share it; ones that share it need not look alike): it serves to find the candidates.
[[nodiscard]] QString lookAlikeKey(const QString &address);

} // namespace EmailAddress
