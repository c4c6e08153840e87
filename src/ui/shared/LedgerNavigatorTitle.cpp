#include "shared/LedgerNavigatorTitle.h"
#include "period/LedgerClock.h"

#include <QDate>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

qreal LedgerDatePresentation::navigatorTitleWidth(const LedgerPeriod &period, const QString &locale,
                                                  qreal fontSize)
{
    constexpr qreal kPadding = 34;
    // A Tuesday whose week spans two months and whose month has a long name in every language.
    const QDateTime sample = QDate(2088, 9, 28).startOfDay(LedgerClock::timeZone());
    const QDateTime anchor = sample.isValid() ? sample : period.anchor();

    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (fontSize > 0)
        font.setPointSizeF(fontSize);
    font.setWeight(QFont::Normal);
    const QFontMetricsF metrics(font);

    qreal widest = 0;
    for (LedgerPeriodKind kind : LedgerPeriodKinds::allCases()) {
        const QString title = LedgerDatePresentation::period(LedgerPeriod(kind, anchor), locale);
        widest = std::max(widest, std::ceil(metrics.horizontalAdvance(title)));
    }
    return std::ceil(widest + kPadding);
}
