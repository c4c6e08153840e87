/*
 * Turns capital records into the texts that a list row draws, and separately into a small set of
 * shared texts from which row sizes can be measured. The shapes are built first, for the whole
 * list; a row is then made from one record, its index and those shapes. The row takes participant,
 * marks and account from the shapes but formats its own day and amount, because the shapes keep
 * just a representative text for those two. Records and shapes must therefore belong to the same
 * list in the same order.
 */
#include "capital/CapitalContributionRow.h"

#include "capital/CapitalContributionsData.h"
#include "capital/CapitalPersonRecords.h"
#include "period/LedgerDatePresentation.h"
#include "shared/DividendsCopy.h"

#include <QHash>

namespace {

// Both marks can apply to one record, in which case "reversed" comes first. A record with neither
// gives an empty list.
QStringList contributionMarks(const CapitalContribution &record, const QString &locale)
{
    QStringList marks;
    if (record.reversedBy)
        marks.append(DividendsCopy::text(QStringLiteral("reversed"), locale));
    if (record.reversalOf)
        marks.append(DividendsCopy::text(QStringLiteral("reversal"), locale));
    return marks;
}

// Shared by the drawn row and the measured line, so that both join the two parts in the same way.
QString dayAndAccountText(const QString &day, const QString &account)
{
    return day + QStringLiteral(" · ") + account;
}

} // namespace

CapitalContributionRow CapitalContributionRow::of(const CapitalContribution &record,
                                                  const CapitalContributionShapes &shapes,
                                                  int index, const QString &locale)
{
    // The vector's at() throws for an index past the end, but an index from a differently ordered
    // list would go unnoticed and pair the record with someone else's name and account.
    const CapitalContributionShapes::Row &shape = shapes.rows.at(size_t(index));
    const CapitalContributionShapes::Identity &identity = shapes.identities.at(shape.identity);
    CapitalContributionRow row;
    row.id = record.id;
    row.day = LedgerDatePresentation::day(record.date, locale);
    row.participant = identity.participant;
    row.marks = identity.marks;
    row.account = shapes.accounts.at(shape.account);
    row.amount = CapitalContributions::amountText(record, locale);
    row.negative = CapitalContributions::isNegative(record);
    row.reversal = record.reversalOf.has_value();
    return row;
}

// The symbol follows whether the record is a reversal, while the colour follows the sign of the
// amount, so the two are decided independently.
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

CapitalContributionShapes CapitalContributionShapes::of(const LedgerStore &store,
                                                        const QList<CapitalContribution> &records,
                                                        const QString &locale)
{
    CapitalContributionShapes out;
    CapitalPersonRecords::Shapes days = CapitalPersonRecords::dayShapes(records, locale);
    CapitalPersonRecords::Shapes amounts
        = CapitalPersonRecords::amountShapes(records, [&](const CapitalContribution &record) {
              return CapitalContributions::amountText(record, locale);
          });
    // Just the texts are moved out; the per-record indexes in `of` stay behind and are read in the
    // loop below.
    out.days = std::move(days.texts);
    out.amounts = std::move(amounts.texts);
    const QStringList booked = CapitalContributions::accountNamesOf(store, records);

    // Each map goes from a distinct value to its position in the matching output list. A new value
    // takes the list's size as its index before it is appended, so records of Ana, Ben and Ana
    // with equal kinds get identities 0, 1 and 0.
    QHash<std::pair<QString, int>, int> identities;
    QHash<QString, int> accounts;
    QHash<std::pair<int, int>, int> lines;
    out.rows.reserve(size_t(records.size()));
    for (qsizetype i = 0; i < records.size(); ++i) {
        const CapitalContribution &record = records[i];
        Row row;
        // The kind is part of the key because one participant can have records with different
        // marks. The marks are worked out from the first record of each key and reused for the
        // rest.
        const std::pair<QString, int> identity(record.participantName,
                                               CapitalPersonRecords::kindOf(record));
        auto foundIdentity = identities.constFind(identity);
        if (foundIdentity == identities.cend()) {
            foundIdentity = identities.insert(identity, int(out.identities.size()));
            out.identities.append({ record.participantName, contributionMarks(record, locale) });
        }
        row.identity = *foundIdentity;
        const QString &account = booked[i];
        auto foundAccount = accounts.constFind(account);
        if (foundAccount == accounts.cend()) {
            foundAccount = accounts.insert(account, int(out.accounts.size()));
            out.accounts.append(account);
        }
        row.account = *foundAccount;
        row.day = days.of[size_t(i)];
        row.amount = amounts.of[size_t(i)];
        // Lines are distinct by day shape and account, not by actual day: two records with day
        // shape 0 and account 1 share one line even when their dates differ.
        const std::pair<int, int> line(row.day, row.account);
        auto foundLine = lines.constFind(line);
        if (foundLine == lines.cend()) {
            foundLine = lines.insert(line, int(out.lines.size()));
            out.lines.append(line);
        }
        row.line = *foundLine;
        out.rows.push_back(row);
    }
    return out;
}

// The day part is the representative of its shape, so this text is for measuring; the line to draw
// comes from the row's dayAndAccount().
QString CapitalContributionShapes::lineText(int line) const
{
    const std::pair<int, int> &parts = lines.at(line);
    return dayAndAccountText(days.at(parts.first), accounts.at(parts.second));
}
