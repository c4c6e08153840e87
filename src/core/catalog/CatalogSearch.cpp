#include "catalog/CatalogSearch.h"

namespace CatalogSearch {

QString trimmedQuery(const QString &query)
{
    return query.trimmed();
}

QString fold(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            break;
        default:
            kept.append(c);
        }
    }
    QString folded = kept.toCaseFolded();
    // "đ" has no decomposition, yet Vietnamese typed without diacritics writes it as "d".
    folded.replace(QChar(0x0111), QLatin1Char('d'));
    return folded;
}

} // namespace CatalogSearch
