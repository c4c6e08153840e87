/*
 * Works out what the dividends page shows without touching a widget: which batches and movements
 * fall into the chosen scope, what a currency adds up to, and which banner, buttons, menu items
 * and table layout apply. The scope becomes a pair of days, which filter the movements and feed
 * the scoped summary, while a second summary runs through today. The summaries then turn into
 * optional amounts and at last into text. A summary that cannot be computed travels along this
 * path as an empty optional and ends as a dash. The filtered lists hold pointers into the book
 * passed in, so that book must outlive them unchanged.
 */
#include "dividends/DividendsPageData.h"

#include "books/DividendSummary.h"
#include "dividends/DividendBookIndex.h"
#include "money/Money.h"
#include "rules/FinancialFeaturePolicy.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"

#include <algorithm>

namespace {

const QString kDash = QStringLiteral("\u2014");

// Scans the entries one by one and returns a pointer into the summary, valid only while that
// summary lives. Null stands both for a missing summary and for a participant without an entry, so
// callers need a single test.
const DividendParticipantSummary *entryOf(const DividendSummary *summary, const QString &id)
{
    if (!summary)
        return nullptr;
    for (const DividendParticipantSummary &entry : summary->participants) {
        if (entry.participantID == id)
            return &entry;
    }
    return nullptr;
}

} // namespace

namespace DividendsPage {

DividendScopeRange range(DividendTimeScope scope, const LedgerPeriod &period, const QDateTime &now)
{
    auto [from, through] = DividendTimeScopes::bounds(scope, period, now);
    return { std::move(from), std::move(through) };
}

QList<const DividendBatch *> batchesInScope(const DividendState &book, DividendTimeScope scope,
                                            const LedgerPeriod &period)
{
    // The start ID is cut as text: 2024-03-01 gives the month key 2024-03 and the year prefix
    // 2024-. The hyphen belongs to the prefix so that the year must end there.
    const QString start = period.startID();
    const QString month = start.left(7);
    const QString yearPrefix = start.left(4) + u'-';
    QList<const DividendBatch *> kept;
    for (const DividendBatch &batch : book.batches) {
        // A month has to match the batch's period text exactly, a year only its beginning, so
        // 2024-11 is kept for 2024 but not for 2024-03. All time accepts a batch without reading
        // its period.
        const bool inScope = scope == DividendTimeScope::all
            || (scope == DividendTimeScope::month && batch.period == month)
            || (scope == DividendTimeScope::year && batch.period.startsWith(yearPrefix));
        if (inScope)
            kept.append(&batch);
    }
    // Periods are compared as text, which agrees with calendar order as long as months are padded:
    // 2024-11 sorts ahead of 2024-09. The recording time decides only between equal periods.
    std::stable_sort(kept.begin(), kept.end(), [](const DividendBatch *a, const DividendBatch *b) {
        if (a->period != b->period)
            return a->period > b->period;
        return a->createdAt > b->createdAt;
    });
    return kept;
}

QList<const DividendMovement *> movementsInScope(const DividendState &book,
                                                 const DividendScopeRange &range)
{
    QList<const DividendMovement *> kept;
    for (const DividendMovement &movement : book.movements) {
        // Days are compared as text, year first. With a range of 2024-03-01 to 2024-03-31 a
        // movement of 2024-04-01 is dropped here and one of 2024-02-29 by the next test; without a
        // first day that next test is skipped.
        if (movement.date > range.throughDay)
            continue;
        if (range.fromDay && movement.date < *range.fromDay)
            continue;
        kept.append(&movement);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const DividendMovement *a, const DividendMovement *b) {
                         if (a->date != b->date)
                             return a->date > b->date;
                         return a->createdAt > b->createdAt;
                     });
    return kept;
}

std::optional<DividendSummary> summary(const DividendState &book, const QString &currency,
                                       const std::optional<QString> &fromDay,
                                       const std::optional<QString> &throughDay)
{
    try {
        return DividendSummary(book, currency, fromDay, throughDay);
    } catch (const std::exception &) {
        // A range that starts after it ends, an unknown currency or a book that does not replay:
        // the figures show a dash.
        return std::nullopt;
    }
}

CurrencySummaries currencySummaries(const DividendState &book, const QString &currency,
                                    const DividendScopeRange &range, const QString &today)
{
    // The second summary ignores the scope and runs from the beginning through today, so choosing
    // a past month changes what was paid but not what is payable now.
    return { summary(book, currency, range.fromDay, range.throughDay),
             summary(book, currency, std::nullopt, today) };
}

CurrencySummaries currencySummaries(const DividendBookIndex &index, const QString &currency,
                                    const DividendScopeRange &range, const QString &today)
{
    // Without a book the pair stays empty, and every figure taken from it becomes a dash.
    const DividendState *book = index.book();
    if (!book)
        return {};
    // Fetched once and held by both summaries below, which differ only in their days.
    const std::shared_ptr<const DividendBook::Records> records = index.records(currency);
    // Hides the free function of the same name inside this body, so both calls below use the
    // shared records and not the currency code.
    const auto summary
        = [&](const std::optional<QString> &fromDay,
              const std::optional<QString> &throughDay) -> std::optional<DividendSummary> {
        try {
            return DividendSummary(*book, records, fromDay, throughDay);
        } catch (const std::exception &) {
            return std::nullopt; // as above: the figures show a dash
        }
    };
    return { summary(range.fromDay, range.throughDay), summary(std::nullopt, today) };
}

CurrencyFigures currencyFigures(const CurrencySummaries &summaries)
{
    CurrencyFigures figures;
    // Each summary fills its own figures, so when the scoped one is missing the payable and the
    // advance can still be shown, and the other way round.
    if (summaries.scoped)
        figures.netPaid = summaries.scoped->netPaidMinor;
    if (summaries.current) {
        figures.unpaid = summaries.current->unpaidMinor;
        figures.advance = summaries.current->advanceMinor;
    }
    return figures;
}

CurrencyFigures currencyFigures(const DividendState &book, const QString &currency,
                                const DividendScopeRange &range, const QString &today)
{
    return currencyFigures(currencySummaries(book, currency, range, today));
}

QString figureText(const std::optional<qint64> &amount, const QString &currency,
                   const QString &locale)
{
    // Zero is an amount and is formatted as one; only an empty optional gives the dash.
    return amount ? Money::format(*amount, currency, locale) : kDash;
}

Banner banner(bool dividendsEnabled, bool historyMode, bool embedded)
{
    // Disabled dividends take precedence over history mode. A page embedded in history mode draws
    // neither banner, whether dividends are on or off; standalone in history mode it draws the
    // disabled banner when they are off and the history banner when they are on.
    if (!dividendsEnabled)
        return historyMode && embedded ? Banner::none : Banner::disabled;
    return historyMode && !embedded ? Banner::history : Banner::none;
}

bool showsCreation(const LedgerSnapshot *snapshot, bool historyMode)
{
    // The null test has to come before the policy check, which dereferences the snapshot.
    if (historyMode || !snapshot || !FinancialFeaturePolicy::dividendsEnabled(*snapshot))
        return false;
    const Member &member = snapshot->currentMember;
    return member.canSettleDividends() || member.canPostDividends();
}

bool creationEnabled(const LedgerSnapshot *snapshot, bool busy)
{
    if (busy || !snapshot || !snapshot->currentMember.canViewDividends() || !snapshot->dividends)
        return false;
    const auto &participants = snapshot->dividends->participants;
    // On an empty list any_of is false, so a book without participants disables the button just as
    // one with only archived participants does.
    const bool active = std::any_of(participants.cbegin(), participants.cend(),
                                    [](const DividendParticipant &p) { return !p.archived; });
    return active && !DividendDisplay::currencies(*snapshot).isEmpty();
}

DividendActionRoute creationRoute(const LedgerSnapshot &snapshot, const QString &currency)
{
    DividendActionRoute route;
    // The right to settle wins when the member may do both. The right to post is not tested here:
    // showsCreation hides the button from a member who has neither.
    route.action = snapshot.currentMember.canSettleDividends() ? QStringLiteral("allocate")
                                                               : QStringLiteral("advance");
    route.currency = currency;
    return route;
}

MenuItems menuItems(const LedgerSnapshot *snapshot)
{
    if (!snapshot || !snapshot->currentMember.canViewDividends())
        return {};
    // The values follow the field order of MenuItems. All are plain booleans, so a swapped pair
    // would compile and offer the wrong item.
    return { true, snapshot->currentMember.canManage(),
             snapshot->currentMember.canExportDividends() };
}

QString startCurrency(const std::optional<QString> &initialCurrency,
                      const QList<QString> &currencies)
{
    return initialCurrency && currencies.contains(*initialCurrency) ? *initialCurrency : QString();
}

std::optional<DividendPersonRoute> startPerson(const std::optional<QString> &initialParticipantID,
                                               const QString &currency,
                                               const QList<QString> &currencies,
                                               const DividendBookIndex &index)
{
    if (!initialParticipantID || !index.participant(*initialParticipantID))
        return std::nullopt;
    // Takes the preselected currency, else the first one listed, else none. With EUR and USD
    // listed and nothing preselected, the person opens in EUR.
    const QString chosen = !currency.isEmpty() ? currency
        : currencies.isEmpty()                 ? QString()
                                               : currencies.first();
    return DividendPersonRoute{ *initialParticipantID, chosen };
}

} // namespace DividendsPage

namespace DividendPeople {

Figures figures(const QString &participantID, const DividendSummary *current,
                const DividendSummary *period, const QString &currency, const QString &locale)
{
    const DividendParticipantSummary *now = entryOf(current, participantID);
    const DividendParticipantSummary *scoped = entryOf(period, participantID);
    // The field comes in as a pointer to member, so the rule for a missing entry is written once
    // for all three figures.
    const auto text
        = [&](const DividendParticipantSummary *entry, qint64 DividendParticipantSummary::*field) {
              return entry ? Money::format(entry->*field, currency, locale) : kDash;
          };
    // Paid comes from the scope's entry, the other two from today's; the order is that of the
    // fields in Figures.
    return { text(scoped, &DividendParticipantSummary::netPaidMinor),
             text(now, &DividendParticipantSummary::unpaidMinor),
             text(now, &DividendParticipantSummary::advanceMinor) };
}

QList<QString> columnValues(const DividendSummary *current, const DividendSummary *period,
                            const QString &currency, const QString &locale)
{
    // One flat list is enough because the three amount columns share a single width, measured over
    // all these texts and the headings. A missing summary adds nothing.
    QList<QString> values;
    if (current) {
        for (const DividendParticipantSummary &entry : current->participants) {
            values.append(Money::format(entry.unpaidMinor, currency, locale));
            values.append(Money::format(entry.advanceMinor, currency, locale));
        }
    }
    if (period) {
        for (const DividendParticipantSummary &entry : period->participants)
            values.append(Money::format(entry.netPaidMinor, currency, locale));
    }
    return values;
}

QList<QString> headings(const QString &locale)
{
    // Same order as the fields of Figures, so headings and amounts line up.
    return { DividendsCopy::text(QStringLiteral("paid"), locale),
             DividendsCopy::text(QStringLiteral("outstanding"), locale),
             DividendsCopy::text(QStringLiteral("unapplied"), locale) };
}

double valueWidth(const DividendSummary *current, const DividendSummary *period,
                  const QString &currency, const QString &locale, double fontSize,
                  const CapitalTableSizing::Measure &measure)
{
    return CapitalTableSizing::valueWidth(columnValues(current, period, currency, locale),
                                          headings(locale), fontSize, measure);
}

bool showsTable(double valueWidth, double reportWidth, bool accessibilitySize)
{
    // With amount columns of 90 the table needs 270 + 214 = 484: a report 484 wide gets the table,
    // one of 483 the cards. Accessibility text sizes get the cards at any width.
    return !accessibilitySize && 3 * valueWidth + 140 + 10 + 64 <= reportWidth;
}

QList<QString> badges(const DividendParticipant &participant, const LedgerSnapshot *snapshot,
                      const QString &locale)
{
    QList<QString> marks;
    // The member ID is optional and tested before it is read; a participant linked to no member
    // never gets this mark.
    if (snapshot && participant.memberID && *participant.memberID == snapshot->currentMember.id)
        marks.append(DividendsCopy::text(QStringLiteral("me"), locale));
    if (participant.archived)
        marks.append(DividendsCopy::text(QStringLiteral("archived"), locale));
    return marks;
}

} // namespace DividendPeople
