/*
 * Checks the two ways a capital or dividend failure becomes text: the raw case name, which can be
 * read back into a case, and the message shown in a chosen language. The message test walks the
 * supported locales and puts both error types through one shared check. A last test covers hashing
 * of dividend errors.
 */
#include "books/CapitalErrorMessage.h"
#include "books/DividendError.h"

#include "language/AppLanguage.h"

#include <gtest/gtest.h>

namespace {

TEST(BookErrorMessageTest, DividendErrorRoundTripsItsRawValue)
{
    using Code = DividendError::Code;
    // The cases are listed by hand, here and in the message test, so a new one is covered only
    // once it is added to both lists.
    for (const Code code : { Code::invalidAmount, Code::invalidShares, Code::participantUnavailable,
                             Code::invalidState, Code::amountOverflow }) {
        const DividendError error(code);
        EXPECT_EQ(DividendError::fromRawValue(error.rawValue()), code);
        EXPECT_EQ(QString::fromLatin1(error.what()), error.rawValue());
    }
    EXPECT_EQ(DividendError::fromRawValue("invalidShares"), Code::invalidShares);
    // The lookup respects upper and lower case. A text that names no case gives an empty optional,
    // not a default case.
    EXPECT_FALSE(DividendError::fromRawValue("InvalidShares"));
    EXPECT_FALSE(DividendError::fromRawValue(""));
}

// Every case has its own text in each of the four languages, never the bare case name.
TEST(BookErrorMessageTest, EveryCaseHasAMessageInEachLanguage)
{
    QStringList seen;
    // Both error types share `seen`, so invalidAmount of CapitalError and invalidAmount of
    // DividendError need different wording within a language.
    const auto check = [&](const QString &name, const QString &message) {
        EXPECT_FALSE(message.isEmpty());
        EXPECT_NE(message, name);
        EXPECT_FALSE(seen.contains(message)) << qPrintable(message);
        seen << message;
    };
    for (const QString &locale : AppLanguage::supportedLocales()) {
        // Messages have to differ only within one language, so the list starts empty for each
        // locale.
        seen.clear();
        using CC = CapitalError::Kind;
        for (const CC code : { CC::invalidState, CC::invalidAmount, CC::amountOverflow }) {
            const CapitalError error(code);
            check(QString::fromLatin1(error.what()), capitalErrorMessage(error, locale));
        }
        using DC = DividendError::Code;
        for (const DC code : { DC::invalidAmount, DC::invalidShares, DC::participantUnavailable,
                               DC::invalidState, DC::amountOverflow }) {
            const DividendError error(code);
            check(error.rawValue(), error.friendlyMessage(locale));
        }
    }
    EXPECT_EQ(capitalErrorMessage(CapitalError(CapitalError::Kind::amountOverflow), "en-US"),
              "The capital total is too large to calculate.");
}

TEST(BookErrorMessageTest, DividendErrorsCompareByCase)
{
    // Two separate objects are hashed, so the result must come from the case and not from the
    // object. QHash needs equal keys to hash alike.
    EXPECT_EQ(qHash(DividendError(DividendError::Code::invalidState)),
              qHash(DividendError(DividendError::Code::invalidState)));
}

} // namespace
