/*
 * Builds the fonts and labels of the text styles. The two label makers differ in where font and
 * ink come from: ledgerLabel starts from the application font and fixes a palette role,
 * ledgerSurfaceLabel starts from the new label's own font and fixes a role only for secondary
 * text.
 */
#include "foundation/LedgerLabel.h"

#include "foundation/LedgerWrappingLabel.h"

#include <QGuiApplication>
#include <QLabel>

QFont ledgerFont(LedgerTextSize::TextStyle style, std::optional<QFont::Weight> weight)
{
    QFont font = LedgerTextSize::font(QGuiApplication::font(), style);
    if (weight)
        font.setWeight(*weight);
    return font;
}

QLabel *ledgerLabel(LedgerTextSize::TextStyle style, bool secondary, bool wraps, QWidget *parent)
{
    QLabel *text = wraps
        ? new LedgerWrappingLabel(QString(), parent, LedgerWrappingLabel::IdealWidth::paragraph)
        : new QLabel(parent);
    text->setTextFormat(Qt::PlainText);
    text->setFont(ledgerFont(style));
    text->setForegroundRole(secondary ? QPalette::PlaceholderText : QPalette::WindowText);
    return text;
}

QLabel *ledgerSurfaceLabel(LedgerTextSize::TextStyle style, bool secondary, bool wraps,
                           QWidget *parent)
{
    QLabel *label = wraps
        ? new LedgerWrappingLabel(QString(), parent, LedgerWrappingLabel::IdealWidth::paragraph)
        : new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(LedgerTextSize::font(label->font(), style));
    // Left unset, the role is chosen by Qt to suit the background role, such as Text over Base.
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}
