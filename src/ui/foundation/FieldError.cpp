/*
 * Sets up a caption line that starts hidden, and keeps its colour in step with the tone and the
 * palette. Both a new tone and a palette change end in applyColour, which writes only what
 * differs.
 */
#include "foundation/FieldError.h"

#include "foundation/FormMessage.h"
#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"

#include <QEvent>

FieldError::FieldError(QWidget *parent)
    : LedgerWrappingLabel(QString(), parent, IdealWidth::paragraph)
{
    // Its own colour, whatever role a form around it draws its text with.
    setForegroundRole(QPalette::WindowText);
    setAlignment(Qt::AlignLeading | Qt::AlignTop);
    setFont(ledgerFont(LedgerTextSize::TextStyle::caption));
    hide();
    applyColour();
}

void FieldError::setMessage(const std::optional<QString> &message, Tone tone)
{
    // The tone is settled before the message is shown, so the line does not appear in the previous
    // tone's colour.
    if (m_tone != tone) {
        m_tone = tone;
        applyColour();
    }
    showFormMessage(this, message);
}

void FieldError::changeEvent(QEvent *event)
{
    LedgerWrappingLabel::changeEvent(event);
    // A change of scheme reaches the line as a new palette.
    if (event->type() == QEvent::PaletteChange)
        applyColour();
}

void FieldError::applyColour()
{
    // A note only switches the role; WindowText holds the danger colour in either tone, ready for
    // the switch back.
    const QPalette::ColorRole role
        = m_tone == Tone::note ? QPalette::PlaceholderText : QPalette::WindowText;
    if (foregroundRole() != role)
        setForegroundRole(role);
    const QColor colour = LedgerTheme::danger(LedgerTheme::scheme(palette()));
    // setPalette below raises another PaletteChange, which leads back here through changeEvent;
    // this return ends the round.
    if (palette().color(QPalette::WindowText) == colour)
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}
