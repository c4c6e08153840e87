/*
 * Supplies the company permission words as one shared, read-only set, in which a word is found
 * only when its letter case matches too.
 */
#include "MemberRights.h"

namespace MemberRights {

const QSet<QString> &knownPermissions()
{
    // Built on the first call and kept from then on, so callers may hold the reference.
    static const QSet<QString> words{
        QStringLiteral("viewCompany"),      QStringLiteral("exportData"),
        QStringLiteral("manageCompany"),    QStringLiteral("viewCapital"),
        QStringLiteral("postCapital"),      QStringLiteral("correctCapital"),
        QStringLiteral("exportCapital"),    QStringLiteral("viewDividends"),
        QStringLiteral("settleDividends"),  QStringLiteral("postDividends"),
        QStringLiteral("correctDividends"), QStringLiteral("exportDividends"),
    };
    return words;
}

} // namespace MemberRights
