#pragma once

#include <QString>
#include <QStringList>

// The four interface languages and the rule that reduces any language identifier, or a list of
// them in order of preference, to one of them; Chinese is the fallback.
namespace AppLanguage {

inline const QString kChinese = QStringLiteral("zh-CN");
inline const QString kEnglish = QStringLiteral("en-US");
inline const QString kIndonesian = QStringLiteral("id-ID");
inline const QString kVietnamese = QStringLiteral("vi-VN");

// "zh-CN", "en-US", "id-ID", "vi-VN", in this order.
const QStringList &supportedLocales();

// The settings key under which the chosen interface locale is kept.
inline const QString preferenceKey = QStringLiteral("Vantor.interfaceLanguage");

// The first identifier, in list order, whose language part is zh, en, id or vi decides;
// script and region are ignored; nothing matching gives "zh-CN".
QString resolve(const QStringList &preferredLocalizations);
QString locale(const QString &identifier);

// resolve() of the languages the desktop prefers (QLocale::uiLanguages()).
QString runningLocale();

// The folder name of a language in the interface resources: "zh-Hans", "en", "id", "vi".
QString resourceCode(const QString &identifier);

} // namespace AppLanguage
