#include "model/JsonCodec.h"

#include <gtest/gtest.h>

namespace {

struct Pair
{
    QString left;
    QString right;
    friend bool operator==(const Pair &, const Pair &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "left", &Pair::left },
                           Json::Field{ "right", &Pair::right } };
    }
};

TEST(JsonDocumentTest, DocumentsAliveAtOnceKeepTheirOwnTrees)
{
    Json::Document first(QByteArrayLiteral(R"({"left":"a","right":"b"})"));
    Json::Document second(QByteArrayLiteral(R"({"left":"c","right":"d"})"));
    EXPECT_EQ(Json::read<Pair>(first.root()), (Pair{ "a", "b" }));
    EXPECT_EQ(Json::read<Pair>(second.root()), (Pair{ "c", "d" }));
    // A decode while both are alive still works and disturbs neither.
    EXPECT_EQ(Json::decode<Pair>(R"({"left":"e","right":"f"})"), (Pair{ "e", "f" }));
    EXPECT_EQ(Json::read<Pair>(first.root()), (Pair{ "a", "b" }));
}

TEST(JsonDocumentTest, AFailedParseLeavesLaterDecodesWorking)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_THROW(Json::decode<Pair>("{\"left\":"), Json::DecodeError);
        EXPECT_THROW(Json::decode<Pair>(R"({"left":"x"})"), Json::DecodeError);
        EXPECT_EQ(Json::decode<Pair>(R"({"left":"x","right":"y"})"), (Pair{ "x", "y" }));
    }
}

TEST(JsonDocumentTest, RepeatedTextsDecodeToIndependentEqualStrings)
{
    QByteArray json = "[";
    for (int i = 0; i < 200; ++i)
        json += QByteArray(i ? "," : "") + R"({"left":"acc_7","right":"acc_)"
            + QByteArray::number(i % 3) + "\"}";
    json += "]";
    auto pairs = Json::decode<QList<Pair>>(json);
    ASSERT_EQ(pairs.size(), 200);
    for (const Pair &p : pairs)
        EXPECT_EQ(p.left, "acc_7");
    pairs[0].left.append(u'!');
    EXPECT_EQ(pairs[1].left, "acc_7");
    EXPECT_EQ(pairs[199].right, "acc_1");
    // A later decode starts from nothing remembered.
    EXPECT_EQ(Json::decode<Pair>(R"({"left":"acc_7","right":"z"})").left, "acc_7");
}

TEST(JsonDocumentTest, ByteArraysDecodeTheSameWithOrWithoutRoomPastTheirEnd)
{
    const QByteArray text = R"({"left":"a","right":"b"})";

    QByteArray tight = text;
    tight.squeeze();
    EXPECT_EQ(Json::decode<Pair>(tight), (Pair{ "a", "b" }));

    // Room past the end that still holds other bytes: only the array's own size is read.
    QByteArray roomy = text + QByteArray(200, '}') + "trailing";
    roomy.truncate(text.size());
    ASSERT_GE(roomy.capacity() - roomy.size(), 64);
    EXPECT_EQ(Json::decode<Pair>(roomy), (Pair{ "a", "b" }));

    QByteArray broken = QByteArray(R"({"left":"a",)") + QByteArray(200, ' ');
    broken.truncate(12);
    EXPECT_THROW(Json::decode<Pair>(broken), Json::DecodeError);
}

// A text of several megabytes gets a parser of its own, prepared for its size; it must read
// exactly what a small text reads, from a tight array and from one parsed where it lies, and a
// large text cut short must still fail.
TEST(JsonDocumentTest, LargeTextsDecodeLikeSmallOnes)
{
    QList<Pair> pairs;
    for (int i = 0; i < 100000; ++i)
        pairs.append({ QStringLiteral("left-%1").arg(i), QStringLiteral("acc_%1").arg(i % 40) });
    const QByteArray text = Json::encode(pairs);
    ASSERT_GT(text.size(), 2 << 20);

    QByteArray tight = text;
    tight.squeeze();
    EXPECT_EQ(Json::decode<QList<Pair>>(tight), pairs);

    QByteArray roomy;
    roomy.reserve(text.size() + 64);
    roomy.append(text);
    ASSERT_GE(roomy.capacity() - roomy.size(), 64);
    EXPECT_EQ(Json::decode<QList<Pair>>(roomy), pairs);

    EXPECT_THROW(Json::decode<QList<Pair>>(text.left(text.size() - 1)), Json::DecodeError);
}

// A text handed over (moved) is let go once it is parsed: the records come from the parser's own
// copy of every string, so the text of a large answer is not held beside them. The list here is
// large enough to be filled in huge pages where the kernel has them.
TEST(JsonDocumentTest, AHandedOverTextGoesOnceParsed)
{
    QList<Pair> pairs;
    for (int i = 0; i < 200000; ++i)
        pairs.append({ QStringLiteral("left-%1").arg(i), QStringLiteral("acc_%1").arg(i % 40) });
    ASSERT_GE(qsizetype(sizeof(Pair)) * pairs.size(), qsizetype(8) << 20);
    const QByteArray text = Json::encode(pairs);

    QByteArray tight = text;
    tight.detach();
    tight.squeeze();
    EXPECT_EQ(Json::decode<QList<Pair>>(std::move(tight)), pairs);
    EXPECT_TRUE(tight.isNull());

    QByteArray roomy;
    roomy.reserve(text.size() + 64);
    roomy.append(text);
    EXPECT_EQ(Json::decode<QList<Pair>>(std::move(roomy)), pairs);
    EXPECT_TRUE(roomy.isNull());

    QByteArray broken = text.left(text.size() - 1);
    EXPECT_THROW(Json::decode<QList<Pair>>(std::move(broken)), Json::DecodeError);
}

// The text of a root's last member is found by reading only the members before it, so it is
// given only where that reading cannot go wrong; everywhere else nothing is given.
TEST(JsonDocumentTest, TheLastMembersTextIsFoundOnlyWhereItIsCertain)
{
    const struct Case
    {
        const char *json;
        std::optional<QByteArrayView> text;
    } cases[] = {
        { R"({"token":"t","snapshot":{"a":[1,2]}})", QByteArrayView(R"({"a":[1,2]})") },
        { " {\n \"token\" : \"t\\\"}\" ,\t\"snapshot\" :\r\n{\"a\":1} \n} \n",
          QByteArrayView(R"({"a":1})") },
        { R"({"n":-1.5e3,"b":true,"z":null,"snapshot":[]})", QByteArrayView("[]") },
        { R"({"snapshot":"}"})", QByteArrayView(R"("}")") },
        // Not the last member: its value's end is not the root's.
        { R"({"snapshot":{},"token":"t"})", std::nullopt },
        // Written twice: the decode keeps the second, which the reading would not reach.
        { R"({"snapshot":1,"snapshot":{"a":2}})", std::nullopt },
        // A container before it would have to be read through.
        { R"({"token":{"snapshot":1},"snapshot":{}})", std::nullopt },
        { R"({"token":["snapshot"],"snapshot":{}})", std::nullopt },
        // Written with an escape, it is not recognised.
        { R"({"snap\u0073hot":{}})", std::nullopt },
        { R"({"token":"t"})", std::nullopt },
        { R"({})", std::nullopt },
        { R"(["snapshot",{}])", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const QByteArray json(c.json);
        const Json::Document document(json);
        const std::optional<QByteArrayView> text
            = Json::lastMemberText(json, document.root(), "snapshot");
        ASSERT_EQ(text.has_value(), c.text.has_value());
        if (text) {
            EXPECT_EQ(text->toByteArray(), c.text->toByteArray());
        }
    }
}

// The decode that lets its caller look at the text first decodes like the plain one and still
// lets the text go.
TEST(JsonDocumentTest, ALookAtTheTextComesBeforeItGoes)
{
    QByteArray text(R"({"left":"a","right":"b"})");
    QByteArray seen;
    EXPECT_EQ(Json::decode<Pair>(std::move(text),
                                 [&seen](Json::Element, QByteArrayView whole) {
                                     seen = whole.toByteArray();
                                 }),
              (Pair{ "a", "b" }));
    EXPECT_EQ(seen, QByteArray(R"({"left":"a","right":"b"})"));
    EXPECT_TRUE(text.isNull());
}

} // namespace
