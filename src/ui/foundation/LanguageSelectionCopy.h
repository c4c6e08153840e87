#pragma once

#include <QString>

// Words of the interface-language menu and list, and each language's own name.
namespace LanguageSelectionCopy {

// The key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

// The name of an interface language in that language, whatever the interface language.
QString nativeName(const QString &localeOrLanguage);

// The name of an interface language in the words of `locale`.
QString languageName(const QString &localeOrLanguage, const QString &locale);

} // namespace LanguageSelectionCopy
