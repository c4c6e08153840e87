#include "MemberRights.h"

namespace MemberRights {

const QSet<QString> &knownPermissions()
{
    static const QSet<QString> words{
        QStringLiteral("viewCompany"),     QStringLiteral("exportData"),
        QStringLiteral("manageCompany"),   QStringLiteral("viewCapital"),
        QStringLiteral("postCapital"),     QStringLiteral("correctCapital"),
        QStringLiteral("exportCapital"),   QStringLiteral("viewDividends"),
        QStringLiteral("settleDividends"), QStringLiteral("postDividends"),
        QStringLiteral("correctDividends"), QStringLiteral("exportDividends"),
    };
    return words;
}

const QSet<QString> &knownActions()
{
    static const QSet<QString> words{
        QStringLiteral("view"),        QStringLiteral("income"),
        QStringLiteral("expense"),     QStringLiteral("transferOut"),
        QStringLiteral("transferIn"),  QStringLiteral("exchange"),
        QStringLiteral("refund"),      QStringLiteral("correct"),
        QStringLiteral("opening"),     QStringLiteral("distribution"),
        QStringLiteral("capitalContribution"),
    };
    return words;
}

bool canManage(const Member &member)
{
    if (!member.active)
        return false;
    if (member.permissions)
        return member.permissions->contains(QStringLiteral("manageCompany"));
    return member.role == QLatin1String("owner");
}

} // namespace MemberRights
