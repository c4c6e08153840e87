#pragma once

#include <QString>

class QFont;

// The interface's fonts, loaded from the Debian font packages (fonts-dejavu-core,
// fonts-noto-cjk, fonts-noto-color-emoji) so that text is measured and drawn alike on every
// machine, in the running application and in the screen gallery: Latin, Indonesian and
// Vietnamese from DejaVu Sans, Chinese from Noto Sans CJK, emoji from Noto Color Emoji, at a
// 13-pixel base size.
namespace InterfaceFonts {

// Loads the font files (once per process) and makes them the application font at `pixelSize`;
// false when a file is missing, in which case the desktop's families stand in at that size.
bool install(int pixelSize = 13);

// The application font's size for the desktop's own font: the base size, unless the desktop is
// set to large text (16 points or more), which the interface follows in proportion.
[[nodiscard]] int pixelSizeFor(const QFont &desktopFont);
// Whether the application font is set for large text.
[[nodiscard]] bool isLargeText(const QFont &applicationFont);

[[nodiscard]] QString latinFamily();
[[nodiscard]] QString chineseFamily();
[[nodiscard]] QString emojiFamily();

// The application font's size in pixels at a desktop's usual text size.
inline constexpr int kBasePixelSize = 13;

} // namespace InterfaceFonts
