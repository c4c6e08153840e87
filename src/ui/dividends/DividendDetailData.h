#pragma once

#include "books/DividendAccounting.h"
#include "dividends/DividendDisplay.h"
#include "model/DividendState.h"
#include "shared/CapitalTableSizing.h"

#include <QList>
#include <QString>

#include <optional>

// Newest recording first; equal recording times keep the book's order.
namespace DividendRecordOrder {
void newestFirst(QList<const DividendBatch *> &batches);
void newestFirst(QList<const DividendMovement *> &movements);
} // namespace DividendRecordOrder

// The participant detail's lists and buttons.
namespace DividendPersonDetailRules {

// The allocations of the currency that hold a line of the participant, cancelled ones included.
[[nodiscard]] QList<const DividendBatch *>
batches(const DividendState &book, const QString &currency, const QString &participantID);
// What is still payable to the participant on an allocation: zero once cancelled, "—" when the
// book cannot tell.
[[nodiscard]] QString batchAmount(const DividendState &book, const DividendBatch &batch,
                                  const QString &participantID, const QString &currency,
                                  const QString &locale);
// Every movement of the participant in the currency, of any kind and day.
[[nodiscard]] QList<const DividendMovement *>
movements(const DividendState &book, const QString &currency, const QString &participantID);
[[nodiscard]] bool showsAdvance(bool canPost, bool dividendsEnabled, bool historyMode,
                                const DividendParticipant &participant);
[[nodiscard]] DividendActionRoute advanceRoute(const QString &participantID,
                                               const QString &currency);

} // namespace DividendPersonDetailRules

// The allocation detail's table, figures and actions.
namespace DividendBatchDetailRules {

// The width of each amount column: the widest amount (total and lines) at medium weight plus 20
// or heading at regular weight plus 12, never under 120; 120 without an allocation.
[[nodiscard]] double amountColumnWidth(const DividendBatch *batch, const QString &locale,
                                       double fontSize, const CapitalTableSizing::Measure &measure);
// Name 120, ratio 56 and five 12-point gaps beside four amount columns.
[[nodiscard]] bool showsTable(double amountColumnWidth, double tableWidth, bool accessibilitySize);
// Basis points as a percentage with two decimals: 2500 gives "25.00%".
[[nodiscard]] QString ratioText(qint64 ratioBps);

// One participant's line of the allocation.
struct Line
{
    std::optional<DividendLineSummary> summary;
    std::optional<qint64> openAdvance;
    QString entitlement;
    QString applied;
    QString paid;
    QString unpaid;
    bool pay = false;
    bool apply = false;
};
[[nodiscard]] Line line(const DividendState &book, const DividendBatch &batch,
                        const DividendLine &line, bool canPost, bool canSettle,
                        const QString &locale);
[[nodiscard]] DividendActionRoute lineRoute(const QString &action, const DividendBatch &batch,
                                            const QString &participantID);

// The allocation's movements of every participant and kind.
[[nodiscard]] QList<const DividendMovement *> movements(const DividendState &book,
                                                        const QString &batchID);
// The participant's name as the allocation's line has it, or "—".
[[nodiscard]] QString lineName(const DividendBatch &batch, const QString &participantID);

[[nodiscard]] bool showsCancel(const DividendBatch &batch, bool canSettle);
// A standing payment or application (not reversed) blocks cancelling.
[[nodiscard]] bool hasStandingSettlement(const DividendState &book, const QString &batchID);
[[nodiscard]] DividendActionRoute cancelRoute(const DividendBatch &batch);

} // namespace DividendBatchDetailRules

class DividendBookIndex;

// The allocation row of the dividends page.
namespace DividendBatchReport {

// What is still payable on the allocation: the lines' unpaid amounts summed in order; none when a
// line cannot be computed or the sum leaves the range.
[[nodiscard]] std::optional<qint64> outstanding(const DividendBatch &batch,
                                                const DividendState &book);

struct Texts
{
    QString period;
    QString state;
    QString entitlement;
    QString settled;
    QString payable;
};
[[nodiscard]] Texts texts(const DividendBatch &batch, const DividendState &book,
                          const QString &locale);
// The same through the page's index, which replays each currency once for all rows.
[[nodiscard]] std::optional<qint64> outstanding(const DividendBatch &batch,
                                                const DividendBookIndex &index);
[[nodiscard]] Texts texts(const DividendBatch &batch, const DividendBookIndex &index,
                          const QString &locale);

} // namespace DividendBatchReport
