#pragma once

#include "books/DividendSummary.h"
#include "dividends/DividendDisplay.h"
#include "dividends/DividendRoutes.h"
#include "model/DividendState.h"
#include "model/LedgerSnapshot.h"
#include "period/LedgerPeriod.h"
#include "shared/CapitalTableSizing.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class DividendBookIndex;
struct DividendParticipantSummary;

// The days a dividends page counts: none as the first day means from the beginning.
struct DividendScopeRange
{
    std::optional<QString> fromDay;
    QString throughDay;
};

// What the dividends page lists and sums, apart from its widgets.
namespace DividendsPage {

[[nodiscard]] DividendScopeRange range(DividendTimeScope scope, const LedgerPeriod &period,
                                       const QDateTime &now);

// The allocations of the scope by their period text, newest period first, then newest recording;
// equal keys keep the book's order.
[[nodiscard]] QList<const DividendBatch *>
batchesInScope(const DividendState &book, DividendTimeScope scope, const LedgerPeriod &period);
// The movements dated inside the range (both ends included), newest day first, then newest
// recording; equal keys keep the book's order.
[[nodiscard]] QList<const DividendMovement *> movementsInScope(const DividendState &book,
                                                               const DividendScopeRange &range);

// The summary of one currency over the days, or none when it cannot be computed.
[[nodiscard]] std::optional<DividendSummary> summary(const DividendState &book,
                                                     const QString &currency,
                                                     const std::optional<QString> &fromDay,
                                                     const std::optional<QString> &throughDay);

// The figures of a currency's summary block: net paid in the scope, payable and unapplied
// advances today.
struct CurrencyFigures
{
    std::optional<qint64> netPaid;
    std::optional<qint64> unpaid;
    std::optional<qint64> advance;
};
[[nodiscard]] CurrencyFigures currencyFigures(const DividendState &book, const QString &currency,
                                              const DividendScopeRange &range,
                                              const QString &today);
// The two summaries a redraw needs of one currency, the scope's and today's: each replays the
// whole book of the currency, so the summary block and the people section share one pair.
struct CurrencySummaries
{
    std::optional<DividendSummary> scoped;
    std::optional<DividendSummary> current;
};
[[nodiscard]] CurrencySummaries currencySummaries(const DividendState &book,
                                                  const QString &currency,
                                                  const DividendScopeRange &range,
                                                  const QString &today);
// The same over the book of the index's snapshot, whose checks the index keeps for every redraw
// of that snapshot.
[[nodiscard]] CurrencySummaries currencySummaries(const DividendBookIndex &index,
                                                  const QString &currency,
                                                  const DividendScopeRange &range,
                                                  const QString &today);
[[nodiscard]] CurrencyFigures currencyFigures(const CurrencySummaries &summaries);
// An amount in the currency, or "—".
[[nodiscard]] QString figureText(const std::optional<qint64> &amount, const QString &currency,
                                 const QString &locale);

// The banner above the lists.
enum class Banner { none, disabled, history };
[[nodiscard]] Banner banner(bool dividendsEnabled, bool historyMode, bool embedded);

// The creation button: shown outside history mode to a member who may settle or post while
// dividends are on; usable with an active participant, a currency and an idle store.
[[nodiscard]] bool showsCreation(const LedgerSnapshot *snapshot, bool historyMode);
[[nodiscard]] bool creationEnabled(const LedgerSnapshot *snapshot, bool busy);
// "allocate" for a member who may settle, "advance" otherwise, with the preselected currency.
[[nodiscard]] DividendActionRoute creationRoute(const LedgerSnapshot &snapshot,
                                                const QString &currency);

// The operations menu: absent without the view right; refresh always, settings for managers,
// export with the export right.
struct MenuItems
{
    bool shown = false;
    bool settings = false;
    bool exportRecords = false;
};
[[nodiscard]] MenuItems menuItems(const LedgerSnapshot *snapshot);

// The currency preselected when the page first shows: the given one when it is a dividend
// currency, else none (empty).
[[nodiscard]] QString startCurrency(const std::optional<QString> &initialCurrency,
                                    const QList<QString> &currencies);
// The participant detail opened when the page first shows, when the participant exists.
[[nodiscard]] std::optional<DividendPersonRoute>
startPerson(const std::optional<QString> &initialParticipantID, const QString &currency,
            const QList<QString> &currencies, const DividendBookIndex &index);

} // namespace DividendsPage

// The rules of a currency's people section.
namespace DividendPeople {

// The three figures of a participant; "—" where a summary or its entry is missing.
struct Figures
{
    QString paid;
    QString outstanding;
    QString unapplied;
};
[[nodiscard]] Figures figures(const QString &participantID, const DividendSummary *current,
                              const DividendSummary *period, const QString &currency,
                              const QString &locale);
// The amount texts the columns must fit: payable and advance of every current entry, then net
// paid of every period entry.
[[nodiscard]] QList<QString> columnValues(const DividendSummary *current,
                                          const DividendSummary *period, const QString &currency,
                                          const QString &locale);
[[nodiscard]] QList<QString> headings(const QString &locale);
[[nodiscard]] double valueWidth(const DividendSummary *current, const DividendSummary *period,
                                const QString &currency, const QString &locale, double fontSize,
                                const CapitalTableSizing::Measure &measure);
// The four-column table needs three amount columns, a 140-point name, a 10-point chevron and
// four 16-point gaps; an unmeasured (zero) width draws the cards.
[[nodiscard]] bool showsTable(double valueWidth, double reportWidth, bool accessibilitySize);
// The marks under a participant's name: "Me" for the signed-in member's own, "Inactive" when
// archived, in that order.
[[nodiscard]] QList<QString> badges(const DividendParticipant &participant,
                                    const LedgerSnapshot *snapshot, const QString &locale);

} // namespace DividendPeople
