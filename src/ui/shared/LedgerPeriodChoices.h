#pragma once

#include "period/LedgerPeriod.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the period controls write into the page's period, apart from the widgets. Every answer
// is one whole new period; "today" is read from LedgerClock when asked.
namespace LedgerPeriodChoices {

// The kind picker: the same anchor day in the bound period's calendar.
[[nodiscard]] LedgerPeriod withKind(const LedgerPeriod &period, LedgerPeriodKind kind);
// The arrows: one unit back (−1) or forward (+1); a step that gives no date keeps the anchor.
[[nodiscard]] LedgerPeriod stepped(const LedgerPeriod &period, int step);
// The first menu item: the period of the kind around today, in a fresh ledger calendar.
[[nodiscard]] LedgerPeriod current(LedgerPeriodKind kind);
// The eleven periods before today's, newest first, each stepped from today's own anchor.
[[nodiscard]] QList<LedgerPeriod> earlier(LedgerPeriodKind kind);
// The date chooser: the period of the kind around the chosen day.
[[nodiscard]] LedgerPeriod around(LedgerPeriodKind kind, const QDate &day);

// Keys of the arrows and of the first menu item for the bound kind.
[[nodiscard]] QString previousKey(LedgerPeriodKind kind);
[[nodiscard]] QString nextKey(LedgerPeriodKind kind);
[[nodiscard]] QString currentKey(LedgerPeriodKind kind);

// The smallest width of the segmented kind picker: (widest option + 24) × 3 + 6, the options
// measured in medium weight at `labelSize`.
[[nodiscard]] double kindPickerMinimumWidth(const QString &locale, double labelSize);

inline constexpr int kEarlierPeriods = 11;

} // namespace LedgerPeriodChoices
