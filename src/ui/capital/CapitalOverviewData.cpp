/*
 * Gathers what the overview shows and offers, without touching a widget. The free functions turn
 * the store's snapshot, rights and switches into currency codes, menu entries and form routes.
 * CapitalSectionFigures does its calculating once, in the constructor, and its methods afterwards
 * only read the optional results. Both calculators stop at the same cutoff day, so the two halves
 * of a section cover the same end date.
 */
#include "capital/CapitalOverviewData.h"

#include "capital/CapitalActionFormModel.h"
#include "capital/CapitalContributionsData.h"
#include "money/Money.h"
#include "period/LedgerClock.h"
#include "period/LedgerPeriod.h"
#include "shared/CapitalCopy.h"
#include "store/LedgerStore.h"

#include <algorithm>

namespace CapitalOverview {

// Empty without a snapshot. Each book adds its codes only when the member has the right to that
// book, so a member without the capital right still gets the dividend codes.
QList<QString> currencies(const LedgerStore &store)
{
    QList<QString> codes;
    const std::optional<LedgerSnapshot> &snapshot = store.snapshot();
    if (!snapshot)
        return codes;
    if (store.canViewCapital() && snapshot->capital)
        codes = snapshot->capital->currencies;
    if (store.canViewDividends())
        codes += DividendDisplay::currencies(*snapshot);
    // std::unique drops only neighbouring duplicates, so the sort must come first: USD, EUR from
    // one book and EUR from the other become EUR, EUR, USD and then EUR, USD.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

// Reads the clock on every call, so a page drawn again after midnight can move on by a day. For a
// period ending on 31 December, a drawing on 10 May gives 10 May.
QString cutoff(const LedgerPeriod &period)
{
    return CapitalContributions::cutoff(false, period, LedgerClock::now(), LedgerClock::timeZone());
}

// An empty choice keeps every code. A choice that is not in the list keeps none, so the caller has
// to reset a stale choice first.
QList<QString> fullSections(const QList<QString> &currencies, const QString &chosen)
{
    QList<QString> kept;
    for (const QString &code : currencies) {
        if (chosen.isEmpty() || chosen == code)
            kept.append(code);
    }
    return kept;
}

// The capital right and the capital book are needed even when the only entries would be dividend
// ones, since the page is locked without them.
bool barOffered(const LedgerStore &store, bool historyMode)
{
    const std::optional<LedgerSnapshot> &snapshot = store.snapshot();
    if (!store.canViewCapital() || !snapshot || !snapshot->capital || historyMode)
        return false;
    return !creationItems(store, historyMode).isEmpty();
}

// The order of the appends is the order in the menu. The last field marks a dividend entry, which
// decides both the word table for its title and the kind of form it opens.
QList<CreationItem> creationItems(const LedgerStore &store, bool historyMode)
{
    QList<CreationItem> items;
    if (historyMode)
        return items;
    if (store.canPostCapital() && store.contributionsEnabled())
        items.append({ QStringLiteral("recordContribution"), QStringLiteral("tray.and.arrow.down"),
                       CapitalAction::kContribute, false });
    // The feature switch rules both dividend entries, then each one needs its own right.
    if (store.dividendsEnabled()) {
        if (store.canSettleDividends())
            items.append({ QStringLiteral("allocate"), QStringLiteral("chart.pie"),
                           QStringLiteral("allocate"), true });
        if (store.canPostDividends())
            items.append({ QStringLiteral("advance"), QStringLiteral("arrow.up.right"),
                           QStringLiteral("advance"), true });
    }
    return items;
}

CapitalFormRoute contributionRoute(const QString &currency)
{
    CapitalFormRoute route;
    route.action = CapitalAction::kContribute;
    route.currency = currency;
    return route;
}

DividendActionRoute dividendRoute(const QString &action, const QString &currency)
{
    DividendActionRoute route;
    route.action = action;
    route.currency = currency;
    return route;
}

// QRect::right() and bottom() name the last pixel inside, hence the + 1. A button at x 700, 100
// wide, with a menu of 220 gives 800 - 220 = 580. With the button's top at 560 and bottom() at
// 599, a menu 150 high ends at 750: it fits a window of height 800, but in one of 700 it moves up
// to 560 - 150 = 410.
QPoint menuOrigin(const QRect &button, const QSize &menu, const QRect &bounds)
{
    const int left = std::max(bounds.left(), button.right() + 1 - menu.width());
    const int below = button.bottom() + 1;
    if (below + menu.height() <= bounds.bottom() + 1)
        return { left, below };
    return { left, std::max(bounds.top(), button.top() - menu.height()) };
}

} // namespace CapitalOverview

CapitalSectionFigures::CapitalSectionFigures(const CapitalState &book,
                                             const LedgerSnapshot &snapshot, bool canViewDividends,
                                             const QString &currency, const LedgerPeriod &period)
    : m_currency(currency), m_cutoff(CapitalOverview::cutoff(period)),
      m_canViewDividends(canViewDividends)
{
    // A figure the calculators refuse is shown as missing; the reason is not the member's to fix
    // here, so it is dropped without a message.
    if (book.currencies.contains(currency)) {
        try {
            m_capital.emplace(book, currency, period.startID(), m_cutoff);
        } catch (const std::exception &) {
            m_capital.reset();
        }
    }
    // The book is kept even when it has no entry in this currency, so dividendPanel() can tell a
    // missing book from missing figures.
    if (canViewDividends && snapshot.dividends) {
        m_dividendBook = snapshot.dividends;
        if (DividendDisplay::currencies(snapshot).contains(currency)) {
            try {
                // Unlike the capital summary, this one is given no start day, only the cutoff.
                m_dividend.emplace(*snapshot.dividends, currency, std::nullopt, m_cutoff);
            } catch (const std::exception &) {
                m_dividend.reset();
            }
        }
    }
}

// Also true when there is no capital summary at all, whether the currency is not in the book or
// the calculator refused it.
bool CapitalSectionFigures::historyMissing() const
{
    return !m_capital || !m_capital->historyKnown();
}

// Gives no value both for an unknown participant and for a missing summary; callers cannot tell
// the two apart.
std::optional<CapitalParticipantSummary>
CapitalSectionFigures::capitalLine(const QString &participantID) const
{
    if (!m_capital)
        return std::nullopt;
    for (const CapitalParticipantSummary &line : m_capital->participants()) {
        if (line.participantID == participantID)
            return line;
    }
    return std::nullopt;
}

std::optional<DividendParticipantSummary>
CapitalSectionFigures::dividendLine(const QString &participantID) const
{
    if (!m_dividend)
        return std::nullopt;
    for (const DividendParticipantSummary &line : m_dividend->participants) {
        if (line.participantID == participantID)
            return line;
    }
    return std::nullopt;
}

// The "not set" text covers three cases: no summary, no line for this participant, and a line
// without a share.
QString CapitalSectionFigures::ownershipText(const QString &participantID,
                                             const QString &locale) const
{
    const std::optional<CapitalParticipantSummary> line = capitalLine(participantID);
    const QString share = line && line->ownershipBps
        ? CapitalActionFormModel::percentText(*line->ownershipBps)
        : CapitalAnalysisCopy::text(QStringLiteral("notSet"), locale);
    return CapitalAnalysisCopy::text(QStringLiteral("ownershipCurrent"), locale)
        + QStringLiteral(" · ") + share;
}

QString CapitalSectionFigures::amountText(const std::optional<qint64> &amount,
                                          const QString &locale) const
{
    return CapitalContributions::figureText(amount, m_currency, locale);
}

// The right is tested first because the constructor leaves the book empty without it; the other
// way round, a member without the right would see the empty note instead of the lock.
CapitalSectionFigures::DividendPanel CapitalSectionFigures::dividendPanel() const
{
    if (!m_canViewDividends)
        return DividendPanel::locked;
    return m_dividendBook ? DividendPanel::settlements : DividendPanel::noBook;
}

bool CapitalSectionFigures::sideBySide(double width, bool accessibilitySize)
{
    return width >= 940 && !accessibilitySize;
}
