#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the settings directory that no other table holds: the switch-company button of its
// header and the description of its empty page pane.
namespace SettingsDirectoryCopy {

const WordTable &table();

// The key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace SettingsDirectoryCopy
