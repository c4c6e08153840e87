#pragma once

#include <QColor>
#include <QMap>
#include <QPalette>
#include <QString>

// The interface's colours. Every named colour has a light and a dark value; the scheme comes
// from the palette in force (a dark window colour means the dark scheme), so drawing code that
// asks at paint time follows palette changes by itself.
namespace LedgerTheme {

enum class ColorScheme { light, dark };

// Dark when the palette's window colour is dark.
[[nodiscard]] ColorScheme scheme(const QPalette &palette);
// The scheme of the application palette.
[[nodiscard]] ColorScheme currentScheme();

[[nodiscard]] QColor accent(ColorScheme scheme);
[[nodiscard]] QColor onAccent(ColorScheme scheme);
[[nodiscard]] QColor surface(ColorScheme scheme);
[[nodiscard]] QColor ink(ColorScheme scheme);
[[nodiscard]] QColor muted(ColorScheme scheme);
// The third level of text and symbols, quieter than muted: marks that only point onward, such as
// a row's chevron.
[[nodiscard]] QColor tertiary(ColorScheme scheme);
[[nodiscard]] QColor danger(ColorScheme scheme);
[[nodiscard]] QColor selected(ColorScheme scheme);
[[nodiscard]] QColor rule(ColorScheme scheme);
[[nodiscard]] QColor creation(ColorScheme scheme);
[[nodiscard]] QColor background(ColorScheme scheme);
[[nodiscard]] QColor sidebar(ColorScheme scheme);

// The accent of the application's current appearance.
[[nodiscard]] QColor adaptiveAccent();
// Text and symbols on a creation fill, the same in both schemes.
[[nodiscard]] QColor onCreation();

// A palette whose roles carry the theme colours of a scheme: window = page background,
// base and button = surface, text = ink, highlight = accent, disabled text = muted.
[[nodiscard]] QPalette palette(ColorScheme scheme);

// The colour of a transaction kind, honouring the company's choices (kind to colour id) over
// the palette of colour options; ink for a kind without a default colour.
[[nodiscard]] QColor transaction(const QString &kind, ColorScheme scheme,
                                 const QMap<QString, QString> &choices);

} // namespace LedgerTheme
