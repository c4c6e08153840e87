/*
 * Narrows the candidates to one kind in order and builds the texts shown around them. The
 * constructor fills the list first and then looks for the selection in it, and the label methods
 * read only that result.
 */
#include "entry/EntryCategoryDirectory.h"

#include "foundation/L.h"
#include "language/AppLanguage.h"
#include "rules/CategoryDirectory.h"
#include "shared/EntryCopy.h"

#include <QLocale>

EntryCategoryDirectory::EntryCategoryDirectory(const QList<Category> &candidates,
                                               const QString &kind, const QString &selected)
    : categories(CategoryDirectory(candidates).ordered(kind, false))
{
    // Searches the filtered list, not the candidates, so an id of the other kind leaves selectedID
    // empty.
    for (const Category &category : categories) {
        if (category.id == selected)
            selectedID = selected;
    }
}

QMap<QString, QString> EntryCategoryDirectory::labels(const QString &locale) const
{
    // Category names are looked up by this language, while the fallback text takes the caller's
    // locale unchanged.
    const QString language = AppLanguage::locale(locale);
    QMap<QString, QString> out;
    for (const Category &category : categories)
        out.insert(category.id,
                   category.names.isEmpty() ? L{ locale }(QStringLiteral("uncategorized"))
                                            : category.name(language));
    return out;
}

QString EntryCategoryDirectory::heading(const QString &kind, qsizetype count, const QString &locale)
{
    const QString title = EntryCopy::text(kind == QLatin1String("income")
                                              ? QStringLiteral("companyIncomeDirectory")
                                              : QStringLiteral("companyExpenseDirectory"),
                                          locale);
    // QLocale also groups the digits: 1200 reads "1,200" in US English.
    return title + QStringLiteral(" \u00B7 ") + QLocale(locale).toString(qlonglong(count));
}

std::optional<QString>
EntryCategoryDirectory::selectionLabel(const std::optional<QString> &selectedName,
                                       const QString &locale) const
{
    const QString prefix
        = EntryCopy::text(QStringLiteral("selected"), locale) + QStringLiteral(" \u00B7 ");
    // A given name wins even when selectedID is set.
    if (selectedName)
        return prefix + *selectedName;
    if (!selectedID)
        return std::nullopt;
    return prefix + labels(locale).value(*selectedID);
}
