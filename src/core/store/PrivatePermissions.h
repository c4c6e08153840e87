#pragma once

#include <QFile>

// The store's own folders and files (receipt cache, export folders) are readable by their owner
// only.
namespace PrivatePermissions {
inline constexpr QFile::Permissions folder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
inline constexpr QFile::Permissions file = QFile::ReadOwner | QFile::WriteOwner;
} // namespace PrivatePermissions
