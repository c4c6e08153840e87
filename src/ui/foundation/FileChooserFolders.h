#pragma once

#include <QStandardPaths>
#include <QString>

// Where a chooser starts: where the member last chose a file of its kind, remembered in the
// user's settings under "fileChooser.folder.<kind>". Never the process's working directory,
// which under the run script is the project's checkout.
namespace FileChooserFolders {

// The folder the member last chose a file of `kind` in, while it is there; else `usual`'s
// standard folder (the documents folder, for most kinds) while it is there; else the home
// folder. A chooser of no kind starts in `usual`'s folder.
[[nodiscard]] QString start(const QString &kind, QStandardPaths::StandardLocation usual);

// Remembers the folder of `chosenFile` for the next chooser of `kind`; nothing for no kind.
void remember(const QString &kind, const QString &chosenFile);

// The settings key that holds the folder of `kind`.
[[nodiscard]] QString key(const QString &kind);

} // namespace FileChooserFolders
