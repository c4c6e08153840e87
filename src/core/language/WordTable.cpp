/*
 * Finds a key in a hash filled once from literal rows, then decodes the column chosen by the
 * locale from UTF-8 on each lookup.
 */
#include "language/WordTable.h"

QString LocalizedText::pick(const QString &locale) const
{
    const char *text = zh;
    // The prefix match is case-sensitive, so "EN-us" gets the Chinese text.
    if (locale.startsWith(QLatin1String("id")))
        text = id;
    else if (locale.startsWith(QLatin1String("vi")))
        text = vi;
    else if (locale.startsWith(QLatin1String("en")))
        text = en;
    return QString::fromUtf8(text);
}

WordTable::WordTable(std::initializer_list<Row> rows)
{
    m_rows.reserve(qsizetype(rows.size()));
    // insert() replaces, so the last of several rows with the same key wins.
    for (const Row &row : rows)
        m_rows.insert(QString::fromUtf8(row.key), row.text);
}

std::optional<QString> WordTable::find(const QString &key, const QString &locale) const
{
    const auto it = m_rows.constFind(key);
    if (it == m_rows.cend())
        return std::nullopt;
    return it->pick(locale);
}

QString WordTable::textOrKey(const QString &key, const QString &locale) const
{
    return find(key, locale).value_or(key);
}
