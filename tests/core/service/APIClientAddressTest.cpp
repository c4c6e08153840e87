#include "service/APIClient.h"

#include <gtest/gtest.h>

namespace {

TEST(APIClientAddressTest, AcceptsHTTPSAnywhereAndHTTPOnlyOnLoopback)
{
    struct Case
    {
        const char *text;
        bool accepted;
    } const cases[] = {
        { "https://ledger.example.com", true },
        { "https://ledger.example.com/", true },
        { "https://ledger.example.com:8443", true },
        { "https://10.0.0.5:1", true },
        { "https://LEDGER.Example.com", true }, // any host for https, as written
        { "https://[2001:db8::1]:443/", true },
        { "https://[::1]", true },
        { "http://localhost", true },
        { "http://localhost:8080/", true },
        { "http://127.0.0.1", true },
        { "http://127.0.0.1:48731", true },
        { "http://[::1]:48731", true },
        { "http://[::1]/", true },
        { "  https://ledger.example.com \n", true },
        { "\t\r\nhttp://127.0.0.1:48731\r\n", true },
        // Scheme and host are compared as written, letter case included.
        { "HTTPS://ledger.example.com", false },
        { "Https://ledger.example.com", false },
        { "HTTP://127.0.0.1", false },
        { "http://LOCALHOST", false },
        { "http://Localhost:8080", false },
        // http elsewhere than the four loopback forms.
        { "http://ledger.example.com", false },
        { "http://127.0.0.2", false },
        { "http://192.168.1.2:48731", false },
        { "http://0.0.0.0", false },
        { "http://localhost.", false },
        { "http://localhost.example.com", false },
        { "http://[0:0:0:0:0:0:0:1]", false },
        { "http://[::ffff:127.0.0.1]", false },
        { "http://[::2]", false },
        // Other schemes and no scheme.
        { "ftp://ledger.example.com", false },
        { "ws://127.0.0.1", false },
        { "ledger.example.com", false },
        { "//ledger.example.com", false },
        { "https:ledger.example.com", false },
        // Credentials, query, fragment.
        { "https://user@ledger.example.com", false },
        { "https://user:secret@ledger.example.com", false },
        { "https://:secret@ledger.example.com", false },
        { "http://user@127.0.0.1", false },
        { "https://ledger.example.com?", false },
        { "https://ledger.example.com/?a=1", false },
        { "https://ledger.example.com#", false },
        { "https://ledger.example.com/#top", false },
        // Paths other than "" and "/".
        { "https://ledger.example.com/v1", false },
        { "https://ledger.example.com//", false },
        { "https://ledger.example.com/a/", false },
        { "http://127.0.0.1:48731/api", false },
        // Nothing usable.
        { "", false },
        { "   \n", false },
        { "https://", false },
        { "https:///", false },
        { "https://:443", false },
        { "not an address", false },
        { "https://ledger example.com", false },
        { "http://[::1", false },
    };
    for (const Case &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        try {
            const QUrl url = APIClient::validatedURL(text);
            EXPECT_TRUE(c.accepted) << "accepted: " << c.text;
            EXPECT_EQ(url, QUrl(text.trimmed())) << c.text;
        } catch (const APIError &error) {
            EXPECT_FALSE(c.accepted) << "rejected: " << c.text;
            EXPECT_EQ(error, APIError(0, QStringLiteral("INVALID_SERVER_URL"))) << c.text;
        }
    }
}

TEST(APIClientAddressTest, KeepsTheAddressAsWritten)
{
    EXPECT_EQ(APIClient::validatedURL(" https://ledger.example.com ").toString(),
              "https://ledger.example.com");
    EXPECT_EQ(APIClient::validatedURL("https://ledger.example.com/").toString(),
              "https://ledger.example.com/");
    EXPECT_EQ(APIClient::validatedURL("http://[::1]:48731").toString(), "http://[::1]:48731");
}

} // namespace
