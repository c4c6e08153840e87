/*
 * Supplies the wording for choosing an interface language. text() reads a table built on first
 * use, nativeName() depends on no interface locale, and languageName() takes two languages, the
 * one being named and the one to name it in, with its words coming from ShellCopy.
 */
#include "foundation/LanguageSelectionCopy.h"

#include "foundation/ShellCopy.h"
#include "language/AppLanguage.h"
#include "language/WordTable.h"

namespace LanguageSelectionCopy {

QString text(const QString &key, const QString &locale)
{
    // Each row lists Chinese, Indonesian, Vietnamese, English; the order has to hold, since the
    // columns carry no label.
    static const WordTable words{
        { "title", { "界面语言", "Bahasa antarmuka", "Ngôn ngữ giao diện", "Interface language" } },
        { "system", { "跟随系统", "Ikuti sistem", "Theo hệ thống", "Follow system" } },
        { "hint",
          { "仅更改此设备的界面语言，立即生效，不改动账户、类别和备注原文。",
            "Langsung mengubah bahasa antarmuka di perangkat ini saja. Nama akun, kategori, dan "
            "catatan asli tetap tersimpan.",
            "Áp dụng ngay cho giao diện trên thiết bị này. Giữ nguyên tên tài khoản, danh mục "
            "và ghi chú gốc.",
            "Applies immediately on this device. Original account names, categories and notes "
            "stay unchanged." } },
        { "systemHint",
          { "系统权限提示和部分系统窗口仍使用系统设置的语言。",
            "Izin dan beberapa jendela sistem tetap mengikuti bahasa sistem.",
            "Thông báo quyền và một số cửa sổ hệ thống vẫn dùng ngôn ngữ hệ thống.",
            "Permission prompts and some system windows use the system language." } },
    };
    return words.textOrKey(key, locale);
}

QString nativeName(const QString &localeOrLanguage)
{
    // The argument is turned into a locale before the comparisons; whatever matches none of the
    // three gets the Chinese name.
    const QString locale = AppLanguage::locale(localeOrLanguage);
    if (locale == AppLanguage::kEnglish)
        return QStringLiteral("English");
    if (locale == AppLanguage::kIndonesian)
        return QStringLiteral("Bahasa Indonesia");
    if (locale == AppLanguage::kVietnamese)
        return QString::fromUtf8("Tiếng Việt");
    return QString::fromUtf8("简体中文");
}

QString languageName(const QString &localeOrLanguage, const QString &locale)
{
    // The word tables' own column rule picks which language's name to look up.
    static const LocalizedText keys{ "languageZH", "languageID", "languageVI", "languageEN" };
    // The first argument picks the key, the second the wording: Vietnamese named for an English
    // interface looks up "languageVI" in English.
    return ShellCopy::text(keys.pick(localeOrLanguage), locale);
}

} // namespace LanguageSelectionCopy
