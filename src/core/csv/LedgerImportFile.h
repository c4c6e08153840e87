#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// Reading a chosen import file. The member picks any path, so the reader takes nothing on
// trust: only a regular file is read (a FIFO or a device would block or never end, a folder has
// no bytes), its size is checked before reading, and at most one byte more than the limit is
// read, since the file may grow between the check and the read.
namespace LedgerImportFile {

// The largest file accepted: 5 MiB.
inline constexpr qint64 maximumBytes = 5 * 1024 * 1024;

// The most memory planning a file holds at once, beyond the file's bytes and the snapshot it is
// checked against, in bytes per byte of the file: 120 MiB for a file of maximumBytes, whatever
// its shape. The plan's commands take nearly all of it, for a file of the shortest valid rows
// (about 30 bytes, each becoming a command of some 600 bytes with its key). The plan holds every
// issue, eight bytes each, so refused rows of two bytes (a character and its line end) hold four
// bytes per byte, 20 MiB for the 2.6 million of such a file; blank lines, stray separators and a
// huge field hold no more than a few bytes per byte. bench/ImportPlanBench measures it for every
// such shape.
inline constexpr qint64 planningBytesPerByte = 24;

// The file holds more than maximumBytes.
struct TooLarge : std::runtime_error
{
    TooLarge() : std::runtime_error("import file too large") { }
};

// The whole file. Throws TooLarge, or FileSystemError when the path is no regular file or
// cannot be read. Never blocks on a FIFO.
[[nodiscard]] QByteArray read(const QString &path);

} // namespace LedgerImportFile
