#pragma once

#include "period/LedgerDatePresentation.h"
#include "period/LedgerPeriod.h"

#include <QString>

// The period navigator's title measure sits beside the date titles it measures, but needs the
// desktop font, so it lives with the widgets.
namespace LedgerDatePresentation {

// The title width the period navigator reserves: wide enough for the widest title any kind can
// show at this locale and size, plus room for its padding; the same for every kind.
[[nodiscard]] qreal navigatorTitleWidth(const LedgerPeriod &period, const QString &locale,
                                        qreal fontSize);

} // namespace LedgerDatePresentation
