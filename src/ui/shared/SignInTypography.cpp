/*
 * Builds the fonts of the signed-out pages by copying the application font and overriding size and
 * weight, so the desktop's family stays.
 */
#include "shared/SignInTypography.h"

#include <QApplication>

namespace SignInTypography {

namespace {

int pixelSize(Style style)
{
    switch (style) {
    case Style::title:
        return 26;
    case Style::title2:
        return 21;
    case Style::headline:
        return 15;
    case Style::body:
        return 14;
    case Style::subheadline:
        return 13;
    case Style::caption:
        return 12;
    }
    return 14;
}

} // namespace

QFont font(Style style, QFont::Weight weight)
{
    QFont result = QApplication::font();
    result.setPixelSize(pixelSize(style));
    // A headline asked for at the default Normal weight comes out DemiBold; another weight, such
    // as Bold, is kept, so font() has no Normal headline to give.
    result.setWeight(style == Style::headline && weight == QFont::Normal ? QFont::DemiBold
                                                                         : weight);
    return result;
}

QFont fixed(int pixelSize, QFont::Weight weight, qreal letterSpacing)
{
    QFont result = QApplication::font();
    result.setPixelSize(pixelSize);
    result.setWeight(weight);
    if (letterSpacing != 0)
        result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return result;
}

} // namespace SignInTypography
