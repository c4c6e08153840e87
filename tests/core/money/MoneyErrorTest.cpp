/*
 * Checks the text and raw names that a MoneyError carries for its error cases. Each test walks a
 * table or list of cases, builds the error afresh and compares the result with literal text or
 * with another method of the same class. The tables share no state, so a new error case has to be
 * added to each of them by hand.
 */
#include "money/MoneyError.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using E = MoneyError::Case;

// Only the language part of the tag counts, in either letter case and with "-" or "_" after it, so
// "en_GB" and "ID" are recognised. It must match as a whole: "english" is not "en", and "in-ID" is
// not Indonesian. Whatever is not recognised, the empty tag included, gets the Chinese text.
TEST(MoneyErrorTest, MessagesFollowTheResolvedLocale)
{
    struct Case
    {
        E errorCase;
        const char *locale;
        const char *expected;
    } cases[] = {
        { E::invalidFormat, "zh-CN", "金额格式不正确，请按当前语言使用小数点和千位分隔符。" },
        { E::invalidFormat, "en-US",
          "Invalid amount format. Use the decimal and thousands separators for the current "
          "language." },
        { E::invalidFormat, "id-ID",
          "Format jumlah tidak valid. Gunakan pemisah sesuai bahasa saat ini." },
        { E::invalidFormat, "vi-VN",
          "Định dạng số tiền không hợp lệ. Dùng dấu phân cách theo ngôn ngữ hiện tại." },
        { E::excessPrecision, "en_GB",
          "The amount has more decimal places than this currency supports." },
        { E::excessPrecision, "zh-Hant-TW", "金额小数位超出该币种精度。" },
        { E::outOfRange, "ID", "Jumlah melebihi batas yang didukung." },
        { E::outOfRange, "vi", "Số tiền vượt quá giới hạn hỗ trợ." },
        { E::unsupportedCurrency, "EN", "This currency is not supported." },
        { E::unsupportedCurrency, "fr-FR", "暂不支持该币种。" },
        { E::unsupportedCurrency, "", "暂不支持该币种。" },
        { E::unsupportedCurrency, "in-ID", "暂不支持该币种。" },
        { E::outOfRange, "english", "金额超出支持范围。" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MoneyError(c.errorCase).friendlyMessage(c.locale), QString::fromUtf8(c.expected))
            << c.locale;
    }
}

TEST(MoneyErrorTest, DescriptionIsAlwaysChinese)
{
    for (E errorCase :
         { E::invalidFormat, E::excessPrecision, E::outOfRange, E::unsupportedCurrency }) {
        const MoneyError error(errorCase);
        EXPECT_EQ(QString::fromUtf8(error.what()), error.friendlyMessage("zh-CN"));
        // Read through the base class, as a handler for std::exception would, the text must stay
        // the same; this fails if what() no longer overrides the base method.
        const std::exception &asStd = error;
        EXPECT_STREQ(asStd.what(), error.what());
    }
}

TEST(MoneyErrorTest, RawValuesAreTheCaseNames)
{
    struct Case
    {
        E errorCase;
        const char *raw;
    } cases[] = {
        { E::invalidFormat, "invalidFormat" },
        { E::excessPrecision, "excessPrecision" },
        { E::outOfRange, "outOfRange" },
        { E::unsupportedCurrency, "unsupportedCurrency" },
    };
    QSet<MoneyError> seen;
    for (const Case &c : cases) {
        EXPECT_EQ(MoneyError(c.errorCase).rawValue(), c.raw);
        EXPECT_EQ(MoneyError::fromRawValue(c.raw), MoneyError(c.errorCase));
        seen.insert(MoneyError(c.errorCase));
        // The second insert of an equal value must add nothing, so the size of 4 below holds only
        // if equality and qHash agree.
        seen.insert(MoneyError(c.errorCase));
    }
    EXPECT_EQ(seen.size(), 4);
    for (const char *other : { "", "InvalidFormat", "invalidformat", " outOfRange", "other" })
        EXPECT_FALSE(MoneyError::fromRawValue(other)) << other;
}

} // namespace
