/*
 * Checks which configured values are accepted as the service address. An https origin, with
 * surrounding whitespace trimmed, or plain http to localhost comes through; a missing value, a
 * non-string, remote http, or a URL with a path, query or user yields the loopback default.
 */
#include "service/ServiceAddress.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

TEST(ServiceAddressTest, ConfiguredAddressOrTheLoopbackDefault)
{
    // Written out as text and compared with loopbackDefault() first, so the rows expecting the
    // fallback rest on a fixed string.
    const QString fallback = QStringLiteral("http://127.0.0.1:48731");
    EXPECT_EQ(ServiceAddress::loopbackDefault().toString(), fallback);
    struct Case
    {
        const char *name;
        QVariant configured;
        QString expected;
    };
    const Case cases[] = {
        { "missing", QVariant(), fallback },
        { "number", QVariant(8080), fallback },
        { "dictionary", QVariant(QVariantMap{ { "url", "https://books.example.com" } }), fallback },
        { "trimmed https", QVariant(QStringLiteral("  https://books.example.com\n")),
          QStringLiteral("https://books.example.com") },
        { "loopback http", QVariant(QStringLiteral("http://localhost:9000")),
          QStringLiteral("http://localhost:9000") },
        { "remote http", QVariant(QStringLiteral("http://books.example.com")), fallback },
        { "path", QVariant(QStringLiteral("https://books.example.com/api")), fallback },
        { "query", QVariant(QStringLiteral("https://books.example.com?x=1")), fallback },
        { "user", QVariant(QStringLiteral("https://me:pw@books.example.com")), fallback },
        { "empty", QVariant(QString()), fallback },
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed name tells which row
    // failed.
    for (const Case &c : cases)
        EXPECT_EQ(ServiceAddress::choose(c.configured).toString(), c.expected) << c.name;
}

} // namespace
