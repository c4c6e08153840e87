#pragma once

#include <QMap>
#include <QString>

// One icon a category may carry, named by its symbol.
struct EnterpriseCategoryIcon
{
    QString id; // the symbol name; unique in the icon list
    QString group; // one of the icon groups, all beginning with "icon-"
    QMap<QString, QString> names; // "zh-CN", "id-ID", "vi-VN" and "en-US"
    QString keywords; // search text: words and names joined by single spaces

    // The name in the language of a locale, else the Chinese name, else the id.
    [[nodiscard]] QString name(const QString &locale) const;

    friend bool operator==(const EnterpriseCategoryIcon &, const EnterpriseCategoryIcon &)
        = default;
};
