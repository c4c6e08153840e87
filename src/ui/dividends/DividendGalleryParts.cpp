#include "dividends/DividendGalleryParts.h"

namespace DividendGalleryParts {

LedgerSnapshot company(const QList<QString> &permissions, const QString &recordKind)
{
    LedgerSnapshot s;
    s.company.id = QStringLiteral("c1");
    s.company.name = QStringLiteral("PT Sinar Laut");
    Member m;
    m.id = QStringLiteral("m1");
    m.userID = QStringLiteral("u1");
    m.name = QStringLiteral("Dewi Lestari");
    m.role = QStringLiteral("owner");
    m.active = true;
    m.permissions = permissions;
    m.accountGrants = QList<AccountGrant>{
        { QStringLiteral("a1"), { QStringLiteral("view"), recordKind, QStringLiteral("correct") } },
    };
    Member partner = m;
    partner.id = QStringLiteral("m2");
    partner.name = QStringLiteral("Nguyễn Văn An");
    s.currentMember = m;
    s.members = { m, partner };
    Account main;
    main.id = QStringLiteral("a1");
    main.name = QStringLiteral("BCA Operasional");
    main.currencies = { "IDR", "USD" };
    main.purpose = QStringLiteral("operating");
    s.accounts = { main };
    return s;
}

} // namespace DividendGalleryParts
