/*
 * Holds the currency catalogue and answers lookups by scanning it from the front and comparing
 * codes exactly. Both lookups read the list that supported() builds on its first call. forCode()
 * gives a usable row for any input, while isSupported() tells whether the code is really in the
 * catalogue, so a caller that must reject unknown codes needs the latter.
 */
#include "money/CurrencyInfo.h"

#include <algorithm>

const QList<CurrencyInfo> &CurrencyInfo::supported()
{
    // Each row follows the member order of the struct: code, scale, name, symbol. The scale
    // decides how minor units are read: 12345 is 123.45 in USD but 12345 in JPY. Symbols are not
    // unique, as CNY and JPY share one, so a symbol cannot identify a row.
    static const QList<CurrencyInfo> catalogue{
        { QStringLiteral("IDR"), 2, QStringLiteral("Indonesian rupiah"), QStringLiteral("Rp") },
        { QStringLiteral("VND"), 0, QString::fromUtf8("Vietnamese \u0111\u1ed3ng"),
          QString::fromUtf8("\u20ab") },
        { QStringLiteral("CNY"), 2, QStringLiteral("Chinese yuan"), QString::fromUtf8("\u00a5") },
        { QStringLiteral("USD"), 2, QStringLiteral("US dollar"), QStringLiteral("$") },
        { QStringLiteral("EUR"), 2, QStringLiteral("Euro"), QString::fromUtf8("\u20ac") },
        { QStringLiteral("SGD"), 2, QStringLiteral("Singapore dollar"), QStringLiteral("S$") },
        { QStringLiteral("JPY"), 0, QStringLiteral("Japanese yen"), QString::fromUtf8("\u00a5") },
        { QStringLiteral("THB"), 2, QStringLiteral("Thai baht"), QString::fromUtf8("\u0e3f") },
        { QStringLiteral("MYR"), 2, QStringLiteral("Malaysian ringgit"), QStringLiteral("RM") },
        { QStringLiteral("PHP"), 2, QStringLiteral("Philippine peso"),
          QString::fromUtf8("\u20b1") },
        { QStringLiteral("TWD"), 2, QStringLiteral("New Taiwan dollar"), QStringLiteral("NT$") },
        { QStringLiteral("GBP"), 2, QStringLiteral("Pound sterling"), QString::fromUtf8("\u00a3") },
        { QStringLiteral("PLN"), 2, QStringLiteral("Polish zloty"), QString::fromUtf8("z\u0142") },
        { QStringLiteral("CZK"), 2, QStringLiteral("Czech koruna"), QString::fromUtf8("K\u010d") },
        { QStringLiteral("HUF"), 2, QStringLiteral("Hungarian forint"), QStringLiteral("Ft") },
        { QStringLiteral("MXN"), 2, QStringLiteral("Mexican peso"), QStringLiteral("MX$") },
        { QStringLiteral("BRL"), 2, QStringLiteral("Brazilian real"), QStringLiteral("R$") },
        { QStringLiteral("RUB"), 2, QStringLiteral("Russian ruble"), QString::fromUtf8("\u20bd") },
    };
    return catalogue;
}

CurrencyInfo CurrencyInfo::forCode(const QString &code)
{
    for (const CurrencyInfo &info : supported()) {
        if (info.code == code)
            return info;
    }
    return CurrencyInfo{ code, 2, code, code };
}

bool CurrencyInfo::isSupported(const QString &code)
{
    // forCode() cannot answer this, as its result for an unknown code looks like a normal row.
    const QList<CurrencyInfo> &all = supported();
    return std::any_of(all.cbegin(), all.cend(),
                       [&](const CurrencyInfo &info) { return info.code == code; });
}
