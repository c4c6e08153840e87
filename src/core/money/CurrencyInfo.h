#pragma once

#include "model/JsonField.h"

#include <QList>
#include <QString>

#include <tuple>

// One currency the ledger can book, with the number of decimal places of its minor unit.
struct CurrencyInfo
{
    QString code; // three upper-case letters
    qint64 scale = 2; // decimal places of the minor unit: 0 or 2
    QString name; // English name
    QString symbol;

    [[nodiscard]] const QString &id() const { return code; }

    // The 18 supported currencies in their fixed order; built once, safe to reach from any thread.
    [[nodiscard]] static const QList<CurrencyInfo> &supported();

    // The catalogue row of exactly this code (case-sensitive, untrimmed). Any other code gets a
    // stand-in with scale 2 whose name and symbol are the code itself, so display never fails.
    [[nodiscard]] static CurrencyInfo forCode(const QString &code);
    // Whether `code` is one of the supported currencies, exactly as written.
    [[nodiscard]] static bool isSupported(const QString &code);

    friend bool operator==(const CurrencyInfo &, const CurrencyInfo &) = default;
    static constexpr auto jsonFields()
    {
        return std::tuple{ Json::Field{ "code", &CurrencyInfo::code },
                           Json::Field{ "scale", &CurrencyInfo::scale },
                           Json::Field{ "name", &CurrencyInfo::name },
                           Json::Field{ "symbol", &CurrencyInfo::symbol } };
    }
};
