/*
 * Pins how a TransactionInput is written as JSON, read back and compared. Two builders supply the
 * data: expense() leaves most optionals unset, and everyField() fills them all. Tests start from a
 * fresh value of one of these, change a single aspect, then encode, decode or compare, so no
 * change carries over into another test. Input that cannot be read is expected to throw
 * Json::DecodeError.
 */
#include "model/TransactionInput.h"

#include "model/JsonCodec.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Both builders use the same key, so two separate calls give equal values. The JSON literals below
// repeat the text and must change along with it.
const QString kInputKey = QStringLiteral("6F9619FF-8B86-4D11-B42D-00C04FC964FF");

// The values are matched to members by position. A member inserted in the middle would shift those
// after it, and neighbours of the same type would still compile.
TransactionInput expense()
{
    return TransactionInput{ "expense",    "2026-03-05", "",           std::nullopt, "acc-1",
                             std::nullopt, "USD",        std::nullopt, 1250,         std::nullopt,
                             {},           kInputKey,    std::nullopt, std::nullopt, std::nullopt };
}

// The note combines non-ASCII text, quotes and a newline to exercise escaping. The amount of -5
// shows that the sign is carried through as it is.
TransactionInput everyField()
{
    return TransactionInput{ "exchange",
                             "2026-12-31",
                             QString::fromUtf8("换汇 \"A\"\n"),
                             "cat-1",
                             "acc-1",
                             "acc-2",
                             "USD",
                             "VND",
                             -5,
                             125000000,
                             { "att-1", "att-2" },
                             kInputKey,
                             "tx-9",
                             "REF-1",
                             "funding" };
}

// Empty and unset differ: the empty note and the empty attachment list keep their keys, while
// unset optionals leave no key at all, not even a null.
TEST(TransactionInputTest, ExpenseWritesOnlyRequiredKeysAndSourceAccount)
{
    EXPECT_EQ(Json::encode(expense()),
              R"({"kind":"expense","date":"2026-03-05","note":"","sourceAccountID":"acc-1",)"
              R"("currency":"USD","amountMinor":1250,"attachmentIDs":[],)"
              R"("idempotencyKey":"6F9619FF-8B86-4D11-B42D-00C04FC964FF"})");
}

TEST(TransactionInputTest, EveryFieldIsWrittenInFieldOrderAndReadBack)
{
    // In the expected text the quotes and the newline of the note become backslash escapes, while
    // the Chinese characters stay as raw UTF-8 bytes. The raw strings are split around those bytes
    // because a raw string does not process \x.
    const QByteArray json = Json::encode(everyField());
    EXPECT_EQ(json,
              QByteArray(R"({"kind":"exchange","date":"2026-12-31","note":")")
                  + "\xe6\x8d\xa2\xe6\xb1\x87"
                  + R"( \"A\"\n","categoryID":"cat-1","sourceAccountID":"acc-1",)"
                    R"("targetAccountID":"acc-2","currency":"USD","targetCurrency":"VND",)"
                    R"("amountMinor":-5,"targetAmountMinor":125000000,)"
                    R"("attachmentIDs":["att-1","att-2"],)"
                    R"("idempotencyKey":"6F9619FF-8B86-4D11-B42D-00C04FC964FF",)"
                    R"("originalTransactionID":"tx-9","externalReference":"REF-1",)"
                    R"("transferPurpose":"funding"})");
    EXPECT_EQ(Json::decode<TransactionInput>(json), everyField());
}

TEST(TransactionInputTest, AmountsKeepTheFullSignedRange)
{
    // A detour through double would be visible here: 9007199254740993 would come back as
    // 9007199254740992.
    for (qint64 amount : { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                           qint64(9007199254740993) }) { // 2^53 + 1: not a double
        TransactionInput input = expense();
        input.amountMinor = amount;
        input.targetAmountMinor = amount;
        const QByteArray json = Json::encode(input);
        // The comma after the number makes the match cover all of it. Without the comma, a longer
        // number that starts with the same digits would pass too.
        EXPECT_TRUE(json.contains("\"amountMinor\":" + QByteArray::number(amount) + ","));
        EXPECT_EQ(Json::decode<TransactionInput>(json), input) << amount;
    }
}

TEST(TransactionInputTest, OptionalKeysMayBeAbsentOrNullAndUnknownKeysAreIgnored)
{
    // The keys are in another order than the encoder's, three optionals are null, others are
    // missing, and two unknown keys carry a nested list and a fraction. The result must still
    // equal expense(), so null and absent mean the same on reading.
    const auto decoded = Json::decode<TransactionInput>(
        R"({"idempotencyKey":"6F9619FF-8B86-4D11-B42D-00C04FC964FF","attachmentIDs":[],)"
        R"("amountMinor":1250,"currency":"USD","note":"","date":"2026-03-05",)"
        R"("kind":"expense","sourceAccountID":"acc-1","categoryID":null,)"
        R"("targetAmountMinor":null,"transferPurpose":null,"legs":[{"x":1}],"extra":1.5})");
    EXPECT_EQ(decoded, expense());
    EXPECT_FALSE(decoded.transferPurpose);
}

TEST(TransactionInputTest, DecodeFailsOnAMissingNullOrMistypedRequiredKey)
{
    const QByteArray valid = Json::encode(expense());
    // The unbroken text has to decode first, otherwise the exceptions expected below would prove
    // nothing about the edits.
    ASSERT_NO_THROW(Json::decode<TransactionInput>(valid));
    // Each row replaces one piece of the valid text. Rows that drop a key take one neighbouring
    // comma with it, so the text remains proper JSON and the missing key is what fails. The value
    // 9223372036854775808 is one above the largest qint64 and must be refused, not wrapped or
    // rounded.
    struct Case
    {
        const char *from;
        const char *to;
    } cases[] = {
        { R"(,"idempotencyKey":"6F9619FF-8B86-4D11-B42D-00C04FC964FF")", "" },
        { R"("kind":"expense",)", "" },
        { R"(,"attachmentIDs":[])", "" },
        { R"("note":"")", R"("note":null)" },
        { R"("amountMinor":1250)", R"("amountMinor":12.5)" },
        { R"("amountMinor":1250)", R"("amountMinor":"1250")" },
        { R"("amountMinor":1250)", R"("amountMinor":9223372036854775808)" },
        { R"("attachmentIDs":[])", R"("attachmentIDs":[null])" },
        { R"("sourceAccountID":"acc-1")", R"("sourceAccountID":7)" },
        { R"("currency":"USD")", R"("currency":["USD"])" },
    };
    for (const Case &c : cases) {
        QByteArray broken = valid;
        // A row whose text no longer occurs would replace nothing and leave valid JSON, so this
        // check stops with the row's text before that can mislead.
        ASSERT_TRUE(broken.contains(c.from)) << c.from;
        broken.replace(c.from, c.to);
        EXPECT_THROW(Json::decode<TransactionInput>(broken), Json::DecodeError) << broken.data();
    }
}

TEST(TransactionInputTest, EqualityCoversEveryFieldIncludingTheKey)
{
    EXPECT_EQ(everyField(), everyField());
    TransactionInput rekeyed = everyField();
    // Only the last character differs, F becoming E. Inputs that agree in everything but the key
    // are thus unequal.
    rekeyed.idempotencyKey = "6F9619FF-8B86-4D11-B42D-00C04FC964FE";
    EXPECT_NE(rekeyed, everyField());

    // Attachment order is part of the value: the same two ids swapped make a different input.
    TransactionInput reordered = everyField();
    reordered.attachmentIDs = { "att-2", "att-1" };
    EXPECT_NE(reordered, everyField());

    TransactionInput emptyCategory = expense();
    emptyCategory.categoryID = "";
    EXPECT_NE(emptyCategory, expense()); // an empty text is not an absent one
}

} // namespace
