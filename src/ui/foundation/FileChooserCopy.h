#pragma once

#include <QString>

// Words the file chooser adds to the system's own dialog: the question before a saved file
// replaces another, the notice for a name that names nothing, and the filter of a file's own type.
namespace FileChooserCopy {

// The key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace FileChooserCopy
