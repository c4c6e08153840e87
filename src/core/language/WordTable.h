#pragma once

#include <QHash>
#include <QString>

#include <initializer_list>
#include <optional>

// One text in the four interface languages, in the fixed column order of every word table.
struct LocalizedText
{
    const char *zh;
    const char *id;
    const char *vi;
    const char *en;

    // The column of a locale text, by its prefix: "id", then "vi", then "en", otherwise Chinese.
    [[nodiscard]] QString pick(const QString &locale) const;
};

// A built-in four-language word table: key to LocalizedText. Every page area's `...Copy`
// table is one of these; what a missing key yields is the owning table's own rule.
class WordTable
{
public:
    struct Row
    {
        const char *key;
        LocalizedText text;
    };

    WordTable(std::initializer_list<Row> rows);

    [[nodiscard]] std::optional<QString> find(const QString &key, const QString &locale) const;
    // The key itself when the table lacks it.
    [[nodiscard]] QString textOrKey(const QString &key, const QString &locale) const;
    [[nodiscard]] bool contains(const QString &key) const { return m_rows.contains(key); }
    [[nodiscard]] const QHash<QString, LocalizedText> &rows() const { return m_rows; }

private:
    QHash<QString, LocalizedText> m_rows;
};
