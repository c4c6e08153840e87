/*
 * Gives a money error its texts: a raw name, a message in a requested language, and the Chinese
 * text that what() returns. The raw names sit in one array in enum order, which ties the
 * conversions together. The case indexes the array to get its name, the name is the key into the
 * word table, and a search through the array leads back to the case.
 */
#include "money/MoneyError.h"

#include "language/AppLanguage.h"
#include "language/WordTable.h"

#include <QHashFunctions>

#include <array>

namespace {

// Must keep the order of MoneyError::Case, because the enum value is the index: outOfRange is 2
// and yields the third text. Each text is also a key in the word table below.
constexpr std::array kRawValues{ "invalidFormat", "excessPrecision", "outOfRange",
                                 "unsupportedCurrency" };

const char *rawName(MoneyError::Case errorCase)
{
    return kRawValues[std::size_t(errorCase)];
}

// Keyed by the raw value of each case.
const WordTable &moneyErrorCopy()
{
    static const WordTable table{
        { "invalidFormat",
          { "金额格式不正确，请按当前语言使用小数点和千位分隔符。",
            "Format jumlah tidak valid. Gunakan pemisah sesuai bahasa saat ini.",
            "Định dạng số tiền không hợp lệ. Dùng dấu phân cách theo ngôn ngữ hiện tại.",
            "Invalid amount format. Use the decimal and thousands separators for the current "
            "language." } },
        { "excessPrecision",
          { "金额小数位超出该币种精度。", "Jumlah desimal melebihi ketelitian mata uang.",
            "Số chữ số thập phân vượt quá độ chính xác của tiền tệ.",
            "The amount has more decimal places than this currency supports." } },
        { "outOfRange",
          { "金额超出支持范围。", "Jumlah melebihi batas yang didukung.",
            "Số tiền vượt quá giới hạn hỗ trợ.", "The amount exceeds the supported range." } },
        { "unsupportedCurrency",
          { "暂不支持该币种。", "Mata uang tidak didukung.", "Tiền tệ không được hỗ trợ.",
            "This currency is not supported." } },
    };
    return table;
}

} // namespace

QString MoneyError::rawValue() const
{
    return QString::fromLatin1(rawName(m_case));
}

std::optional<MoneyError> MoneyError::fromRawValue(const QString &rawValue)
{
    // The comparison is exact and case-sensitive, so "OutOfRange" or an empty text matches nothing
    // and gives nullopt. A match at index 3 becomes unsupportedCurrency.
    for (std::size_t i = 0; i < kRawValues.size(); ++i) {
        if (rawValue == QLatin1String(kRawValues[i]))
            return MoneyError(Case(i));
    }
    return std::nullopt;
}

QString MoneyError::friendlyMessage(const QString &locale) const
{
    // The resolved locale is one of the four, so the table's prefix rule picks the right column.
    return moneyErrorCopy().textOrKey(rawValue(), AppLanguage::locale(locale));
}

const char *MoneyError::what() const noexcept
{
    // The texts are string literals, so the pointers stay valid for the life of the process.
    static const std::array<const char *, kRawValues.size()> chinese = [] {
        std::array<const char *, kRawValues.size()> texts{};
        for (std::size_t i = 0; i < kRawValues.size(); ++i)
            texts[i] = moneyErrorCopy().rows().value(QString::fromLatin1(kRawValues[i])).zh;
        return texts;
    }();
    return chinese[std::size_t(m_case)];
}

size_t qHash(const MoneyError &error, size_t seed) noexcept
{
    // Hashes the one field that operator== compares, so equal errors get equal hashes for the same
    // seed.
    return qHash(int(error.errorCase()), seed);
}
