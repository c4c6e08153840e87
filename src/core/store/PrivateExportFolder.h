#pragma once

#include <QByteArray>
#include <QString>

// The private folders that hold export files until the user saves or shares them: one folder
// per export in the system's temporary directory, named "pelloran-" + a fresh upper-case UUID,
// readable by the owner only. Plain functions: they read no store state and may run on any
// thread.
namespace PrivateExportFolder {

// "<prefix><UUID>.csv" with a fresh upper-case UUID, e.g. "pelloran-capital-<UUID>.csv".
[[nodiscard]] QString uniqueCSVName(const QString &prefix);

// One plain file name ending in ".csv" made from a name that data from the service helped to
// build: only its last path component, only ASCII letters, digits, "-", "_" and "." (never
// leading), any ".csv" ending replaced by exactly one. Nothing usable left gives "export.csv".
[[nodiscard]] QString safeCSVName(const QString &name);

// Creates a new private folder (0700), writes `bytes` atomically into `filename` inside it and
// makes the file 0600; returns the file's absolute path. The caller records the folder
// (the path without its last component) and removes it with removeFolder(). `filename` must
// name a file directly inside the new folder, else nothing is written. On failure the new
// folder is removed again and FileSystemError is thrown.
// Beside each folder lies a private marker ".pelloran-<UUID>.owner" naming the process that
// made it (process id, its start time and the boot id, so a reused id is not mistaken for it),
// written before the folder, so no folder is ever without its owner.
QString makePrivateFile(const QByteArray &bytes, const QString &filename);

// Removes an export folder made by makePrivateFile() with its owner marker; only a folder of this
// user's that no other user may enter, and never anything a link inside it points to. True when
// it went.
bool removeFolder(const QString &folder);

// Removes the export folders in the temporary directory whose owner is no longer running (a
// client that crashed or was killed), folders without a marker once a day old, and markers left
// without a folder; folders of running clients stay. The temporary directory is shared with
// other users: a folder or marker is taken only when it is this user's own (a folder also
// private to them), and the removal follows no link. Returns how many folders went.
int removeAbandoned();

} // namespace PrivateExportFolder
