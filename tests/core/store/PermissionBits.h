#pragma once

#include <QFile>

// Every POSIX permission bit, to compare a file's whole mode.
inline constexpr QFile::Permissions kPosixBits = QFile::ReadOwner | QFile::WriteOwner
    | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
    | QFile::WriteOther | QFile::ExeOther;
