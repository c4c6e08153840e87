#pragma once

#include <QMap>
#include <QString>

// One ready-made category of the built-in catalog. A company category made from it records the
// preset's `id` as its `presetID`.
struct EnterpriseCategoryPreset
{
    QString id; // lower-case words joined by hyphens, unique in the catalog
    QString kind; // "expense" or "income"
    QString group; // one of EnterpriseCategoryCatalog::groups()
    QMap<QString, QString> names; // "zh-CN", "id-ID", "vi-VN" and "en-US"
    QString symbol; // icon symbol name; several presets share one

    // The name in the language of a locale, else the Chinese name, else the id.
    [[nodiscard]] QString name(const QString &locale) const;

    friend bool operator==(const EnterpriseCategoryPreset &, const EnterpriseCategoryPreset &)
        = default;
};
