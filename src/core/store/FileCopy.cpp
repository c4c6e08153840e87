#include "store/FileCopy.h"

#include <QFile>
#include <QSaveFile>

namespace FileCopy {

bool whole(const QString &source, const QString &target)
{
    QFile in(source);
    QSaveFile out(target);
    bool copied = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
    // In pieces: a receipt or an export can be larger than is worth holding at once.
    while (copied && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        copied = in.error() == QFileDevice::NoError && out.write(chunk) == chunk.size();
    }
    return copied && out.commit();
}

} // namespace FileCopy
