#include "categories/CategorySymbolButton.h"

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
    return QFontMetrics(nameFont())
        .boundingRect(QRect(0, 0, std::max(10, width), 10000), Qt::AlignHCenter | Qt::TextWordWrap,
                      text())
        .height();
}
