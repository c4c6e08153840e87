#pragma once

#include "model/CapitalState.h"
#include "model/LedgerTransaction.h"
#include "shared/CapitalTableSizing.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

class LedgerPeriod;
class LedgerStore;

// Widths of the contributions table, in points; the page hands none to its rows when it lays
// them out compactly.
struct CapitalContributionColumns
{
    double spacing = 16;
    double date = 90;
    double person = 140;
    double account = 140;
    double amount = 150;

    friend bool operator==(const CapitalContributionColumns &, const CapitalContributionColumns &)
        = default;
};

// The contribution a detail sheet shows.
struct CapitalContributionRoute
{
    QString id{};

    friend bool operator==(const CapitalContributionRoute &, const CapitalContributionRoute &)
        = default;
};

// What the contributions page lists and the figures its cards show, from the store alone, so the
// rules are reached without a window.
namespace CapitalContributions {

// The filters of the page: an empty currency or participant means all; `fromDay` is the first
// day of the chosen period, none when all dates are listed.
struct Filter
{
    QString currency{};
    QString participantID{};
    std::optional<QString> fromDay{};
    QString cutoff{};

    friend bool operator==(const Filter &, const Filter &) = default;
};

// The last day the page covers: today, or the earlier of today and the period's last day.
[[nodiscard]] QString cutoff(bool allDates, const LedgerPeriod &period, const QDateTime &now,
                             const QTimeZone &zone);
// The page's filter for all dates or the given period, against the ledger clock.
[[nodiscard]] Filter filter(bool allDates, const LedgerPeriod &period, const QString &currency,
                            const QString &participantID);

// The listed records, latest recording first (equal recording times keep the book's order);
// empty without the capital view right, a snapshot or a capital book.
[[nodiscard]] QList<CapitalContribution> records(const LedgerStore &store, const Filter &filter);

// The amount as a row shows it: signed, "+" after the code when positive, "—" when the sign
// cannot be turned.
[[nodiscard]] QString amountText(const CapitalContribution &contribution, const QString &locale);
// Whether the record is drawn in the expense colour (below zero) or the income colour.
[[nodiscard]] bool isNegative(const CapitalContribution &contribution);

// The width the amount column needs: the widest amount at medium weight plus 16, at least 150.
// Measured on one amount per shape (currency, sign and digit count), each also with every digit
// drawn as the widest digit, so that a long list is not formatted record by record.
[[nodiscard]] double requiredAmountWidth(const QList<CapitalContribution> &records,
                                         const QString &locale, double fontSize,
                                         const CapitalTableSizing::Measure &measure);
// The table widths, or none when the section is too narrow or the text is at an accessibility
// size.
[[nodiscard]] std::optional<CapitalContributionColumns>
columns(double requiredAmountWidth, double tableWidth, bool accessibilitySize);

// The figures of one currency card: the main figure (new cash over the range) and the recorded
// total, either missing when the summary cannot be computed or the participant has no row.
struct CardFigures
{
    std::optional<qint64> main;
    std::optional<qint64> recorded;
    bool historyMissing = true;
};
[[nodiscard]] CardFigures cardFigures(const CapitalState &book, const QString &currency,
                                      const Filter &filter);
// Whether the compact card shows the recorded line below the main figure.
[[nodiscard]] bool showsRecordedLine(const CardFigures &figures, bool allDates);
// A figure in the card's currency, or "—".
[[nodiscard]] QString figureText(const std::optional<qint64> &amount, const QString &currency,
                                 const QString &locale);

// The fund account each record of `records` was booked to, in their order, "—" where the member
// may not see it. One pass over the ledger, whatever the number of records.
[[nodiscard]] QStringList accountNamesOf(const LedgerStore &store,
                                         const QList<CapitalContribution> &records);

// The contribution of that id, when the member may view capital.
[[nodiscard]] std::optional<CapitalContribution> find(const LedgerStore &store, const QString &id);
// The booking transaction, when the member may see it.
[[nodiscard]] std::optional<LedgerTransaction> transaction(const LedgerStore &store,
                                                           const CapitalContribution &contribution);
// Whether the detail offers to reverse the record: the capital correction right, a record that
// neither is nor has a reversal, and view, capital-contribution and correct rights on every
// account of its booking.
[[nodiscard]] bool mayCorrect(const LedgerStore &store,
                              const std::optional<CapitalContribution> &contribution);

// Whom the page is showing: an export that finishes for someone else is dropped.
struct Viewer
{
    std::optional<QString> companyID;
    std::optional<QString> memberID;
    friend bool operator==(const Viewer &, const Viewer &) = default;
};
[[nodiscard]] Viewer viewer(const LedgerStore &store);
// Whether a finished export still belongs on the page: same company and member, and both the
// view and the export right still held.
[[nodiscard]] bool exportStillApplies(const LedgerStore &store, const Viewer &started);

} // namespace CapitalContributions
