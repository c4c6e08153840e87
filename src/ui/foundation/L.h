#pragma once

#include <QHash>
#include <QString>

// The interface's string tables, one per resource language code ("zh-Hans", "en", "id",
// "vi"), each mapping a text key to the text of that language. The shipped tables are the
// JSON files under resources/strings/; a language without a file has no table.
struct ResourceStringTables
{
    QHash<QString, QHash<QString, QString>> byCode;

    // The shipped tables, read once on first use and kept for the life of the process.
    static const ResourceStringTables &shipped();
    // Tables read from "<folder>/<code>.json" for the four codes; a missing or unreadable file
    // leaves its code without a table.
    static ResourceStringTables load(const QString &folder);
};

// The general text lookup: a text key in the interface locale. The resource table of the
// locale's language wins (an entry equal to its key counts as missing); then the built-in
// fallback table; then the placeholder of "unknownLabel". It never shows a raw key.
struct L
{
    QString locale;

    [[nodiscard]] QString operator()(const QString &key) const;

    // The same chain over given tables; what tests and the gallery use to try other tables.
    [[nodiscard]] static QString lookup(const QString &key, const QString &locale,
                                        const ResourceStringTables &tables);
};
