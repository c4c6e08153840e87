/*
 * Reads the store's current snapshot and works out which capital records are listed, how their
 * amounts and accounts read, how wide the table columns are, which figures the cards show and what
 * the member may do. A filter is built first and then drives both the list and the card figures,
 * so the two cover the same days. Nothing is kept between calls: rights and snapshot are read
 * afresh each time, and a missing snapshot or right gives an empty result, a dash or a refusal.
 */
#include "capital/CapitalContributionsData.h"

#include "books/CapitalSummary.h"
#include "capital/CapitalContributionAmount.h"
#include "capital/CapitalPersonRecords.h"
#include "model/LedgerDay.h"
#include "money/Money.h"
#include "period/LedgerClock.h"
#include "period/LedgerPeriod.h"
#include "shared/LedgerSignedAmount.h"
#include "store/LedgerStore.h"
#include "visibility/OverviewVisibleSnapshot.h"

#include <QSet>

#include <algorithm>

namespace CapitalContributions {

// Days are compared as text, so day ids must sort as strings in calendar order. A period still
// running ends at today, and a past one at its own last day.
QString cutoff(bool allDates, const LedgerPeriod &period, const QDateTime &now,
               const QTimeZone &zone)
{
    const QString today = LedgerDay::localGregorian(now, zone);
    if (allDates)
        return today;
    const QString last = period.dayID(period.end());
    return today < last ? today : last;
}

Filter filter(bool allDates, const LedgerPeriod &period, const QString &currency,
              const QString &participantID)
{
    Filter result;
    result.currency = currency;
    result.participantID = participantID;
    if (!allDates)
        result.fromDay = period.startID();
    // The clock is read when the filter is built, so a filter kept past midnight still ends on the
    // earlier day.
    result.cutoff = cutoff(allDates, period, LedgerClock::now(), LedgerClock::timeZone());
    return result;
}

QList<CapitalContribution> records(const LedgerStore &store, const Filter &filter)
{
    const auto &snapshot = store.snapshot();
    if (!store.canViewCapital() || !snapshot || !snapshot->capital)
        return {};
    QList<CapitalContribution> kept;
    for (const CapitalContribution &c : snapshot->capital->contributions) {
        if (!filter.currency.isEmpty() && c.currency != filter.currency)
            continue;
        // Both ends of the range are inclusive: a record dated on the cutoff or on the first day
        // is kept.
        if (c.date > filter.cutoff)
            continue;
        if (filter.fromDay && c.date < *filter.fromDay)
            continue;
        if (!filter.participantID.isEmpty() && c.participantID != filter.participantID)
            continue;
        kept.append(c);
    }
    // The filters go by the record's date but the order goes by when it was recorded, so a
    // backdated contribution entered just now comes first.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const CapitalContribution &a, const CapitalContribution &b) {
                         return a.createdAt > b.createdAt;
                     });
    return kept;
}

QString amountText(const CapitalContribution &contribution, const QString &locale)
{
    const std::optional<qint64> amount = CapitalContributionAmount::signedMinor(contribution);
    if (!amount)
        return QStringLiteral("—");
    // The leg is made just to reuse the common signed format, and its account is left blank.
    return ledgerSignedAmount(LedgerLeg{ QString(), contribution.currency, *amount }, locale);
}

// Zero is not negative, so it takes the income colour.
bool isNegative(const CapitalContribution &contribution)
{
    const std::optional<qint64> amount = CapitalContributionAmount::signedMinor(contribution);
    // A reversal whose sign cannot be turned is still money going out.
    return amount ? *amount < 0 : true;
}

double requiredAmountWidth(const QList<CapitalContribution> &records, const QString &locale,
                           double fontSize, const CapitalTableSizing::Measure &measure)
{
    const QStringList texts
        = CapitalPersonRecords::amountShapes(records, [&](const CapitalContribution &c) {
              return amountText(c, locale);
          }).texts;
    if (texts.isEmpty())
        return 150.0;
    const auto advance = [&](QChar digit) {
        return measure(QString(digit), fontSize, QFont::Medium);
    };
    double widest = 0;
    for (const QString &text : std::as_const(texts)) {
        // Both the text itself and its widened form are measured and the larger counts, so the
        // column also fits other amounts of that shape with wider digits.
        widest = std::max(
            { widest, measure(text, fontSize, QFont::Medium),
              measure(CapitalPersonRecords::widened(text, advance), fontSize, QFont::Medium) });
    }
    // A widest text of 120 needs 136 and is raised to 150; one of 140 gives 156.
    return std::max(widest + 16, 150.0);
}

std::optional<CapitalContributionColumns> columns(double requiredAmountWidth, double tableWidth,
                                                  bool accessibilitySize)
{
    // Date 90, three gaps of 16 and two text columns of at least 140 beside the amount.
    if (accessibilitySize || requiredAmountWidth + 418 > tableWidth)
        return std::nullopt;
    CapitalContributionColumns result;
    result.amount = std::max(requiredAmountWidth, 150.0);
    // With an amount width of at least 150, as requiredAmountWidth returns, the check above leaves
    // at least 280 here, so both text columns get their 140. A table 768 wide with amount 150
    // leaves 480: 216 for the person and 264 for the account. The columns and gaps together fill
    // the table exactly.
    const double rest = tableWidth - result.date - result.amount - 3 * result.spacing;
    result.person = std::max(rest * 0.45, 140.0);
    result.account = rest - result.person;
    return result;
}

// Without a participant the figures are the whole book's in this currency; with one they come from
// that participant's row. If there is no such row, both figures stay empty while historyMissing
// still reflects the summary.
CardFigures cardFigures(const CapitalState &book, const QString &currency, const Filter &filter)
{
    CardFigures figures;
    try {
        const CapitalSummary summary(book, currency, filter.fromDay, filter.cutoff);
        figures.historyMissing = !summary.historyKnown();
        if (filter.participantID.isEmpty()) {
            figures.main = summary.periodMinor();
            figures.recorded = summary.recordedMinor();
        } else {
            for (const CapitalParticipantSummary &row : summary.participants()) {
                if (row.participantID == filter.participantID) {
                    figures.main = row.periodMinor;
                    figures.recorded = row.recordedMinor;
                    break;
                }
            }
        }
    } catch (const std::exception &) {
        // A book or range the summary refuses shows no figures, never partial ones.
        figures = CardFigures{};
    }
    return figures;
}

// For a limited period the line is always shown. Over all dates it would merely repeat the main
// figure when the two agree, so 500 and 500 hide it, 500 and 700 show it, and so does a single
// known figure.
bool showsRecordedLine(const CardFigures &figures, bool allDates)
{
    if (!allDates)
        return true;
    if (!figures.main && !figures.recorded)
        return false;
    return !(figures.main && figures.recorded && *figures.main == *figures.recorded);
}

QString figureText(const std::optional<qint64> &amount, const QString &currency,
                   const QString &locale)
{
    return amount ? Money::format(*amount, currency, locale) : QStringLiteral("—");
}

QStringList accountNamesOf(const LedgerStore &store, const QList<CapitalContribution> &records)
{
    const QString none = QStringLiteral("—");
    // Every name starts as a dash and is replaced only once the booking, its account and the right
    // to view it are all found.
    QStringList names(records.size(), none);
    const auto &snapshot = store.snapshot();
    if (!snapshot)
        return names;
    // The first account of each id the member may view.
    QHash<QString, QString> viewable;
    for (const Account &account : snapshot->accounts) {
        if (!viewable.contains(account.id) && store.can(QStringLiteral("view"), account.id))
            viewable.insert(account.id, account.name);
    }
    // Records without a booking still take a slot, which keeps bookings, accounts and names
    // aligned by index.
    QList<QString> bookings;
    bookings.reserve(records.size());
    for (const CapitalContribution &c : records)
        bookings.append(c.transactionID.value_or(QString()));
    const QList<QString> accounts = overviewVisibleFirstAccounts(bookings, *snapshot);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!records[i].transactionID || accounts[i].isEmpty())
            continue;
        const auto account = viewable.constFind(accounts[i]);
        if (account != viewable.cend())
            names[i] = *account;
    }
    return names;
}

std::optional<CapitalContribution> find(const LedgerStore &store, const QString &id)
{
    const auto &snapshot = store.snapshot();
    if (!store.canViewCapital() || !snapshot || !snapshot->capital)
        return std::nullopt;
    for (const CapitalContribution &c : snapshot->capital->contributions) {
        if (c.id == id)
            return c;
    }
    return std::nullopt;
}

// This goes through the overview's visibility rule instead of searching the ledger directly, so no
// result can also mean that the booking is hidden from the member.
std::optional<LedgerTransaction> transaction(const LedgerStore &store,
                                             const CapitalContribution &contribution)
{
    const auto &snapshot = store.snapshot();
    if (!contribution.transactionID || !snapshot)
        return std::nullopt;
    return overviewVisibleTransaction(*contribution.transactionID, *snapshot);
}

bool mayCorrect(const LedgerStore &store, const std::optional<CapitalContribution> &contribution)
{
    if (!store.canCorrectCapital() || !contribution || contribution->reversalOf
        || contribution->reversedBy)
        return false;
    const std::optional<LedgerTransaction> booked = transaction(store, *contribution);
    // std::all_of is true for an empty range, so a booking without legs has to be refused here or
    // it would pass the rights check below.
    if (!booked || booked->legs.isEmpty())
        return false;
    static const QString actions[]
        = { QStringLiteral("view"), QStringLiteral("capitalContribution"),
            QStringLiteral("correct") };
    // Every leg's account needs all three rights: a booking with two legs takes six checks, and
    // one failure withholds the reversal.
    return std::all_of(booked->legs.begin(), booked->legs.end(), [&](const LedgerLeg &leg) {
        return std::all_of(std::begin(actions), std::end(actions),
                           [&](const QString &action) { return store.can(action, leg.accountID); });
    });
}

Viewer viewer(const LedgerStore &store)
{
    const auto &snapshot = store.snapshot();
    if (!snapshot)
        return {};
    return { snapshot->company.id, snapshot->currentMember.id };
}

// The rights are read again when the export finishes, so one withdrawn while it ran also drops the
// result.
bool exportStillApplies(const LedgerStore &store, const Viewer &started)
{
    return viewer(store) == started && store.canViewCapital() && store.canExportCapital();
}

} // namespace CapitalContributions
