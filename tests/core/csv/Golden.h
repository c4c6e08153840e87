#pragma once

#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

// Compares a writer's text byte for byte with a file under tests/fixtures/csv/. On a difference
// the actual bytes land under the build folder's golden-actual/ so they can be compared by eye.
inline void expectGolden(const QString &text, const QString &name)
{
    const QByteArray actual = text.toUtf8();
    const QByteArray expected = readFixture(QStringLiteral("csv/") + name);
    if (actual == expected)
        return;
    const QString path = QStringLiteral(BRINVALE_BINARY_DIR "/golden-actual/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(actual);
    ADD_FAILURE() << "CSV differs from fixture " << name.toStdString() << "; actual bytes in "
                  << path.toStdString();
}
