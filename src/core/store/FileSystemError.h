#pragma once

#include <QString>

#include <stdexcept>

// A failure of the local file system while the store reads or writes its own files (receipt
// cache, export folders). It is not a service error: users read the generic failure text; the
// description, which names the path, is for diagnosis only.
class FileSystemError : public std::runtime_error
{
public:
    explicit FileSystemError(const QString &description)
        : std::runtime_error(description.toStdString())
    {
    }
};
