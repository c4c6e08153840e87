/*
 * Measures and draws the wrapped name of a grid cell for its subclasses. Both steps use the same
 * font and the same lower bound of 10 pixels on the line width, so the height reserved through
 * nameHeight matches the lines drawName paints.
 */
#include "categories/CategorySymbolButton.h"

#include "foundation/LedgerWrappedText.h"
#include "foundation/ShellFonts.h"

CategorySymbolButton::CategorySymbolButton(const QString &name, double labelSize, QWidget *parent)
    : QAbstractButton(parent), m_labelSize(labelSize)
{
    setText(name);
    setToolTip(name);
    setAccessibleName(name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setFocusPolicy(Qt::StrongFocus);
}

QFont CategorySymbolButton::nameFont() const
{
    return ShellFonts::sized(font(), m_labelSize);
}

int CategorySymbolButton::nameHeight(int width) const
{
    // A width less its margins can fall below zero: 4 - 8 gives -4, which is raised to 10.
    return LedgerWrappedText::height(text(), nameFont(), std::max(10, width));
}

void CategorySymbolButton::drawName(QPainter *painter, const QRect &rect) const
{
    LedgerWrappedText::draw(painter,
                            QRect(rect.topLeft(), QSize(std::max(10, rect.width()), rect.height())),
                            text(), nameFont(), Qt::AlignHCenter | Qt::AlignTop);
}
