/*
 * Checks a text that may be absent, both by itself and as a member of a transaction. The rule
 * behind all the tests is that absent and empty are different values, in comparisons, in
 * conversions to and from std::optional and in JSON. The first two tests cover comparing, reading,
 * copying and assigning; the last follows the same values through decode and encode, where mixing
 * them up would lose or invent a member.
 */
#include "model/OptionalText.h"
#include "model/JsonCodec.h"
#include "model/LedgerTransaction.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// An empty text is a value like any other: it must stay apart from an absent one.
TEST(OptionalTextTest, ComparesAsAnOptionalText)
{
    const OptionalText absent;
    // A default QString is a null string in Qt, yet it counts here as a text that is present and
    // empty.
    const OptionalText empty = QString();
    const OptionalText funding = u"funding"_s;
    const std::optional<QString> none;

    struct Case
    {
        const char *name;
        bool equal;
        bool expected;
    };
    // The comparisons run while the table is built, because each row pairs different operand types
    // or puts them in a different order. The loop then has just two booleans to compare.
    const Case cases[] = {
        { "absent == nullopt", absent == std::nullopt, true },
        { "absent == empty optional", absent == none, true },
        { "absent == absent", absent == OptionalText(), true },
        { "absent == \"\"", absent == QString(), false },
        { "empty == nullopt", empty == std::nullopt, false },
        { "empty == \"\"", empty == QString(), true },
        { "empty == optional(\"\")", empty == std::optional<QString>(QString()), true },
        { "empty == absent", empty == absent, false },
        { "funding == \"funding\"", funding == u"funding"_s, true },
        { "funding == u\"funding\"", funding == u"funding", true },
        { "funding == \"return\"", funding == u"return"_s, false },
        { "funding == optional(\"funding\")", funding == std::optional(u"funding"_s), true },
        { "optional(\"funding\") == funding", std::optional(u"funding"_s) == funding, true },
        { "funding == equal copy", funding == OptionalText(u"funding"_s), true },
        { "funding == absent", funding == absent, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.equal, c.expected) << c.name;

    EXPECT_FALSE(absent.has_value());
    EXPECT_TRUE(empty.has_value());
    // The fallback stands in for an absent text alone; an empty one comes back as it is.
    EXPECT_EQ(absent.value_or(u"none"_s), u"none"_s);
    EXPECT_EQ(empty.value_or(u"none"_s), QString());
    EXPECT_THROW((void)absent.value(), std::bad_optional_access);
    EXPECT_EQ(std::optional<QString>(empty), std::optional<QString>(QString()));
    EXPECT_EQ(std::optional<QString>(absent), std::nullopt);
}

// Copies share the text; assigning to one leaves the others as they were.
TEST(OptionalTextTest, AssignmentChangesOnlyTheCopyAssigned)
{
    OptionalText a = u"rev_1"_s;
    OptionalText b = a;
    b = u"rev_2"_s;
    EXPECT_EQ(*a, u"rev_1"_s);
    EXPECT_EQ(*b, u"rev_2"_s);
    b = std::nullopt;
    EXPECT_FALSE(b);
    EXPECT_EQ(a, u"rev_1"_s);
    b = std::optional<QString>(u"rev_3"_s);
    // The arrow reaches the held QString itself, and "rev_3" has five characters.
    EXPECT_EQ(b->size(), 5);
    a.reset();
    EXPECT_FALSE(a.has_value());
    EXPECT_EQ(b, u"rev_3"_s);
}

// On the wire the links of a transaction keep the codec's rules for optional members: absent and
// null read as absent and are never written, an empty text is read and written as sent.
TEST(OptionalTextTest, TransactionLinksKeepTheOptionalMemberRules)
{
    // The object is left open on purpose: each use appends its own link members and the closing
    // brace.
    const QByteArray base = R"({"id":"txn_1","kind":"refund","date":"2025-03-01","note":"",)"
                            R"("createdAt":"2025-03-01T10:00:00Z","memberID":"mem_1","legs":[],)"
                            R"("attachmentIDs":[])";
    // Three ways to send a link meet here: reversedBy is null, externalReference is empty and
    // reversalOf is not sent at all. The first and last read as absent.
    const auto t = Json::decode<LedgerTransaction>(
        base + R"(,"reversedBy":null,"externalReference":"","originalTransactionID":"txn_0"})");
    EXPECT_FALSE(t.reversedBy);
    EXPECT_FALSE(t.reversalOf);
    EXPECT_EQ(t.externalReference, QString());
    EXPECT_TRUE(t.externalReference.has_value());
    EXPECT_EQ(t.originalTransactionID, u"txn_0"_s);

    const QByteArray encoded = Json::encode(t);
    EXPECT_FALSE(encoded.contains("reversedBy"));
    EXPECT_FALSE(encoded.contains("null"));
    EXPECT_TRUE(encoded.contains(R"("externalReference":"")"));
    EXPECT_EQ(Json::decode<LedgerTransaction>(encoded), t);

    LedgerTransaction withoutReference = t;
    // Going from empty to absent is the whole change, and it must be enough to make the
    // transactions unequal.
    withoutReference.externalReference = std::nullopt;
    EXPECT_NE(withoutReference, t);
    // Being optional excuses a missing or null member, not one of the wrong type.
    EXPECT_THROW(Json::decode<LedgerTransaction>(base + R"(,"reversalOf":7})"), Json::DecodeError);
}

} // namespace
