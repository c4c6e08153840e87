#pragma once

class QLabel;
class QMessageBox;

// The texts of a message box wrap between words and break inside a word only where it is wider
// than its line, whatever its length: a name or address typed without spaces wraps where the
// line ends, and one that fits the next line moves there whole. Qt's box wraps between words, and
// where a word is wider than the widest box it allows, it wraps the whole text anywhere, cutting
// words that would fit their lines. The labels keep the text they are given, so what the member
// selects and copies is that text.
namespace MessageBoxText {

// Makes the title and explanation of `box` (Qt's own labels, the explanation where it has one)
// wrap so, from now on; again for a label it already did is nothing. The style does it for every
// box it polishes, and for an explanation given to a box that is already up.
void wrapAtWordsFirst(QMessageBox *box);

// Whether `label` is a message box's text that breaks inside a word only where it is wider than
// its line.
[[nodiscard]] bool breaksInsideLongWords(const QLabel *label);

} // namespace MessageBoxText
