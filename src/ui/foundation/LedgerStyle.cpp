#include "foundation/LedgerStyle.h"

#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace {

const char *const kKindProperty = "ledgerButtonKind";
const char *const kPressProperty = "ledgerPress";

void drawPrimary(const QStyleOptionButton &option, QPainter *painter, bool creation)
{
    const auto scheme = LedgerTheme::scheme(option.palette);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool pressed = option.state & QStyle::State_Sunken;
    QColor fill = enabled ? (creation ? LedgerTheme::creation(scheme) : LedgerTheme::accent(scheme))
                          : LedgerTheme::rule(scheme);
    const QColor text = !enabled ? LedgerTheme::muted(scheme)
        : creation               ? LedgerTheme::onCreation()
                                 : LedgerTheme::onAccent(scheme);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(enabled && pressed ? 0.82 : 1.0);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(QRectF(option.rect), 8, 8);
    painter->setOpacity(1.0);
    painter->setPen(text);
    painter->drawText(option.rect, Qt::AlignCenter | Qt::TextShowMnemonic, option.text);
    painter->restore();
}

void drawCornerEntry(const QStyleOptionButton &option, QPainter *painter, double press)
{
    const auto scheme = LedgerTheme::scheme(option.palette);
    const bool enabled = option.state & QStyle::State_Enabled;
    const QRectF bounds = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const double scale = 1.0 - 0.06 * press;
    painter->translate(bounds.center());
    painter->scale(scale, scale);
    painter->translate(-bounds.center());
    painter->setOpacity(1.0 - 0.2 * press);
    painter->setPen(Qt::NoPen);
    painter->setBrush(enabled ? LedgerTheme::creation(scheme) : LedgerTheme::rule(scheme));
    painter->drawEllipse(bounds);
    if (enabled) {
        QColor ring(Qt::white);
        ring.setAlphaF(0.42f);
        painter->setPen(QPen(ring, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    const QColor symbol = enabled ? QColor(Qt::white) : LedgerTheme::muted(scheme);
    const QSizeF side(22, 22);
    const QRectF target(bounds.center() - QPointF(side.width() / 2, side.height() / 2), side);
    painter->drawPixmap(target,
                        SymbolIcon::pixmap(QStringLiteral("plus"), side.toSize(), symbol,
                                           painter->device()->devicePixelRatioF()),
                        QRectF());
    painter->restore();
}

} // namespace

LedgerStyle::LedgerStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }

void LedgerStyle::setButtonKind(QAbstractButton *button, ButtonKind kind)
{
    button->setProperty(kKindProperty, int(kind));
    button->updateGeometry();
    button->update();
}

LedgerStyle::ButtonKind LedgerStyle::buttonKind(const QWidget *widget)
{
    if (!widget)
        return ButtonKind::standard;
    const QVariant kind = widget->property(kKindProperty);
    return kind.isValid() ? ButtonKind(kind.toInt()) : ButtonKind::standard;
}

void LedgerStyle::polish(QPalette &palette)
{
    palette = LedgerTheme::palette(LedgerTheme::scheme(palette));
}

QPalette LedgerStyle::standardPalette() const
{
    return LedgerTheme::palette(LedgerTheme::ColorScheme::light);
}

void LedgerStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    const ButtonKind kind = buttonKind(widget);
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element == CE_PushButton && button && kind != ButtonKind::standard) {
        if (kind == ButtonKind::cornerEntry)
            drawCornerEntry(*button, painter, widget->property(kPressProperty).toDouble());
        else
            drawPrimary(*button, painter, kind == ButtonKind::creation);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize LedgerStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                    const QSize &contents, const QWidget *widget) const
{
    const ButtonKind kind = buttonKind(widget);
    if (type == CT_PushButton && (kind == ButtonKind::primary || kind == ButtonKind::creation))
        return QSize(contents.width() + 32, std::max(32, contents.height() + 12));
    if (type == CT_PushButton && kind == ButtonKind::cornerEntry)
        return QSize(48, 48);
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

QFont LedgerStyle::sectionTabFont(const QFont &base, bool selected)
{
    QFont font = base;
    font.setWeight(selected ? QFont::DemiBold : QFont::Normal);
    return font;
}

void LedgerStyle::drawSectionTab(QPainter *painter, const QRect &rect, const QString &text,
                                 const QFont &font, bool selected, bool pressed,
                                 const QPalette &palette)
{
    const auto scheme = LedgerTheme::scheme(palette);
    const QColor colour = selected ? LedgerTheme::accent(scheme) : LedgerTheme::ink(scheme);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(pressed ? 0.65 : 1.0);
    painter->setFont(sectionTabFont(font, selected));
    painter->setPen(colour);
    const QRect textArea
        = rect.adjusted(kSectionTabPadding, 0, -kSectionTabPadding, -kSectionTabBottom);
    painter->drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text);
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRoundedRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 2), 1, 1);
    }
    painter->restore();
}
