#include "capital/CapitalContributionRow.h"

#include "capital/CapitalContributionsData.h"
#include "capital/CapitalPersonRecords.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DividendsCopy.h"

#include <QHash>
#include <QSet>

namespace {

QStringList contributionMarks(const CapitalContribution &record, const QString &locale)
{
    QStringList marks;
    if (record.reversedBy)
        marks.append(DividendsCopy::text(QStringLiteral("reversed"), locale));
    if (record.reversalOf)
        marks.append(DividendsCopy::text(QStringLiteral("reversal"), locale));
    return marks;
}

QString dayAndAccountText(const QString &day, const QString &account)
{
    return day + QStringLiteral(" · ") + account;
}

} // namespace

CapitalContributionRow CapitalContributionRow::of(const LedgerStore &store,
                                                  const CapitalContribution &record,
                                                  const QString &locale)
{
    CapitalContributionRow row;
    row.id = record.id;
    row.day = LedgerDatePresentation::day(record.date, locale);
    row.participant = record.participantName;
    row.marks = contributionMarks(record, locale);
    row.account = CapitalContributions::accountName(store, record);
    row.amount = CapitalContributions::amountText(record, locale);
    row.negative = CapitalContributions::isNegative(record);
    row.reversal = record.reversalOf.has_value();
    return row;
}

QString CapitalContributionRow::symbol() const
{
    return reversal ? QStringLiteral("arrow.uturn.backward")
                    : QStringLiteral("tray.and.arrow.down");
}

QString CapitalContributionRow::amountKind() const
{
    return negative ? QStringLiteral("expense") : QStringLiteral("income");
}

QString CapitalContributionRow::dayAndAccount() const
{
    return dayAndAccountText(day, account);
}

QString CapitalContributionRow::accessibleText() const
{
    return participant + QStringLiteral(", ") + day + QStringLiteral(", ") + amount;
}

CapitalContributionStandIns
CapitalContributionStandIns::of(const LedgerStore &store, const QList<CapitalContribution> &records,
                                const QString &locale)
{
    CapitalContributionStandIns out;
    out.days = CapitalPersonRecords::dayStandIns(records, locale);
    const CapitalPersonRecords::AmountShapes shapes = CapitalPersonRecords::amountShapes(records);
    for (const CapitalContribution &record : shapes.records)
        out.amounts.append(CapitalContributions::amountText(record, locale));
    if (shapes.unsignable)
        out.amounts.append(QStringLiteral("—"));

    QHash<QString, QSet<int>> identities;
    for (const CapitalContribution &record : records) {
        const int marks = (record.reversedBy ? 1 : 0) | (record.reversalOf ? 2 : 0);
        QSet<int> &seen = identities[record.participantName];
        if (!seen.contains(marks)) {
            seen.insert(marks);
            out.identities.append({ record.participantName, contributionMarks(record, locale) });
        }
    }
    out.accounts = CapitalContributions::accountNames(store, records);
    return out;
}

QStringList CapitalContributionStandIns::daysAndAccounts() const
{
    QStringList lines;
    for (const QString &day : days) {
        for (const QString &account : accounts)
            lines.append(dayAndAccountText(day, account));
    }
    return lines;
}
