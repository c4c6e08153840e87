#pragma once

#include <QMap>
#include <QString>

// The name rule and name-map shape that every catalog record shares.
namespace CatalogNames {

inline const QString kChinese = QStringLiteral("zh-CN");
inline const QString kIndonesian = QStringLiteral("id-ID");
inline const QString kVietnamese = QStringLiteral("vi-VN");
inline const QString kEnglish = QStringLiteral("en-US");

// The map of the three given names under "zh-CN", "id-ID" and "vi-VN".
QMap<QString, QString> names(const char *zh, const char *id, const char *vi);

// The name under the interface locale that `locale` resolves to, else under "zh-CN", else
// `fallback`: catalog lookups never fail.
QString pick(const QMap<QString, QString> &names, const QString &locale, const QString &fallback);

} // namespace CatalogNames
