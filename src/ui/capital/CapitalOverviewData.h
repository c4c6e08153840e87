#pragma once

#include "books/CapitalSummary.h"
#include "books/DividendSummary.h"
#include "capital/CapitalFormRoute.h"
#include "dividends/DividendDisplay.h"
#include "model/CapitalState.h"
#include "model/LedgerSnapshot.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class LedgerPeriod;
class LedgerStore;

// What the capital overview lists and offers, from the store alone.
namespace CapitalOverview {

// The codes of both books the member may see, each once, ascending.
[[nodiscard]] QList<QString> currencies(const LedgerStore &store);
// The last day the overview covers: the earlier of the period's last day and today.
[[nodiscard]] QString cutoff(const LedgerPeriod &period);
// The codes that get a full section: all of them, or the chosen one.
[[nodiscard]] QList<QString> fullSections(const QList<QString> &currencies, const QString &chosen);

// One entry of the "Add" menu.
struct CreationItem
{
    QString key; // word key: CapitalCopy for a contribution, DividendsCopy for the others
    QString symbol;
    QString action; // "contribute", "allocate" or "advance"
    bool dividend = false;

    friend bool operator==(const CreationItem &, const CreationItem &) = default;
};

// Whether the overview carries its creation bar at all.
[[nodiscard]] bool barOffered(const LedgerStore &store, bool historyMode);
// The entries the member's rights, the feature switches and the history mode allow, in order.
[[nodiscard]] QList<CreationItem> creationItems(const LedgerStore &store, bool historyMode);
// A fresh route for a contribution or a dividend action in the chosen currency.
[[nodiscard]] CapitalFormRoute contributionRoute(const QString &currency);
[[nodiscard]] DividendActionRoute dividendRoute(const QString &action, const QString &currency);
// Where the "Add" menu's top-left corner goes: under the button, trailing edges aligned, unless
// it would leave `bounds` (the window) there; then above the button, as the bar sits at the
// bottom of the page. Never past the bounds' leading edge.
[[nodiscard]] QPoint menuOrigin(const QRect &button, const QSize &menu, const QRect &bounds);

} // namespace CapitalOverview

// The figures of one currency of the overview, worked out afresh on every drawing. A figure that
// a calculator cannot give is missing and shows as "—".
class CapitalSectionFigures
{
public:
    // `canViewDividends` decides whether the dividend book is read at all.
    CapitalSectionFigures(const CapitalState &book, const LedgerSnapshot &snapshot,
                          bool canViewDividends, const QString &currency,
                          const LedgerPeriod &period);

    [[nodiscard]] const QString &currency() const { return m_currency; }
    [[nodiscard]] const QString &cutoff() const { return m_cutoff; }
    [[nodiscard]] const std::optional<CapitalSummary> &capital() const { return m_capital; }
    [[nodiscard]] const std::optional<DividendState> &dividendBook() const
    {
        return m_dividendBook;
    }
    [[nodiscard]] const std::optional<DividendSummary> &dividend() const { return m_dividend; }
    [[nodiscard]] bool historyMissing() const;

    [[nodiscard]] std::optional<CapitalParticipantSummary>
    capitalLine(const QString &participantID) const;
    [[nodiscard]] std::optional<DividendParticipantSummary>
    dividendLine(const QString &participantID) const;

    // "Recorded ownership at cutoff · 33.33%", or the "Not set" text in the share's place.
    [[nodiscard]] QString ownershipText(const QString &participantID, const QString &locale) const;
    [[nodiscard]] QString amountText(const std::optional<qint64> &amount,
                                     const QString &locale) const;

    // What stands in the dividend half of the full section: the settlement panel, the panel
    // with its empty note when the member may see dividends but the company keeps no dividend
    // book, or the locked panel without the right.
    enum class DividendPanel { settlements, noBook, locked };
    [[nodiscard]] DividendPanel dividendPanel() const;

    // The two panels stand side by side from 940 points, unless the text is at an accessibility
    // size.
    [[nodiscard]] static bool sideBySide(double width, bool accessibilitySize);

private:
    QString m_currency;
    QString m_cutoff;
    bool m_canViewDividends;
    std::optional<CapitalSummary> m_capital;
    std::optional<DividendState> m_dividendBook;
    std::optional<DividendSummary> m_dividend;
};
