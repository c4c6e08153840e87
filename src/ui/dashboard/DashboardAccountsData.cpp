/*
 * Turns a ledger snapshot into dashboard data: a summary for each account the member may view,
 * with figures per currency, and the newest records of one currency within a period. Both
 * constructors do all the work at once, and the account loops check the "view" right before taking
 * anything from an account. The activity list takes its dates and candidate ids from figures
 * computed beforehand, so it covers the same period as they do.
 */
#include "dashboard/DashboardAccountsData.h"

#include <QHash>

#include <algorithm>

namespace {

std::optional<QString> dashboardOwnerName(const LedgerSnapshot &snapshot, const Account &account)
{
    const Member &viewer = snapshot.currentMember;
    // An inactive viewer gets no owner name, not even their own. An active viewer's own name needs
    // no company right, so that match is tested before the rights are.
    if (!account.ownerMemberID || !viewer.active)
        return std::nullopt;
    if (*account.ownerMemberID == viewer.id)
        return viewer.name;
    // Other members' names are company information: only for those who see or run the company.
    if (!viewer.canViewCompany() && !viewer.canManage())
        return std::nullopt;
    for (const Member &member : snapshot.members) {
        if (member.id == *account.ownerMemberID)
            return member.name;
    }
    return std::nullopt;
}

} // namespace

const DashboardAccountCurrency *DashboardAccountSummary::entry(const QString &currency) const
{
    for (const DashboardAccountCurrency &item : currencies) {
        if (item.currency == currency)
            return &item;
    }
    return nullptr;
}

DashboardAccountsData::DashboardAccountsData(const LedgerSnapshot &snapshot,
                                             const LedgerPeriod &period, const QDateTime &now)
{
    const QString view = QStringLiteral("view");
    for (const Account &account : snapshot.accounts) {
        if (!snapshot.currentMember.can(view, account.id))
            continue;
        QList<QString> codes = account.currencies;
        // std::unique drops only neighbouring duplicates, so the sort must come first: USD, IDR,
        // USD becomes IDR, USD, USD and then IDR, USD.
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        DashboardAccountSummary row{ account, dashboardOwnerName(snapshot, account), {} };
        for (const QString &code : codes) {
            row.currencies.append({ code,
                                    FinanceOverviewData(snapshot, period, account.id, code, now,
                                                        true, std::nullopt) });
        }
        rows.append(std::move(row));
    }
}

DashboardActivityData::DashboardActivityData(const LedgerSnapshot &snapshot,
                                             const FinanceOverviewData &data,
                                             const QString &currency, const QString &accountID,
                                             int limit)
{
    if (currency.isEmpty() || data.isFuturePeriod)
        return;
    QHash<QString, QSet<QString>> scope;
    const QString view = QStringLiteral("view");
    for (const Account &account : snapshot.accounts) {
        if (!accountID.isEmpty() && account.id != accountID)
            continue;
        // If two accounts share an id, the first viewable one decides which currencies are in
        // scope.
        if (scope.contains(account.id) || !snapshot.currentMember.can(view, account.id))
            continue;
        scope.insert(account.id,
                     QSet<QString>(account.currencies.cbegin(), account.currencies.cend()));
    }
    if (scope.isEmpty())
        return;

    // Keeps a leg only if its account is in scope and lists the currency. A transfer from a
    // viewable to a hidden account therefore keeps just the viewable side.
    const auto matchingLegs = [&](const LedgerTransaction &record) {
        QList<LedgerLeg> legs;
        for (const LedgerLeg &leg : record.legs) {
            if (leg.currency != currency)
                continue;
            const auto held = scope.constFind(leg.accountID);
            if (held != scope.cend() && held->contains(leg.currency))
                legs.append(leg);
        }
        return legs;
    };

    QList<const LedgerTransaction *> candidates;
    for (const LedgerTransaction &record : snapshot.transactions) {
        // Both ends of the range are inclusive.
        if (data.periodIDs.contains(record.id) && data.periodStart <= record.date
            && record.date <= data.cutoffDate)
            candidates.append(&record);
    }
    // The loop below relies on newest-first order twice: to fill `records` up to the limit and to
    // let the newer of two equal ids win.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const LedgerTransaction *a, const LedgerTransaction *b) {
                         if (a->date != b->date)
                             return a->date > b->date;
                         if (a->createdAt != b->createdAt)
                             return a->createdAt > b->createdAt;
                         return a->id > b->id;
                     });
    const qsizetype kept = std::max(limit, 0);
    for (const LedgerTransaction *record : candidates) {
        QList<LedgerLeg> legs = matchingLegs(*record);
        // Tested before the id is claimed, so a newer record without a matching leg does not shut
        // out an older one under the same id.
        if (legs.isEmpty())
            continue;
        // A second record under one id would be counted twice: the newer one stands.
        if (recordIDs.contains(record->id))
            continue;
        recordIDs.insert(record->id);
        // The limit cuts only the list, not the ids: with a limit of 5 and 8 matching records,
        // `records` holds 5 and `recordIDs` holds 8.
        if (records.size() < kept) {
            LedgerTransaction copy = *record;
            copy.legs = std::move(legs);
            records.append(std::move(copy));
        }
    }
}
