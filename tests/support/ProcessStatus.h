#pragma once

// Figures the system keeps of a running process, for the tests and benchmarks that measure what
// the client or the local service holds.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <optional>

// A memory figure of `process` ("self" or a process id) from /proc/<process>/status ("VmRSS:",
// "VmHWM:"), in kilobytes; none where the file or the field is missing.
inline std::optional<qint64> processStatusKilobytes(const char *field,
                                                    const QString &process = QStringLiteral("self"))
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return std::nullopt;
}
