/*
 * Turns a dividend book into the lists, amount texts, button flags and action routes of the detail
 * views and allocation rows. The list functions collect pointers to the book's records and pass
 * them through one newest-first sort, so the book must outlive the lists. Figures come from
 * DividendAccounting or a DividendBookIndex, and a dash stands in where they cannot be computed.
 * The row texts accept either source and share one summing function, so both follow the same
 * rules.
 */
#include "dividends/DividendDetailData.h"

#include "dividends/DividendBookIndex.h"
#include "money/Money.h"
#include "period/LedgerDatePresentation.h"
#include "shared/CapitalCopy.h"
#include "shared/DividendsCopy.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kDetailDash = QStringLiteral("\u2014");

template <class Record> void sortNewestRecordingFirst(QList<const Record *> &records)
{
    // Comparing b with a gives descending order: recordings at 3, 5, 4 come out as 5, 4, 3. The
    // comparison must stay strict, as std::stable_sort requires.
    std::stable_sort(records.begin(), records.end(),
                     [](const Record *a, const Record *b) { return b->createdAt < a->createdAt; });
}

QString amountOrDash(const std::optional<qint64> &amount, const QString &currency,
                     const QString &locale)
{
    return amount ? Money::format(*amount, currency, locale) : kDetailDash;
}

} // namespace

namespace DividendRecordOrder {

void newestFirst(QList<const DividendBatch *> &batches)
{
    sortNewestRecordingFirst(batches);
}

void newestFirst(QList<const DividendMovement *> &movements)
{
    sortNewestRecordingFirst(movements);
}

} // namespace DividendRecordOrder

namespace DividendPersonDetailRules {

QList<const DividendBatch *> batches(const DividendState &book, const QString &currency,
                                     const QString &participantID)
{
    QList<const DividendBatch *> kept;
    for (const DividendBatch &batch : book.batches) {
        if (batch.currency != currency)
            continue;
        // any_of stops at the first match, so a batch is listed once even if several of its lines
        // name the participant.
        const bool holds
            = std::any_of(batch.lines.cbegin(), batch.lines.cend(), [&](const DividendLine &line) {
                  return line.participantID == participantID;
              });
        if (holds)
            kept.append(&batch);
    }
    DividendRecordOrder::newestFirst(kept);
    return kept;
}

// The amount is formatted in the currency passed in, not the batch's own, so the caller must pass
// the matching code.
QString batchAmount(const DividendState &book, const DividendBatch &batch,
                    const QString &participantID, const QString &currency, const QString &locale)
{
    // Answered before the accounting runs, so a cancelled allocation shows zero even where the
    // calculation would throw.
    if (batch.cancelled)
        return Money::format(0, currency, locale);
    try {
        return Money::format(
            DividendAccounting::unpaid(batch.id, participantID, book, std::nullopt), currency,
            locale);
    } catch (const std::exception &) {
        return kDetailDash;
    }
}

QList<const DividendMovement *> movements(const DividendState &book, const QString &currency,
                                          const QString &participantID)
{
    QList<const DividendMovement *> kept;
    for (const DividendMovement &movement : book.movements) {
        if (movement.participantID == participantID && movement.currency == currency)
            kept.append(&movement);
    }
    DividendRecordOrder::newestFirst(kept);
    return kept;
}

bool showsAdvance(bool canPost, bool dividendsEnabled, bool historyMode,
                  const DividendParticipant &participant)
{
    return canPost && dividendsEnabled && !historyMode && !participant.archived;
}

DividendActionRoute advanceRoute(const QString &participantID, const QString &currency)
{
    DividendActionRoute route;
    route.action = QStringLiteral("advance");
    route.participantID = participantID;
    route.currency = currency;
    return route;
}

} // namespace DividendPersonDetailRules

namespace DividendBatchDetailRules {

// One width serves all amount columns, so it is the maximum over the total, the lines and the
// headings. Text is rounded up before padding: an amount measuring 110.2 needs 111 + 20 = 131, a
// heading of the same width 111 + 12 = 123.
double amountColumnWidth(const DividendBatch *batch, const QString &locale, double fontSize,
                         const CapitalTableSizing::Measure &measure)
{
    constexpr double kMinimum = 120;
    if (!batch)
        return kMinimum;
    double widest = kMinimum;
    const auto amount = [&](qint64 minor) {
        const QString text = Money::format(minor, batch->currency, locale);
        widest = std::max(widest, std::ceil(measure(text, fontSize, QFont::Medium)) + 20);
    };
    amount(batch->amountMinor);
    for (const DividendLine &line : batch->lines)
        amount(line.amountMinor);
    for (const char *key : { "entitlement", "applied", "paidFormal", "unpaid" }) {
        const QString text = CapitalCopy::text(QLatin1String(key), locale);
        widest = std::max(widest, std::ceil(measure(text, fontSize, QFont::Normal)) + 12);
    }
    return widest;
}

bool showsTable(double amountColumnWidth, double tableWidth, bool accessibilitySize)
{
    // At the minimum column width of 120 the table needs 480 + 176 + 60 = 716, so a width of 716
    // still shows it and 715 does not.
    return !accessibilitySize && 4 * amountColumnWidth + 176 + 60 <= tableWidth;
}

QString ratioText(qint64 ratioBps)
{
    // QString::asprintf ignores the locale, so the decimal separator is a dot everywhere; 5 gives
    // "0.05%".
    return QString::asprintf("%.2f%%", static_cast<double>(ratioBps) / 100.0);
}

// Computes the line's summary once and draws the texts and both button flags from it, so they
// cannot disagree.
Line line(const DividendState &book, const DividendBatch &batch, const DividendLine &line,
          bool canPost, bool canSettle, const QString &locale)
{
    Line out;
    try {
        out.summary
            = DividendAccounting::lineSummary(batch.id, line.participantID, book, std::nullopt);
    } catch (const std::exception &) {
        // Without a summary the applied, paid and unpaid texts become dashes and both buttons stay
        // off.
        out.summary.reset();
    }
    // This is the participant's open advance in the currency as of today, not one tied to this
    // allocation.
    out.openAdvance = DividendDisplay::advances(book, batch.currency, line.participantID);
    const QString &currency = batch.currency;
    // The pointer to member picks the figure, and a missing summary passes through as an empty
    // amount.
    const auto field = [&](qint64 DividendLineSummary::*member) -> std::optional<qint64> {
        if (!out.summary)
            return std::nullopt;
        return (*out.summary).*member;
    };
    // A cancelled allocation shows the amount recorded on the line, which needs no summary.
    // Otherwise a failed summary gives a dash, although the recorded amount is known.
    out.entitlement = batch.cancelled
        ? Money::format(line.amountMinor, currency, locale)
        : amountOrDash(field(&DividendLineSummary::entitlementMinor), currency, locale);
    out.applied = amountOrDash(field(&DividendLineSummary::appliedMinor), currency, locale);
    out.paid = amountOrDash(field(&DividendLineSummary::paidMinor), currency, locale);
    out.unpaid = amountOrDash(field(&DividendLineSummary::unpaidMinor), currency, locale);
    // Both actions need a known unpaid part above zero, then each its own right, and applying also
    // an open advance. Unpaid 500 with an advance of 0 and both rights gives pay but not apply.
    const bool payable = !batch.cancelled && out.summary && out.summary->unpaidMinor > 0;
    out.pay = payable && canPost;
    out.apply = payable && canSettle && out.openAdvance && *out.openAdvance > 0;
    return out;
}

DividendActionRoute lineRoute(const QString &action, const DividendBatch &batch,
                              const QString &participantID)
{
    DividendActionRoute route;
    route.action = action;
    route.participantID = participantID;
    route.batchID = batch.id;
    route.currency = batch.currency;
    return route;
}

QList<const DividendMovement *> movements(const DividendState &book, const QString &batchID)
{
    QList<const DividendMovement *> kept;
    for (const DividendMovement &movement : book.movements) {
        // The optional is tested before it is read, so movements without an allocation never
        // match.
        if (movement.batchID && *movement.batchID == batchID)
            kept.append(&movement);
    }
    DividendRecordOrder::newestFirst(kept);
    return kept;
}

// Reads the name stored on the line rather than the book's participant record, so the two may
// differ.
QString lineName(const DividendBatch &batch, const QString &participantID)
{
    for (const DividendLine &line : batch.lines) {
        if (line.participantID == participantID)
            return line.participantName;
    }
    return kDetailDash;
}

// Does not look at settlements; hasStandingSettlement() answers that separately, so a caller needs
// both to know whether cancelling can go ahead.
bool showsCancel(const DividendBatch &batch, bool canSettle)
{
    return !batch.cancelled && canSettle;
}

bool hasStandingSettlement(const DividendState &book, const QString &batchID)
{
    return std::any_of(book.movements.cbegin(), book.movements.cend(),
                       [&](const DividendMovement &m) {
                           return m.batchID && *m.batchID == batchID && !m.reversedBy
                               && (m.kind == u"application" || m.kind == u"payment");
                       });
}

// The participant stays unset because the route concerns the whole allocation.
DividendActionRoute cancelRoute(const DividendBatch &batch)
{
    DividendActionRoute route;
    route.action = QStringLiteral("cancelBatch");
    route.batchID = batch.id;
    route.currency = batch.currency;
    return route;
}

} // namespace DividendBatchDetailRules

namespace DividendBatchReport {

namespace {

// The callable maps a participant id to an optional amount, which lets the book and the index
// share this sum. A batch without lines totals 0, which is a known result and not an empty one.
template <class UnpaidOf>
std::optional<qint64> sumUnpaid(const DividendBatch &batch, UnpaidOf unpaidOf)
{
    qint64 total = 0;
    for (const DividendLine &line : batch.lines) {
        const std::optional<qint64> unpaid = unpaidOf(line.participantID);
        // One unknown line voids the total, since a partial sum would read as a real figure: 300,
        // 200 and an unknown give none, not 500. The builtin returns true when the sum does not
        // fit in qint64.
        if (!unpaid || __builtin_add_overflow(total, *unpaid, &total))
            return std::nullopt;
    }
    return total;
}

// The state is "complete" only for a known remainder of zero; an unknown one reads as "open".
Texts textsFor(const DividendBatch &batch, const std::optional<qint64> &open, const QString &locale)
{
    Texts out;
    out.period = LedgerDatePresentation::month(batch.period, locale);
    if (batch.cancelled)
        out.state = DividendsCopy::text(QStringLiteral("cancelled"), locale);
    else
        out.state = CapitalCopy::text(
            open && *open == 0 ? QStringLiteral("complete") : QStringLiteral("open"), locale);
    out.entitlement = Money::format(batch.amountMinor, batch.currency, locale);
    out.settled = kDetailDash;
    out.payable = kDetailDash;
    // Settled is derived from the remainder: an amount of 1000 with 300 open gives 700. If the
    // subtraction overflows, only the settled text keeps its dash.
    if (!batch.cancelled && open) {
        qint64 settled = 0;
        if (!__builtin_sub_overflow(batch.amountMinor, *open, &settled))
            out.settled = Money::format(settled, batch.currency, locale);
        out.payable = Money::format(*open, batch.currency, locale);
    }
    return out;
}

} // namespace

std::optional<qint64> outstanding(const DividendBatch &batch, const DividendState &book)
{
    return sumUnpaid(batch, [&](const QString &participantID) -> std::optional<qint64> {
        // The exception is caught per line and becomes an empty amount, on which sumUnpaid() gives
        // up the total.
        try {
            return DividendAccounting::unpaid(batch.id, participantID, book, std::nullopt);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    });
}

// Needs no try of its own, because index.unpaid() already turns a failed calculation into an empty
// amount.
std::optional<qint64> outstanding(const DividendBatch &batch, const DividendBookIndex &index)
{
    return sumUnpaid(
        batch, [&](const QString &participantID) { return index.unpaid(batch, participantID); });
}

Texts texts(const DividendBatch &batch, const DividendState &book, const QString &locale)
{
    return textsFor(batch, outstanding(batch, book), locale);
}

Texts texts(const DividendBatch &batch, const DividendBookIndex &index, const QString &locale)
{
    return textsFor(batch, outstanding(batch, index), locale);
}

} // namespace DividendBatchReport
