#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The names of a category while its form is open: every stored name, also those in languages
// the company no longer enables (they are kept and sent unchanged), and the content languages
// the form edits.
struct CategoryTranslationDraft
{
    QMap<QString, QString> names;
    // The company's content languages among the four, in the order zh-CN, en-US, id-ID, vi-VN;
    // never empty.
    QStringList enabledLocales;
    // The language of the main name field; one of enabledLocales.
    QString primaryLocale;

    // Codes outside the four interface locales (say "fr-FR" or "en-us") are dropped, so every
    // field the form shows is one it can store.
    [[nodiscard]] static CategoryTranslationDraft make(const QMap<QString, QString> &names,
                                                       const QStringList &enabledLocales,
                                                       const QString &appLocale);

    [[nodiscard]] QString name(const QString &locale) const { return names.value(locale); }
    // Stores the text as typed; a language the draft does not edit is left alone.
    void setName(const QString &locale, const QString &text);

    // The names to send: the edited languages trimmed and dropped when blank (ShownName), the
    // others as stored. May be empty.
    [[nodiscard]] QMap<QString, QString> serializedNames() const;

    friend bool operator==(const CategoryTranslationDraft &, const CategoryTranslationDraft &)
        = default;
};
