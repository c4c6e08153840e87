#pragma once

#include <QByteArray>
#include <QString>

// Reads a file below tests/fixtures/; fails the calling test when it cannot.
QByteArray readFixture(const QString &relativePath);
