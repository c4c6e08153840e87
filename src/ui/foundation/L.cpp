/*
 * Reads JSON string tables and resolves text keys against them. The call operator runs lookup()
 * over the shipped tables, which load() fills through readTable() on first use; lookup() takes its
 * tables as an argument, so other sets go through the same steps.
 */
#include "foundation/L.h"

#include "foundation/LedgerV3Copy.h"
#include "language/AppLanguage.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kChineseCode = QStringLiteral("zh-Hans");
const QString kUnknownLabel = QStringLiteral("unknownLabel");

std::optional<QHash<QString, QString>> readTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return std::nullopt;
    QHash<QString, QString> table;
    const QJsonObject object = document.object();
    // Values that are not strings are dropped, so such a key counts as missing and goes on to the
    // fallback.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString())
            table.insert(it.key(), it.value().toString());
    }
    return table;
}

} // namespace

const ResourceStringTables &ResourceStringTables::shipped()
{
    static const ResourceStringTables tables = load(QStringLiteral(":/strings"));
    return tables;
}

ResourceStringTables ResourceStringTables::load(const QString &folder)
{
    ResourceStringTables tables;
    for (const QString &code :
         { kChineseCode, QStringLiteral("en"), QStringLiteral("id"), QStringLiteral("vi") }) {
        if (auto table = readTable(folder + QLatin1Char('/') + code + QStringLiteral(".json")))
            tables.byCode.insert(code, std::move(*table));
    }
    return tables;
}

QString L::operator()(const QString &key) const
{
    return lookup(key, locale, ResourceStringTables::shipped());
}

QString L::lookup(const QString &key, const QString &locale, const ResourceStringTables &tables)
{
    static const QHash<QString, QString> noTable;
    const QString code = AppLanguage::resourceCode(locale);
    auto it = tables.byCode.constFind(code);
    // A language without a table borrows the Chinese one; if that is missing too, the empty
    // noTable gives the reference below something to bind to, and every key goes on to the
    // fallback.
    if (it == tables.byCode.cend())
        it = tables.byCode.constFind(kChineseCode);
    const QHash<QString, QString> &table = it == tables.byCode.cend() ? noTable : *it;

    // The key is its own default, so an absent entry and one that merely repeats its key both fail
    // the test below.
    const QString text = table.value(key, key);
    if (text != key)
        return text;
    // The fallback table is read directly, never through LedgerV3Copy::text, which hands
    // unknown keys back here.
    if (auto fallback = LedgerV3Copy::table().find(key, locale))
        return *fallback;
    // The literal serves when the chosen table has no "unknownLabel" entry.
    return table.value(kUnknownLabel, QStringLiteral("未命名项目"));
}
