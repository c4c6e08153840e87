#include "model/JsonCodec.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Inner
{
    QString name;
    std::optional<qint64> count;
    friend bool operator==(const Inner &, const Inner &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "name", &Inner::name },
                           Json::Field{ "count", &Inner::count } };
    }
};

struct Sample
{
    QString id;
    qint64 amount = 0;
    bool active = false;
    QList<QString> tags;
    QMap<QString, qint64> balances;
    std::optional<QString> note;
    std::optional<Inner> inner;
    QList<Inner> items;
    friend bool operator==(const Sample &, const Sample &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "id", &Sample::id },
                           Json::Field{ "amount", &Sample::amount },
                           Json::Field{ "active", &Sample::active },
                           Json::Field{ "tags", &Sample::tags },
                           Json::Field{ "balances", &Sample::balances },
                           Json::Field{ "note", &Sample::note },
                           Json::Field{ "inner", &Sample::inner },
                           Json::Field{ "items", &Sample::items } };
    }
};

const QByteArray kMinimal = R"({"id":"a","amount":5,"active":true,"tags":[],"balances":{},"items":[]})";

TEST(JsonCodecTest, DecodesEveryFieldKind)
{
    const auto s = Json::decode<Sample>(
        R"({"id":"x","amount":-9223372036854775808,"active":false,"tags":["p","q"],
            "balances":{"USD":9223372036854775807,"VND":0},"note":"n\u00e9",
            "inner":{"name":"i"},"items":[{"name":"j","count":3}],"extra":{"deep":[1,2]}})");
    EXPECT_EQ(s.id, "x");
    EXPECT_EQ(s.amount, std::numeric_limits<qint64>::min());
    EXPECT_EQ(s.tags, (QList<QString>{ "p", "q" }));
    EXPECT_EQ(s.balances.value("USD"), std::numeric_limits<qint64>::max());
    EXPECT_EQ(s.note, QString::fromUtf8("n\xc3\xa9"));
    ASSERT_TRUE(s.inner);
    EXPECT_EQ(s.inner->name, "i");
    EXPECT_FALSE(s.inner->count);
    ASSERT_EQ(s.items.size(), 1);
    EXPECT_EQ(s.items[0].count, 3);
}

TEST(JsonCodecTest, OptionalAbsentOrNullStaysAbsentAndIsNeverWritten)
{
    const auto absent = Json::decode<Sample>(kMinimal);
    QByteArray withNulls = kMinimal;
    withNulls.replace("\"items\":[]", "\"items\":[],\"note\":null,\"inner\":null");
    const auto nulled = Json::decode<Sample>(withNulls);
    EXPECT_FALSE(absent.note);
    EXPECT_EQ(absent, nulled);
    EXPECT_EQ(Json::encode(nulled), kMinimal);
}

TEST(JsonCodecTest, RefusesBrokenInput)
{
    const char *cases[] = {
        R"({"amount":5,"active":true,"tags":[],"balances":{},"items":[]})", // id missing
        R"({"id":null,"amount":5,"active":true,"tags":[],"balances":{},"items":[]})",
        R"({"id":7,"amount":5,"active":true,"tags":[],"balances":{},"items":[]})",
        R"({"id":"a","amount":5.5,"active":true,"tags":[],"balances":{},"items":[]})",
        R"({"id":"a","amount":5.0,"active":true,"tags":[],"balances":{},"items":[]})",
        R"({"id":"a","amount":1e3,"active":true,"tags":[],"balances":{},"items":[]})",
        R"({"id":"a","amount":9223372036854775808,"active":true,"tags":[],"balances":{},"items":[]})",
        R"({"id":"a","amount":99999999999999999999999,"active":true,"tags":[],"balances":{},"items":[]})",
        R"({"id":"a","amount":"5","active":true,"tags":[],"balances":{},"items":[]})",
        R"({"id":"a","amount":5,"active":1,"tags":[],"balances":{},"items":[]})",
        R"({"id":"a","amount":5,"active":true,"tags":[null],"balances":{},"items":[]})",
        R"({"id":"a","amount":5,"active":true,"tags":[],"balances":{"USD":1.5},"items":[]})",
        R"({"id":"a","amount":5,"active":true,"tags":[],"balances":{},"items":[],"note":3})",
        R"({"id":"a","amount":5,"active":true,"tags":[],"balances":{},"items":[{}]})",
        R"({"id":"a","amount":5,"active":true,"tags":[],"balances":{},"items":[]} trailing)",
        R"({"id":"a",)",
        R"([])",
        "",
    };
    for (const char *text : cases)
        EXPECT_THROW(Json::decode<Sample>(QByteArray(text)), Json::DecodeError) << text;

    // Empty input in every form an answer can take: no pointer at all, an empty array with room
    // to spare (which counts as padded), an empty view.
    QByteArray roomy;
    roomy.reserve(256);
    EXPECT_THROW(Json::decode<Sample>(QByteArray()), Json::DecodeError);
    EXPECT_THROW(Json::decode<Sample>(roomy), Json::DecodeError);
    EXPECT_THROW(Json::decode<Sample>(QByteArrayView()), Json::DecodeError);

    QByteArray badUtf8 = kMinimal;
    badUtf8.replace("\"a\"", "\"\xff\xfe\"");
    EXPECT_THROW(Json::decode<Sample>(badUtf8), Json::DecodeError);
}

TEST(JsonCodecTest, DecodeErrorNamesThePath)
{
    try {
        Json::decode<Sample>(
            R"({"id":"a","amount":5,"active":true,"tags":[],"balances":{},"items":[{"name":"x"},{"count":1}]})");
        FAIL();
    } catch (const Json::DecodeError &error) {
        EXPECT_STREQ(error.what(), "items[1].name: required member missing");
    }
}

TEST(JsonCodecTest, EncodesEscapesAndRoundTrips)
{
    Sample s;
    s.id = QString::fromUtf8("q\"b\\s\n\t\x01 \xe4\xb8\xad");
    s.amount = std::numeric_limits<qint64>::min();
    s.balances = { { "k\"ey", 1 } };
    s.inner = Inner{ "", 0 };
    const QByteArray json = Json::encode(s);
    EXPECT_EQ(json,
              QByteArray(R"({"id":"q\"b\\s\n\t\u0001 )") + "\xe4\xb8\xad"
                      + R"(","amount":-9223372036854775808,"active":false,"tags":[],)"
                        R"("balances":{"k\"ey":1},"inner":{"name":"","count":0},"items":[]})");
    EXPECT_EQ(Json::decode<Sample>(json), s);
}

TEST(JsonCodecTest, EqualityComparesEveryFieldAndMapsByContent)
{
    auto a = Json::decode<Sample>(
        R"({"id":"a","amount":5,"active":true,"tags":["x"],"balances":{"A":1,"B":2},"items":[]})");
    auto b = Json::decode<Sample>(
        R"({"items":[],"balances":{"B":2,"A":1},"tags":["x"],"active":true,"amount":5,"id":"a"})");
    EXPECT_EQ(a, b);
    b.note = "";
    EXPECT_NE(a, b);
}

} // namespace
