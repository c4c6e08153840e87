/*
 * Finds one width that fits a whole amount column by keeping a running maximum over values and
 * heading words. The measuring function is passed in, so the rule itself needs no font.
 */
#include "shared/CapitalTableSizing.h"

#include "foundation/LedgerTextMetrics.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace CapitalTableSizing {

double valueWidth(const QList<QString> &values, const QList<QString> &headings, double fontSize,
                  const Measure &measure)
{
    double widest = 0;
    // A value measured at 80.2 counts as 81 + 24 = 105.
    for (const QString &value : values)
        widest = std::max(widest, std::ceil(measure(value, fontSize, QFont::Medium)) + 24);
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    for (const QString &heading : headings) {
        // A run of spaces or a line break counts as one gap, and the longest single word decides,
        // not the whole heading.
        for (const QString &word : heading.split(whitespace, Qt::SkipEmptyParts))
            widest = std::max(widest, std::ceil(measure(word, fontSize, QFont::Normal)) + 12);
    }
    // Empty lists leave 0 here and so give 96.
    return std::max(widest, 96.0);
}

double valueWidth(const QList<QString> &values, const QList<QString> &headings, double fontSize)
{
    return valueWidth(values, headings, fontSize,
                      [](const QString &text, double size, QFont::Weight weight) {
                          return LedgerTextMetrics::width(text, size, weight);
                      });
}

} // namespace CapitalTableSizing
