/*
 * Builds the colour palette by joining a table of ids and hex values with a table of translated
 * names, then answers lookups by colour id and by transaction kind. option() scans the list that
 * options() returns, and colorID() uses option() to check a stored preference before returning it.
 * The tables are function-local statics, so they are filled at first use and handed out by
 * reference afterwards.
 */
#include "model/TransactionColorOptions.h"

#include "language/AppLanguage.h"
#include "language/WordTable.h"

namespace {

// Colour names, keyed by colour id.
const WordTable &transactionColorCopy()
{
    // The words in each row run Chinese, Indonesian, Vietnamese, English. Each id listed in
    // options() needs a row here, since the code there dereferences the lookup result directly.
    static const WordTable table{
        { "red", { "红色", "Merah", "Đỏ", "Red" } },
        { "green", { "绿色", "Hijau", "Xanh lá", "Green" } },
        { "blue", { "蓝色", "Biru", "Xanh dương", "Blue" } },
        { "purple", { "紫色", "Ungu", "Tím", "Purple" } },
        { "orange", { "橙色", "Jingga", "Cam", "Orange" } },
        { "teal", { "青绿色", "Hijau kebiruan", "Xanh ngọc", "Teal" } },
        { "pink", { "玫红色", "Merah muda", "Hồng", "Pink" } },
        { "graphite", { "灰色", "Abu-abu", "Xám", "Gray" } },
    };
    return table;
}

} // namespace

QString TransactionColorOption::name(const QString &locale) const
{
    const auto resolved = names.constFind(AppLanguage::locale(locale));
    if (resolved != names.cend())
        return *resolved;
    return names.value(AppLanguage::kChinese, id);
}

namespace TransactionColorOptions {

const QList<TransactionColorOption> &options()
{
    // The lambda runs once, under the language's guarantee for initialising local statics, so
    // concurrent first callers wait for one finished list.
    static const QList<TransactionColorOption> palette = [] {
        struct Swatch
        {
            const char *id;
            const char *lightHex;
            const char *darkHex;
        };
        static constexpr Swatch swatches[] = {
            { "red", "B7473D", "FFAAA2" },    { "green", "267D48", "7ACA96" },
            { "blue", "185FCB", "82B1FF" },   { "purple", "7451A8", "C5A1F0" },
            { "orange", "A45A15", "F5B879" }, { "teal", "00796B", "6FD3C3" },
            { "pink", "AD3970", "F7A3CD" },   { "graphite", "5F6368", "B8BDC7" },
        };
        QList<TransactionColorOption> out;
        for (const Swatch &swatch : swatches) {
            TransactionColorOption option;
            option.id = QString::fromLatin1(swatch.id);
            for (const QString &locale : AppLanguage::supportedLocales())
                option.names.insert(locale, *transactionColorCopy().find(option.id, locale));
            option.lightHex = QString::fromLatin1(swatch.lightHex);
            option.darkHex = QString::fromLatin1(swatch.darkHex);
            out.append(option);
        }
        return out;
    }();
    return palette;
}

const QMap<QString, QString> &defaults()
{
    static const QMap<QString, QString> map{
        { QStringLiteral("expense"), QStringLiteral("red") },
        { QStringLiteral("income"), QStringLiteral("green") },
        { QStringLiteral("transfer"), QStringLiteral("blue") },
        { QStringLiteral("exchange"), QStringLiteral("purple") },
    };
    return map;
}

std::optional<TransactionColorOption> option(const QString &id)
{
    for (const TransactionColorOption &entry : options()) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}

QString colorID(const QString &kind, const std::optional<QMap<QString, QString>> &preferences)
{
    const auto fallback = defaults().constFind(kind);
    // Both calls to defaults() return the same static map, which is what makes the two iterators
    // comparable.
    if (fallback == defaults().cend())
        return QStringLiteral("graphite");
    if (preferences) {
        const auto chosen = preferences->constFind(kind);
        // With "expense" mapped to "teal" the result is "teal"; mapped to "Teal" or an unknown id,
        // option() finds nothing and the default "red" is returned.
        if (chosen != preferences->cend() && option(*chosen))
            return *chosen;
    }
    return *fallback;
}

} // namespace TransactionColorOptions
