#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the save-and-cancel frame of the settings pages: the question before unsaved changes
// are dropped and its two answers.
namespace SettingsEditorCopy {

const WordTable &table();

// The key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace SettingsEditorCopy
