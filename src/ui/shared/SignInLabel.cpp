/*
 * Resolves a tone to a theme colour for the palette in force and keeps three text widgets drawn in
 * it. The label and the link write that colour into their own palette, the value writes ink over a
 * transparent base, and each does so again on a palette change. Since writing a palette raises
 * that same event, each compares before it writes. The value also reports its height for a width,
 * measured in a separate document, so a layout can give it the lines its text needs.
 */
#include "shared/SignInLabel.h"

#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QTextDocument>
#include <QtMath>

QColor signInToneColour(SignInTone tone, const QPalette &palette)
{
    const auto scheme = LedgerTheme::scheme(palette);
    switch (tone) {
    case SignInTone::ink:
        return LedgerTheme::ink(scheme);
    case SignInTone::muted:
        return LedgerTheme::muted(scheme);
    case SignInTone::accent:
        return LedgerTheme::accent(scheme);
    case SignInTone::danger:
        return LedgerTheme::danger(scheme);
    }
    // Reached only by a value outside the enumeration; ink is the fallback.
    return LedgerTheme::ink(scheme);
}

SignInLabel::SignInLabel(LedgerTextSize::TextStyle style, SignInTone tone, bool wraps,
                         QWidget *parent)
    : LedgerWrappingLabel(QString(), parent, LedgerWrappingLabel::IdealWidth::paragraph),
      m_tone(tone)
{
    // Its own tone, whatever role a form around it draws its text with.
    setForegroundRole(QPalette::WindowText);
    setTextFormat(Qt::PlainText);
    setWordWrap(wraps);
    setAlignment(Qt::AlignLeading | Qt::AlignTop);
    setFont(LedgerTextSize::font(style));
    applyTone();
}

void SignInLabel::setTone(SignInTone tone)
{
    if (tone == m_tone)
        return;
    m_tone = tone;
    applyTone();
}

void SignInLabel::setWeight(QFont::Weight weight)
{
    QFont styled = font();
    styled.setWeight(weight);
    setFont(styled);
}

void SignInLabel::changeEvent(QEvent *event)
{
    LedgerWrappingLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTone();
}

void SignInLabel::applyTone()
{
    const QColor colour = signInToneColour(m_tone, palette());
    // Ends the recursion: setPalette() below raises PaletteChange, changeEvent() calls this again,
    // and that second pass finds the colour already in place.
    if (palette().color(QPalette::WindowText) == colour)
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

SignInLink::SignInLink(LedgerTextSize::TextStyle style, QWidget *parent) : QPushButton(parent)
{
    setForegroundRole(QPalette::ButtonText);
    setFlat(true);
    LedgerStyle::setButtonKind(this, LedgerStyle::ButtonKind::link);
    setCursor(Qt::PointingHandCursor);
    setFont(LedgerTextSize::font(style));
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    applyTone();
}

void SignInLink::setTone(SignInTone tone)
{
    m_tone = tone;
    applyTone();
}

void SignInLink::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    applyTone();
}

void SignInLink::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTone();
}

void SignInLink::applyTone()
{
    const QColor colour = signInToneColour(m_tone, palette());
    // Done before the colour check, since a new symbol can arrive while the tone's colour stays
    // the same.
    if (!m_symbol.isEmpty())
        setIcon(SymbolIcon::icon(m_symbol, colour));
    if (palette().color(QPalette::Active, QPalette::ButtonText) == colour)
        return;
    // The disabled group keeps the theme's dimmed text.
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::ButtonText, colour);
    colours.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    setPalette(colours);
}

SignInValue::SignInValue(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFont(LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline));
    document()->setDocumentMargin(0);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // sizePolicy() returns a copy, so the flag takes effect only once the copy is set back.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    applyColours();
}

void SignInValue::setValue(const QString &value)
{
    // An equal value leaves the text alone, because setPlainText() would drop the user's
    // selection.
    if (value == toPlainText())
        return;
    setPlainText(value);
    updateGeometry();
}

namespace {

// The height of `text` in `font`, wrapped as a value wraps at `width` (unbounded when negative).
int valueHeight(const QString &text, const QFont &font, qreal width)
{
    // A document of its own, so measuring at a trial width does not rewrap the text on screen.
    // Font, margin and wrap mode have to match the widget's, or the height would not fit what is
    // drawn.
    QTextDocument measure;
    measure.setDefaultFont(font);
    measure.setDocumentMargin(0);
    QTextOption option = measure.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    measure.setDefaultTextOption(option);
    // An empty value is measured as a space and still takes the height of one line.
    measure.setPlainText(text.isEmpty() ? QStringLiteral(" ") : text);
    measure.setTextWidth(width);
    return qCeil(measure.size().height());
}

} // namespace

int SignInValue::heightForWidth(int width) const
{
    // A width of zero or less is measured as 1, because a negative one would turn wrapping off.
    return valueHeight(toPlainText(), font(), std::max(width, 1));
}

QSize SignInValue::sizeHint() const
{
    // The hint follows the current width: at 300 the text is measured at 300, at 10 it is measured
    // at 40.
    const int width = std::max(this->width(), 40);
    return { width, heightForWidth(width) };
}

QSize SignInValue::minimumSizeHint() const
{
    // Narrow, and one line high: a layout asks heightForWidth() for the height at the width it
    // gives, and a height taken at the narrowest width (or at whatever width the value had
    // before it was laid out) would hold the page at that many lines.
    return { 40, valueHeight(QStringLiteral(" "), font(), -1) };
}

void SignInValue::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // sizeHint() depends on the width just set, so the layout has to ask again.
    updateGeometry();
}

void SignInValue::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void SignInValue::applyColours()
{
    const QColor ink = signInToneColour(SignInTone::ink, palette());
    // Both colours are compared, as a new palette may replace either one.
    if (palette().color(QPalette::Text) == ink
        && palette().color(QPalette::Base) == QColor(Qt::transparent))
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::Text, ink);
    colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
}
