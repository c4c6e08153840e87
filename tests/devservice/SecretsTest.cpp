/*
 * Checks password hashing and verification, and the length, freshness and digests of random
 * tokens.
 */
#include "Secrets.h"

#include <gtest/gtest.h>

namespace {

TEST(SecretsTest, PasswordsAreSaltedAndVerified)
{
    const auto first = Secrets::hashPassword("correct horse 1");
    const auto second = Secrets::hashPassword("correct horse 1");
    EXPECT_NE(first.salt, second.salt);
    EXPECT_NE(first.digest, second.digest);
    EXPECT_FALSE(first.digest.contains("correct horse"));
    EXPECT_TRUE(Secrets::verifyPassword(first, "correct horse 1"));
    EXPECT_FALSE(Secrets::verifyPassword(first, "correct horse 2"));
    // A default-made record must not match even the empty password.
    EXPECT_FALSE(Secrets::verifyPassword({}, ""));
}

TEST(SecretsTest, TokensAreLongAndFresh)
{
    const QString a = Secrets::randomToken(32);
    const QString b = Secrets::randomToken(32);
    // 32 bytes are 256 bits, which at six bits a character take 43 characters of Base64 without
    // padding.
    EXPECT_EQ(a.size(), 43);
    EXPECT_NE(a, b);
    EXPECT_NE(Secrets::digest(a), Secrets::digest(b));
    EXPECT_TRUE(Secrets::equalDigests(Secrets::digest(a), Secrets::digest(a)));
}

} // namespace
