#pragma once

#include "model/Category.h"

#include <optional>

// The built-in catalog of category presets, their groups and the icon library.
namespace EnterpriseCategoryCatalog {

// The English display name of a category: its own "en-US" name, else the name of the preset it
// was made from when its names were left unchanged.
std::optional<QString> englishName(const Category &category);

} // namespace EnterpriseCategoryCatalog
