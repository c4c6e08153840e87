#include "csv/LedgerImportFile.h"

#include "store/FileDescriptor.h"
#include "store/FileSystemError.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LedgerImportFile {

namespace {

[[noreturn]] void refuse(const QString &path, const char *why)
{
    throw FileSystemError(QStringLiteral("import file %1: %2").arg(path, QLatin1String(why)));
}

} // namespace

QByteArray read(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // Non-blocking, so that opening a FIFO without a writer returns at once; the type is then
    // checked on the opened descriptor, not on the name, which could be swapped in between.
    const FileDescriptor fd(
        ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        refuse(path, "cannot be opened");
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0)
        refuse(path, "cannot be inspected");
    if (!S_ISREG(info.st_mode))
        refuse(path, "is not a regular file");
    if (info.st_size > maximumBytes)
        throw TooLarge();

    QByteArray bytes;
    bytes.resize(maximumBytes + 1);
    qint64 filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            refuse(path, "cannot be read");
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maximumBytes)
        throw TooLarge();
    bytes.truncate(filled);
    return bytes;
}

} // namespace LedgerImportFile
