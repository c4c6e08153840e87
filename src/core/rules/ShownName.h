#pragma once

#include <QString>

#include <optional>

// The rule for every name a member gives that other members see: a company's and a person's
// name, a member's display name, an account's, a category's in each of its languages, a capital
// or dividend participant's, and a receipt's file name, shown on the record's receipt card. The
// service refuses what it refuses on every route that stores such a name, and the client's forms
// refuse it under the field before anything is sent.
//
// A name is judged without the white space around it (QString::trimmed()), which is no part of
// it and which every reader takes off. What is left
// - counts as empty when it holds nothing but white space, characters that draw nothing
//   (Unicode's default-ignorable code points: zero-width characters, joiners, the bidi controls,
//   variation selectors, fillers; and the blanks TextCharacters::drawsNothing names, such as the
//   braille blank) and combining marks, which have no letter to sit on: nobody could read it;
// - holds no control character, line or paragraph separator, nor bidi embedding, override or
//   isolate (TextCharacters): a name is one line of text on another member's screen and in a mail,
//   and must not turn the text around it; the joiners that emoji and some scripts need (ZWJ, ZWNJ)
//   stay allowed;
// - has at most its limit of characters as a reader counts them (grapheme clusters: a letter
//   with its accents, a joined emoji count once), and stores at most kUnitsPerCharacter UTF-16
//   code units per character of that limit, so a letter heaped with thousands of combining marks,
//   one character to a reader, cannot fill every member's snapshot.
namespace ShownName {

// The limits, in characters as a reader counts them.
inline constexpr qsizetype kCompanyName = 200;
// A person named at sign-up, when joining by invitation, or in an invitation.
inline constexpr qsizetype kPersonName = 200;
// What a member calls themself on the profile page.
inline constexpr qsizetype kDisplayName = 120;
inline constexpr qsizetype kAccountName = 100;
// Each language's name of a category.
inline constexpr qsizetype kCategoryName = 100;
// A participant of the capital or the dividend book.
inline constexpr qsizetype kParticipantName = 200;
// A receipt's file name.
inline constexpr qsizetype kReceiptName = 255;

// A character of a real name takes one to three code units (a letter with two combining accents;
// a Chinese character outside the Basic Multilingual Plane takes two), a flag four, a joined
// emoji about a dozen (a family of four: eleven); sixteen on average leaves every real name in the
// four languages, and a name of nothing but such emoji, far below the bound.
inline constexpr qsizetype kUnitsPerCharacter = 16;

enum class Problem {
    blank, // nothing a reader can see: counts as empty
    character, // a control character, separator or bidi control
    tooLong, // more characters than the limit, or more code units than it allows
};

// The name as it is stored: without the white space around it.
[[nodiscard]] QString trimmed(const QString &name);
// The characters a reader counts (extended grapheme clusters).
[[nodiscard]] qsizetype characterCount(const QString &text);
// Whether nothing of the name can be seen: only white space, characters that draw nothing and
// combining marks, or nothing at all.
[[nodiscard]] bool isBlank(const QString &name);
// Whether the trimmed name holds a control character, a separator or a bidi control.
[[nodiscard]] bool holdsRefusedCharacter(const QString &name);
// The trimmed name with each character holdsRefusedCharacter finds replaced by U+FFFD: what a
// name the member did not type (a file's) becomes before it is sent.
[[nodiscard]] QString withRefusedCharactersReplaced(const QString &name);
// Whether the trimmed name has at most `limit` characters and stores no more than they may.
[[nodiscard]] bool fits(const QString &name, qsizetype limit);
// Why the name cannot be stored under `limit`, the first of blank, character and too long; none
// when it can.
[[nodiscard]] std::optional<Problem> problem(const QString &name, qsizetype limit);

} // namespace ShownName
