#pragma once

#include <QFont>

// Font sizes of the shell, given in interface points (device-independent pixels), whatever unit
// the base font was set in.
namespace ShellFonts {

// `base` at `points` in `weight`.
[[nodiscard]] QFont sized(const QFont &base, double points, QFont::Weight weight = QFont::Normal);
// `base` scaled by `factor`, keeping its weight.
[[nodiscard]] QFont scaled(const QFont &base, double factor);
// The size of `base` in interface points.
[[nodiscard]] double points(const QFont &base);

} // namespace ShellFonts
