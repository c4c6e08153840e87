/*
 * Prefixes a directory fixed at compile time; failure is non-fatal, so the caller continues with
 * empty bytes.
 */
#include "support/Fixtures.h"

#include <QFile>

#include <gtest/gtest.h>

QByteArray readFixture(const QString &relativePath)
{
    QFile file(QStringLiteral(BRINVALE_FIXTURES_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture " << relativePath.toStdString();
        return {};
    }
    return file.readAll();
}
