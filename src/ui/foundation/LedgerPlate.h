#pragma once

#include "foundation/LedgerTheme.h"

#include <QPointer>
#include <QWidget>

// The colour of a plate in a scheme: LedgerTheme::background, LedgerTheme::selected, …
using LedgerPlateFill = QColor (*)(LedgerTheme::ColorScheme);

// Paints the whole of `widget` as a rounded plate in a theme colour of its palette's scheme, so
// it follows a change of scheme.
void paintLedgerPlate(QWidget &widget, LedgerPlateFill fill, qreal radius);

// A widget that is only a rounded plate, behind what it holds.
class LedgerPlate : public QWidget
{
public:
    LedgerPlate(LedgerPlateFill fill, qreal radius, QWidget *parent = nullptr);

    // The plate is the box of a frameless text field it holds (a search field beside its
    // symbol): it draws the focus ring along its edge while the keyboard has brought the focus
    // to the field.
    void ringFocusOf(QWidget *field);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LedgerPlateFill m_fill;
    qreal m_radius;
    QPointer<QWidget> m_field;
};
