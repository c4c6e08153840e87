#include "shared/LedgerNavigatorTitle.h"

#include "foundation/LedgerTextMetrics.h"
#include "period/LedgerClock.h"

#include <QDate>

#include <algorithm>
#include <cmath>

qreal LedgerDatePresentation::navigatorTitleWidth(const LedgerPeriod &period, const QString &locale,
                                                  qreal fontSize)
{
    constexpr qreal kPadding = 34;
    // A Tuesday whose week spans two months and whose month has a long name in every language.
    const QDateTime sample = QDate(2088, 9, 28).startOfDay(LedgerClock::timeZone());
    const QDateTime anchor = sample.isValid() ? sample : period.anchor();

    // Measured like every other interface text: the size is in interface points, which are
    // pixels here, not typographic points that the screen's resolution would enlarge.
    qreal widest = 0;
    for (LedgerPeriodKind kind : LedgerPeriodKinds::allCases()) {
        const QString title = LedgerDatePresentation::period(LedgerPeriod(kind, anchor), locale);
        widest = std::max(widest, LedgerTextMetrics::width(title, fontSize, QFont::Normal));
    }
    return std::ceil(widest + kPadding);
}
