#pragma once

#include "foundation/LedgerTextSize.h"

#include <QFont>

#include <optional>

class QLabel;
class QWidget;

// The application font in one of the interface's text styles; `weight` replaces the style's
// own weight when given.
[[nodiscard]] QFont ledgerFont(LedgerTextSize::TextStyle style,
                               std::optional<QFont::Weight> weight = std::nullopt);

// A plain-text label in a text style: the ink colour, or the secondary colour when `secondary`.
// Both come from palette roles, so the label follows a change of scheme by itself. A label that
// `wraps` is a LedgerWrappingLabel asking the width QLabel asks for a paragraph: it breaks
// inside a word too where the word is longer than a line.
QLabel *ledgerLabel(LedgerTextSize::TextStyle style, bool secondary, bool wraps,
                    QWidget *parent = nullptr);

// A plain-text label in a text style whose primary ink is not fixed: it follows the surface it
// sits on (Text over a form's base, WindowText over a window), and so does a colour the page
// paints into either role. Secondary text takes the secondary colour.
QLabel *ledgerSurfaceLabel(LedgerTextSize::TextStyle style, bool secondary, bool wraps,
                           QWidget *parent = nullptr);
