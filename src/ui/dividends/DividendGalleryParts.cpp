/*
 * Builds the one-account company that the gallery's capital and dividend screens start from, with
 * two members who hold the same rights.
 */
#include "dividends/DividendGalleryParts.h"

#include "gallery/GallerySamples.h"

namespace DividendGalleryParts {

LedgerSnapshot company(const QList<QString> &permissions, const QString &recordKind)
{
    Member m = GallerySample::dewi("owner");
    m.permissions = permissions;
    m.accountGrants = QList<AccountGrant>{
        { QStringLiteral("a1"), { QStringLiteral("view"), recordKind, QStringLiteral("correct") } },
    };
    // Copied after the permissions and grants are set, so the partner gets both; only id and name
    // differ.
    Member partner = m;
    partner.id = QStringLiteral("m2");
    partner.name = QStringLiteral("Nguyễn Văn An");
    LedgerSnapshot s = GallerySample::company("PT Sinar Laut", { m, partner });
    // The id must stay "a1", which the grant above names.
    s.accounts = { GallerySample::account("a1", "BCA Operasional", { "IDR", "USD" }, "operating") };
    return s;
}

} // namespace DividendGalleryParts
