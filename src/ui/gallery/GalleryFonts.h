#pragma once

#include <QString>

// The fonts screen images and text measurements are made with, loaded from the Debian font
// packages (fonts-dejavu-core, fonts-noto-cjk) so results do not depend on what else the
// machine has installed. Latin, Indonesian and Vietnamese come from DejaVu Sans, Chinese from
// Noto Sans CJK.
namespace GalleryFonts {

// Loads the font files and makes them the application font; false when a file is missing.
bool install();

[[nodiscard]] QString latinFamily();
[[nodiscard]] QString chineseFamily();

} // namespace GalleryFonts
