// Arbitrary text as a typed amount, in every supported currency and interface locale: parsing
// yields an amount within the documented range or throws MoneyError, never anything else; and
// what it yields reads back from the plain decimal text the client writes for it.
#include "money/CurrencyInfo.h"
#include "money/Money.h"

#include <QStringList>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    static const QStringList locales{ QStringLiteral("zh-CN"), QStringLiteral("id-ID"),
                                      QStringLiteral("vi-VN"), QStringLiteral("en-US") };
    const QList<CurrencyInfo> &currencies = CurrencyInfo::supported();
    const QString currency = currencies[data[0] % currencies.size()].code;
    const QString locale = locales[data[1] % locales.size()];
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    qint64 amount = 0;
    try {
        amount = Money::parse(text, currency, locale);
    } catch (const MoneyError &) {
        return 0;
    }
    if (amount > Money::maximumMinor || amount < -Money::maximumMinor)
        std::abort();
    try {
        if (Money::parse(Money::decimalString(amount, currency), currency, QStringLiteral("en-US"))
            != amount)
            std::abort();
    } catch (const MoneyError &) {
        std::abort(); // the client's own decimal text must read back
    }
    return 0;
}
