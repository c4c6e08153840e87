#include "gallery/GallerySamples.h"

#include "catalog/EnterpriseCategoryCatalog.h"

namespace GallerySample {

LedgerSnapshot company(const QString &name, const QList<Member> &members)
{
    LedgerSnapshot snapshot;
    snapshot.company.id = QStringLiteral("c1");
    snapshot.company.name = name;
    snapshot.members = members;
    snapshot.currentMember = members.first();
    return snapshot;
}

Member member(const QString &id, const QString &userID, const QString &name, const QString &role)
{
    return Member{ .id = id, .userID = userID, .name = name, .role = role, .active = true };
}

Member dewi(const QString &role)
{
    return member(QStringLiteral("m1"), QStringLiteral("u1"), QStringLiteral("Dewi Lestari"), role);
}

Member person(const QString &id, const QString &name, const QString &role,
              const QString &mailDomain, const QString &locale)
{
    Member m = member(id, QStringLiteral("user-") + id, name, role);
    m.email = id + QLatin1Char('@') + mailDomain;
    m.locale = locale;
    return m;
}

Account account(const QString &id, const QString &name, const QList<QString> &currencies,
                const std::optional<QString> &purpose)
{
    return Account{ .id = id, .name = name, .currencies = currencies, .purpose = purpose };
}

LedgerTransaction record(const QString &id, const QString &kind, const QString &date,
                         const QString &memberID, const QList<LedgerLeg> &legs)
{
    return LedgerTransaction{ .id = id,
                              .kind = kind,
                              .date = date,
                              .createdAt = date + QStringLiteral("T09:00:00Z"),
                              .memberID = memberID,
                              .legs = legs };
}

DividendMovement movement(const QString &id, const QString &kind, const QString &participantID,
                          const QString &currency, qint64 amountMinor, const QString &date,
                          const QString &createdAt)
{
    return DividendMovement{ .id = id,
                             .kind = kind,
                             .participantID = participantID,
                             .currency = currency,
                             .amountMinor = amountMinor,
                             .date = date,
                             .createdAt = createdAt };
}

QList<Category> catalogCategories(const QStringList &presetIDs)
{
    QList<Category> categories;
    for (const EnterpriseCategoryPreset &preset : EnterpriseCategoryCatalog::presets()) {
        if (!presetIDs.contains(preset.id))
            continue;
        Category category;
        category.id = QStringLiteral("cat-") + preset.id;
        category.kind = preset.kind;
        category.names = preset.names;
        category.symbol = preset.symbol;
        category.sortOrder = categories.size();
        category.presetID = preset.id;
        categories.append(category);
    }
    return categories;
}

void addRecordedBalances(LedgerSnapshot &snapshot)
{
    for (const LedgerTransaction &t : snapshot.transactions) {
        for (const LedgerLeg &leg : t.legs) {
            for (Account &account : snapshot.accounts) {
                if (account.id == leg.accountID)
                    account.balances[leg.currency] += leg.amountMinor;
            }
        }
    }
}

} // namespace GallerySample
