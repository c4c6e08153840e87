#include "foundation/LedgerNameChooser.h"

#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

LedgerNameChooser::LedgerNameChooser(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QSize LedgerNameChooser::minimumSizeHint() const
{
    QSize hint = QComboBox::minimumSizeHint();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(QLatin1Char('x')) * kNarrowestCharacters,
                     fontMetrics().height());
    hint.setWidth(std::min(
        hint.width(), style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).width()));
    return hint;
}
