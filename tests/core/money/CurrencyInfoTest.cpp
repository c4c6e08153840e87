/*
 * Pins the currency catalogue, the lookup by code and the JSON form of a CurrencyInfo. supported()
 * gives the entries in a fixed order, and forCode() finds one by its code or, for a code it does
 * not know, builds a fallback entry instead of failing. Decoding is stricter and throws when a
 * member is missing or null.
 */
#include "money/CurrencyInfo.h"
#include "model/JsonCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(CurrencyInfoTest, CatalogueHoldsTheEighteenCurrenciesInOrder)
{
    // The scale is the number of decimal digits held in a minor amount: 1250 means 12.50 at scale
    // 2 but 1250 at scale 0, as for VND and JPY. Symbols are not unique, since CNY and JPY share
    // one, so only the code identifies a currency.
    struct Row
    {
        const char *code;
        qint64 scale;
        const char *name;
        const char *symbol; // UTF-8
    } rows[] = {
        { "IDR", 2, "Indonesian rupiah", "Rp" },
        { "VND", 0, "Vietnamese \xc4\x91\xe1\xbb\x93ng", "\xe2\x82\xab" },
        { "CNY", 2, "Chinese yuan", "\xc2\xa5" },
        { "USD", 2, "US dollar", "$" },
        { "EUR", 2, "Euro", "\xe2\x82\xac" },
        { "SGD", 2, "Singapore dollar", "S$" },
        { "JPY", 0, "Japanese yen", "\xc2\xa5" },
        { "THB", 2, "Thai baht", "\xe0\xb8\xbf" },
        { "MYR", 2, "Malaysian ringgit", "RM" },
        { "PHP", 2, "Philippine peso", "\xe2\x82\xb1" },
        { "TWD", 2, "New Taiwan dollar", "NT$" },
        { "GBP", 2, "Pound sterling", "\xc2\xa3" },
        { "PLN", 2, "Polish zloty", "z\xc5\x82" },
        { "CZK", 2, "Czech koruna", "K\xc4\x8d" },
        { "HUF", 2, "Hungarian forint", "Ft" },
        { "MXN", 2, "Mexican peso", "MX$" },
        { "BRL", 2, "Brazilian real", "R$" },
        { "RUB", 2, "Russian ruble", "\xe2\x82\xbd" },
    };
    const QList<CurrencyInfo> &supported = CurrencyInfo::supported();
    // Stops before the loop if the sizes differ, because rows[i] would otherwise run out of
    // bounds.
    ASSERT_EQ(supported.size(), qsizetype(std::size(rows)));
    for (qsizetype i = 0; i < supported.size(); ++i) {
        const Row &row = rows[i];
        const CurrencyInfo expected{ row.code, row.scale, QString::fromUtf8(row.name),
                                     QString::fromUtf8(row.symbol) };
        EXPECT_EQ(supported[i], expected) << row.code;
        EXPECT_EQ(supported[i].id(), row.code);
        EXPECT_EQ(CurrencyInfo::forCode(row.code), expected);
    }
}

TEST(CurrencyInfoTest, UnknownCodesGetAStandInWithScaleTwo)
{
    // Codes are neither trimmed nor changed in case. "usd" therefore misses USD and gives code,
    // name and symbol all "usd" with scale 2.
    for (const char *code : { "XYZ", "usd", " USD", "" }) {
        const CurrencyInfo info = CurrencyInfo::forCode(code);
        EXPECT_EQ(info, (CurrencyInfo{ code, 2, code, code })) << code;
    }
}

TEST(CurrencyInfoTest, JsonUsesTheFourRequiredKeys)
{
    const CurrencyInfo vnd = CurrencyInfo::forCode("VND");
    const QByteArray json = Json::encode(vnd);
    EXPECT_EQ(json,
              "{\"code\":\"VND\",\"scale\":0,\"name\":\"Vietnamese \xc4\x91\xe1\xbb\x93ng\","
              "\"symbol\":\"\xe2\x82\xab\"}");
    EXPECT_EQ(Json::decode<CurrencyInfo>(json), vnd);
    // The symbol is missing although USD is a known code: decoding does not fill gaps from the
    // catalogue.
    EXPECT_THROW(Json::decode<CurrencyInfo>(R"({"code":"USD","scale":2,"name":"US dollar"})"),
                 Json::DecodeError);
    EXPECT_THROW(
        Json::decode<CurrencyInfo>(R"({"code":"USD","scale":null,"name":"x","symbol":"$"})"),
        Json::DecodeError);
}

} // namespace
