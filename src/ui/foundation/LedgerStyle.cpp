#include "foundation/LedgerStyle.h"

#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/MessageBoxText.h"
#include "foundation/QtPart.h"
#include "foundation/SymbolIcon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionMenuItem>
#include <QStyleOptionToolButton>
#include <QTableView>

#include <algorithm>

namespace {

const char *const kKindProperty = "ledgerButtonKind";
const char *const kPressProperty = "ledgerPress";
const char *const kPaddingProperty = "ledgerButtonPadding";
const char *const kVerticalPaddingProperty = "ledgerButtonVerticalPadding";
const char *const kRadiusProperty = "ledgerButtonRadius";

// Space between a button's icon and its text.
constexpr int kIconGap = 6;
// Padding of a text link: enough room for the focus ring around its text.
constexpr int kLinkPadding = 4;
// Padding of a plain tool button around its icon and text.
constexpr int kToolPadding = 8;
constexpr int kToolMinimumHeight = 28;
constexpr int kInputMinimumHeight = 34;
constexpr int kInputTextInset = 10;
// The room a choice box keeps for its chevron at the trailing edge, and the chevron's size.
constexpr int kComboArrowRoom = 28;
constexpr int kComboArrowSize = 12;
constexpr int kComboFieldSlack = 16;
// The corners of a check box.
constexpr qreal kChoiceRadius = 3.5;

LedgerTheme::ColorScheme schemeOf(const QStyleOption &option)
{
    return LedgerTheme::scheme(option.palette);
}

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// The rule colour moved a little towards the muted one: the fill of a hovered secondary button.
QColor hoverFill(LedgerTheme::ColorScheme scheme)
{
    const QColor rule = LedgerTheme::rule(scheme);
    const QColor muted = LedgerTheme::muted(scheme);
    const auto mix = [](int a, int b) {
        return a + (b - a) * 15 / 100;
    };
    return QColor(mix(rule.red(), muted.red()), mix(rule.green(), muted.green()),
                  mix(rule.blue(), muted.blue()));
}

// A check box or radio button's indicator, drawn from the theme so that an empty box keeps a
// visible outline on the dark surfaces too: the outline in the muted ink, a chosen box filled
// with the accent and marked in the colour that reads on it.
void drawChoiceIndicator(QPainter *painter, const QStyleOption &option, bool radio)
{
    const LedgerTheme::ColorScheme scheme = schemeOf(option);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool partial = option.state & QStyle::State_NoChange;
    const bool on = partial || (option.state & QStyle::State_On);
    const QRectF area = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal side = std::min(area.width(), area.height());
    const QRectF box(area.center().x() - side / 2, area.center().y() - side / 2, side, side);

    QPainterPath shape;
    if (radio)
        shape.addEllipse(box);
    else
        shape.addRoundedRect(box, kChoiceRadius, kChoiceRadius);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (on) {
        painter->fillPath(shape,
                          enabled ? LedgerTheme::accent(scheme) : LedgerTheme::muted(scheme));
    } else {
        painter->fillPath(shape, LedgerTheme::surface(scheme));
        painter->setPen(
            QPen(enabled ? LedgerTheme::muted(scheme) : LedgerTheme::rule(scheme), 1.2));
        painter->drawPath(shape);
    }
    if (on) {
        const QColor mark = enabled ? LedgerTheme::onAccent(scheme) : LedgerTheme::surface(scheme);
        const auto at = [&box](qreal x, qreal y) {
            return QPointF(box.left() + box.width() * x, box.top() + box.height() * y);
        };
        if (radio) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(mark);
            painter->drawEllipse(box.center(), side * 0.2, side * 0.2);
        } else {
            painter->setPen(
                QPen(mark, std::max(1.6, side / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            if (partial) {
                painter->drawLine(at(0.28, 0.5), at(0.72, 0.5));
            } else {
                const QPointF tick[] = { at(0.26, 0.52), at(0.43, 0.69), at(0.75, 0.33) };
                painter->drawPolyline(tick, 3);
            }
        }
    }
    painter->restore();
}

// A question's answer that destroys or drops something (sign out, discard, revoke) reads in the
// danger colour, so it never looks like the safe way out.
bool isDestructiveAnswer(const QWidget *widget)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    const auto *box = button ? qobject_cast<const QMessageBox *>(button->window()) : nullptr;
    return box
        && box->buttonRole(const_cast<QAbstractButton *>(button)) == QMessageBox::DestructiveRole;
}

// Whether `widget` measures its text as wrapping and so must have it drawn that way.
bool wrapsText(const QWidget *widget)
{
    return widget && widget->property(LedgerWrappedText::kStyleProperty).toBool();
}

// An icon and the lines of a wrapping text beside it, as a push button, a check box or a tool
// button shows them: one block, centred in `rect` or at its leading edge, the lines aligned among
// themselves the same way. The layout direction puts the icon first on its side; the text keeps
// its own direction (a menu button runs right to left only to put its chevron after the text).
struct WrappedLabel
{
    QRect rect;
    QString text;
    QFont font;
    QColor ink;
    // Null for none.
    QIcon icon;
    QSize iconSize;
    // Between the icon and the text.
    int gap = 0;
    // Room the control keeps free beside its text, which it counted when it measured the text.
    int slack = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool enabled = true;
    bool centred = false;
};

void drawWrappedLabel(QPainter *painter, const WrappedLabel &label)
{
    const QRect &rect = label.rect;
    const bool hasIcon = !label.icon.isNull();
    const int iconWidth = hasIcon ? label.iconSize.width() : 0;
    const int gap = hasIcon && !label.text.isEmpty() ? label.gap : 0;
    const int room = rect.width() - iconWidth - gap - label.slack;
    // Laid out in the room the control measured them in, so they break where it counted on.
    const LedgerWrappedText::Lines lines(label.text, label.font, room,
                                         label.centred ? Qt::AlignHCenter : Qt::AlignLeft,
                                         Qt::LayoutDirectionAuto);
    const int widest = label.text.isEmpty() ? 0 : lines.size().width();
    const int whole = iconWidth + gap + widest;
    const int left = rect.left() + (label.centred ? std::max(0, (rect.width() - whole) / 2) : 0);
    if (hasIcon) {
        const QRect iconArea(left, rect.top() + (rect.height() - label.iconSize.height()) / 2,
                             label.iconSize.width(), label.iconSize.height());
        label.icon.paint(painter, QStyle::visualRect(label.direction, rect, iconArea),
                         Qt::AlignCenter, label.enabled ? QIcon::Normal : QIcon::Disabled);
    }
    if (widest == 0)
        return;
    const QRect textArea(left + iconWidth + gap, rect.top(), widest, rect.height());
    painter->save();
    painter->setPen(label.ink);
    // The lines stand where they align within the room; the block of them goes to its place.
    lines.draw(painter,
               QPointF(QStyle::visualRect(label.direction, rect, textArea).left()
                           - lines.textRect().left(),
                       rect.top() + (rect.height() - lines.size().height()) / 2.0));
    painter->restore();
}

// A wrapping button's icon and its text in as many lines as `rect` needs, centred together.
void drawWrappedButtonLabel(const QStyleOptionButton &option, QPainter *painter, const QRect &rect,
                            const QColor &text)
{
    drawWrappedLabel(painter,
                     { .rect = rect,
                       .text = option.text,
                       .font = painter->font(),
                       .ink = text,
                       .icon = option.icon,
                       .iconSize = option.iconSize,
                       .gap = kIconGap,
                       .direction = option.direction,
                       .enabled = bool(option.state & QStyle::State_Enabled),
                       .centred = true });
}

// A wrapping tool button's icon and the lines of its text beside it, together at the leading
// edge as a tool button puts its label; the lines keep to the left among themselves. The text
// has a space's room either side, as LedgerWrappingToolButton measures it.
void drawWrappedToolButtonLabel(const QStyleOptionToolButton &option, QPainter *painter)
{
    const bool hasIcon = option.toolButtonStyle != Qt::ToolButtonTextOnly;
    drawWrappedLabel(painter,
                     { .rect = option.rect,
                       .text = option.text,
                       .font = option.font,
                       .ink = option.palette.color(QPalette::ButtonText),
                       .icon = hasIcon ? option.icon : QIcon(),
                       .iconSize = option.iconSize,
                       .gap = 4,
                       .slack = 2 * QFontMetrics(option.font).horizontalAdvance(QLatin1Char(' ')),
                       .direction = option.direction,
                       .enabled = bool(option.state & QStyle::State_Enabled) });
}

// A wrapping check box's icon and lines beside its box, starting where one line would.
void drawWrappedCheckBoxLabel(const QStyleOptionButton &option, QPainter *painter)
{
    drawWrappedLabel(painter,
                     { .rect = option.rect,
                       .text = option.text,
                       .font = painter->font(),
                       .ink = option.palette.color(QPalette::WindowText),
                       .icon = option.icon,
                       .iconSize = option.iconSize,
                       .gap = 4,
                       .direction = option.direction,
                       .enabled = bool(option.state & QStyle::State_Enabled) });
}

// A button's icon and text, side by side and centred together in `rect`.
void drawButtonLabel(const QStyleOptionButton &option, QPainter *painter, const QRect &rect,
                     const QColor &text)
{
    const bool enabled = option.state & QStyle::State_Enabled;
    const QFontMetrics metrics = option.fontMetrics;
    const bool hasIcon = !option.icon.isNull();
    const int textWidth
        = option.text.isEmpty() ? 0 : metrics.size(Qt::TextShowMnemonic, option.text).width();
    const int iconWidth = hasIcon ? option.iconSize.width() : 0;
    const int gap = hasIcon && textWidth > 0 ? kIconGap : 0;
    const int whole = iconWidth + gap + textWidth;
    int left = rect.left() + std::max(0, (rect.width() - whole) / 2);
    if (hasIcon) {
        const QRect iconArea(left, rect.top() + (rect.height() - option.iconSize.height()) / 2,
                             option.iconSize.width(), option.iconSize.height());
        option.icon.paint(painter, QStyle::visualRect(option.direction, rect, iconArea),
                          Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        left += iconWidth + gap;
    }
    if (textWidth > 0) {
        const QRect textArea(left, rect.top(), std::min(textWidth, rect.right() + 1 - left),
                             rect.height());
        painter->setPen(text);
        painter->drawText(QStyle::visualRect(option.direction, rect, textArea),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, option.text);
    }
}

void drawFilledButton(const QStyleOptionButton &option, QPainter *painter,
                      LedgerStyle::ButtonKind kind, const LedgerStyle::ButtonShape &shape,
                      bool destructive, bool wraps)
{
    const auto scheme = schemeOf(option);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const bool hovered = enabled && (option.state & QStyle::State_MouseOver);
    const bool flat = option.features & QStyleOptionButton::Flat;

    QColor fill;
    QColor text = option.palette.color(QPalette::ButtonText);
    qreal fillOpacity = 1.0;
    // An accent or creation fill, on which the focus ring goes inside in the text's colour.
    bool strongFill = false;
    switch (kind) {
    case LedgerStyle::ButtonKind::primary:
    case LedgerStyle::ButtonKind::creation: {
        strongFill = true;
        const bool creation = kind == LedgerStyle::ButtonKind::creation;
        fill = !enabled ? LedgerTheme::rule(scheme)
            : creation  ? LedgerTheme::creation(scheme)
                        : LedgerTheme::accent(scheme);
        text = !enabled ? LedgerTheme::muted(scheme)
            : creation  ? LedgerTheme::onCreation()
                        : LedgerTheme::onAccent(scheme);
        fillOpacity = enabled && pressed ? 0.82 : 1.0;
        break;
    }
    case LedgerStyle::ButtonKind::prominent:
    case LedgerStyle::ButtonKind::prominentLightAccent: {
        strongFill = true;
        const bool lightAccent = kind == LedgerStyle::ButtonKind::prominentLightAccent;
        // The title takes the text colour made for the accent it stands on: white on the light
        // scheme's deep blue, dark on the dark scheme's pale one, where white would hardly read.
        const LedgerTheme::ColorScheme tint
            = lightAccent ? LedgerTheme::ColorScheme::light : scheme;
        fill = !enabled ? LedgerTheme::rule(scheme) : LedgerTheme::accent(tint);
        text = enabled ? LedgerTheme::onAccent(tint) : LedgerTheme::muted(scheme);
        fillOpacity = enabled && pressed ? 0.82 : 1.0;
        break;
    }
    case LedgerStyle::ButtonKind::standard:
        if (enabled && destructive)
            text = LedgerTheme::danger(scheme);
        if (enabled && !flat && (option.state & QStyle::State_On)) {
            // A checked button is the chosen one of its group (a segment, a mode): it must
            // read as chosen at a glance, not as a slightly pressed one.
            fill = LedgerTheme::accent(scheme);
            text = LedgerTheme::onAccent(scheme);
            fillOpacity = (option.state & QStyle::State_Sunken) ? 0.82 : 1.0;
            strongFill = true;
        } else if (flat) {
            if (enabled && (pressed || hovered))
                fill = withAlpha(LedgerTheme::rule(scheme), pressed ? 1.0 : 0.7);
        } else {
            fill = hovered && !pressed ? hoverFill(scheme) : LedgerTheme::rule(scheme);
            fillOpacity = !enabled ? 0.6 : pressed ? 0.82 : 1.0;
        }
        break;
    case LedgerStyle::ButtonKind::link:
    case LedgerStyle::ButtonKind::cornerEntry:
        break;
    }

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (fill.isValid()) {
        painter->setOpacity(fillOpacity);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(option.rect), shape.radius, shape.radius);
        painter->setOpacity(1.0);
    }
    if (kind == LedgerStyle::ButtonKind::link && enabled && pressed)
        painter->setOpacity(0.65);
    if (wraps) {
        // The text wraps in the room its button measured it in.
        const int padding
            = kind == LedgerStyle::ButtonKind::link ? kLinkPadding : shape.horizontalPadding;
        drawWrappedButtonLabel(option, painter, option.rect.adjusted(padding, 0, -padding, 0),
                               text);
    } else {
        const int padding
            = kind == LedgerStyle::ButtonKind::link ? kLinkPadding : shape.horizontalPadding / 2;
        drawButtonLabel(option, painter, option.rect.adjusted(padding, 0, -padding, 0), text);
    }
    painter->restore();
    if (!LedgerStyle::showsFocusRing(option))
        return;
    if (strongFill) {
        LedgerStyle::drawFocusRingOnFill(painter, QRectF(option.rect), shape.radius, text);
        return;
    }
    LedgerStyle::drawFocusRing(painter, QRectF(option.rect),
                               kind == LedgerStyle::ButtonKind::link ? 4.0 : shape.radius,
                               option.palette);
}

void drawCornerEntry(const QStyleOptionButton &option, QPainter *painter, double press)
{
    const auto scheme = schemeOf(option);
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
    // The plus is a 21-point symbol in the fixed circle.
    const QSizeF side(21, 21);
    const QRectF target(bounds.center() - QPointF(side.width() / 2, side.height() / 2), side);
    painter->drawPixmap(target,
                        SymbolIcon::pixmap(QStringLiteral("plus"), side.toSize(), symbol,
                                           painter->device()->devicePixelRatioF()),
                        QRectF());
    painter->restore();
    if (LedgerStyle::showsFocusRing(option))
        LedgerStyle::drawFocusRing(painter, QRectF(option.rect), option.rect.width() / 2.0,
                                   option.palette);
}

// A tool button that is raised only under the pointer: no border, a soft fill while hovered,
// pressed or checked, and no menu arrow (its content says what it opens).
void drawPlainToolButton(const QStyle *style, const QStyleOptionToolButton &option,
                         QPainter *painter, const QWidget *widget)
{
    const auto scheme = schemeOf(option);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool pressed = option.state & (QStyle::State_Sunken | QStyle::State_On);
    const bool hovered = option.state & QStyle::State_MouseOver;
    if (enabled && (pressed || hovered)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(withAlpha(LedgerTheme::rule(scheme), pressed ? 1.0 : 0.7));
        painter->drawRoundedRect(QRectF(option.rect), 6, 6);
        painter->restore();
    }
    QStyleOptionToolButton label = option;
    label.state &= ~(QStyle::State_Sunken | QStyle::State_On);
    const int inset = option.toolButtonStyle == Qt::ToolButtonIconOnly ? 0 : kToolPadding;
    label.rect = option.rect.adjusted(inset, 0, -inset, 0);
    style->drawControl(QStyle::CE_ToolButtonLabel, &label, painter, widget);
    if (LedgerStyle::showsFocusRing(option))
        LedgerStyle::drawFocusRing(painter, QRectF(option.rect), 6, option.palette);
}

// Where the parts of a scroll bar lie: the groove is the whole bar (no arrow buttons), the
// thumb's length shows the visible share of the content.
QRect scrollBarPart(const QStyleOptionSlider &bar, QStyle::SubControl part)
{
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const QRect groove = bar.rect;
    const int length = horizontal ? groove.width() : groove.height();
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    int thumb = length;
    if (range > 0) {
        const qint64 share = qint64(bar.pageStep) * length / (range + bar.pageStep);
        thumb = int(std::clamp<qint64>(share, LedgerStyle::kScrollBarMinimumThumb, length));
    }
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      length - thumb, bar.upsideDown);
    const auto span = [&](int from, int size) {
        return horizontal ? QRect(groove.left() + from, groove.top(), size, groove.height())
                          : QRect(groove.left(), groove.top() + from, groove.width(), size);
    };
    switch (part) {
    case QStyle::SC_ScrollBarGroove:
        return groove;
    case QStyle::SC_ScrollBarSlider:
        return span(start, thumb);
    case QStyle::SC_ScrollBarSubPage:
        return span(0, start);
    case QStyle::SC_ScrollBarAddPage:
        return span(start + thumb, length - start - thumb);
    default:
        return {};
    }
}

void drawScrollBar(const QStyleOptionSlider &bar, QPainter *painter)
{
    if (bar.maximum <= bar.minimum)
        return;
    const auto scheme = schemeOf(bar);
    const bool active = bar.state & QStyle::State_MouseOver
        || (bar.activeSubControls & QStyle::SC_ScrollBarSlider && bar.state & QStyle::State_Sunken);
    // A thin thumb at the far edge that widens under the pointer; the track stays clear.
    const qreal thickness = active ? 8 : 6;
    const QRectF thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    QRectF shape = thumb;
    if (bar.orientation == Qt::Horizontal) {
        shape.setTop(thumb.bottom() + 1 - 2 - thickness);
        shape.setHeight(thickness);
        shape.adjust(2, 0, -2, 0);
    } else {
        shape.setLeft(thumb.right() + 1 - 2 - thickness);
        shape.setWidth(thickness);
        shape.adjust(0, 2, 0, -2);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(LedgerTheme::muted(scheme), active ? 0.75 : 0.5));
    painter->drawRoundedRect(shape, thickness / 2, thickness / 2);
    painter->restore();
}

QSize pushButtonSize(const QStyleOptionButton &button, LedgerStyle::ButtonKind kind,
                     const LedgerStyle::ButtonShape &shape, const QSize &contents)
{
    // QPushButton counts 4 points between icon and text; the label puts its own gap.
    const int iconGap = button.icon.isNull() || button.text.isEmpty() ? 0 : kIconGap - 4;
    switch (kind) {
    case LedgerStyle::ButtonKind::cornerEntry:
        return QSize(48, 48);
    case LedgerStyle::ButtonKind::link:
        return QSize(contents.width() + iconGap + 2 * kLinkPadding, contents.height() + 6);
    case LedgerStyle::ButtonKind::standard:
    case LedgerStyle::ButtonKind::primary:
    case LedgerStyle::ButtonKind::creation:
    case LedgerStyle::ButtonKind::prominent:
    case LedgerStyle::ButtonKind::prominentLightAccent:
        break;
    }
    return QSize(
        contents.width() + iconGap + 2 * shape.horizontalPadding,
        std::max(LedgerStyle::kButtonMinimumHeight, contents.height() + 2 * shape.verticalPadding));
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

void LedgerStyle::setButtonShape(QAbstractButton *button, const ButtonShape &shape)
{
    button->setProperty(kPaddingProperty, shape.horizontalPadding);
    button->setProperty(kVerticalPaddingProperty, shape.verticalPadding);
    button->setProperty(kRadiusProperty, shape.radius);
    button->updateGeometry();
    button->update();
}

LedgerStyle::ButtonShape LedgerStyle::buttonShape(const QWidget *widget)
{
    ButtonShape shape;
    if (!widget)
        return shape;
    if (const QVariant padding = widget->property(kPaddingProperty); padding.isValid())
        shape.horizontalPadding = padding.toInt();
    if (const QVariant padding = widget->property(kVerticalPaddingProperty); padding.isValid())
        shape.verticalPadding = padding.toInt();
    if (const QVariant radius = widget->property(kRadiusProperty); radius.isValid())
        shape.radius = radius.toReal();
    return shape;
}

void LedgerStyle::polish(QPalette &palette)
{
    palette = LedgerTheme::palette(LedgerTheme::scheme(palette));
}

void LedgerStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    auto *box = qobject_cast<QMessageBox *>(widget);
    if (box) {
        // The title is the box's heading. Its width is left to the box: the box measures the
        // title unwrapped, in this font, to decide whether it must wrap, and a minimum width set
        // here would hide the title's real width from it (on a wide screen a long title then
        // stayed on one line, cut off).
        if (auto *title = qtPart<QLabel>(box, "qt_msgbox_label")) {
            QFont heading = title->font();
            heading.setWeight(QFont::DemiBold);
            title->setFont(heading);
        }
    }
    // The box sizes itself to its narrowest layout; a wide column for the explanation keeps a
    // sentence on one or two lines. The explanation's label is also met on its own: a box that
    // is up already makes it when it is first given an explanation.
    if (auto *label = qobject_cast<QLabel *>(widget))
        box = qobject_cast<QMessageBox *>(label->parentWidget());
    if (box && !box->informativeText().isEmpty()) {
        if (auto *text = qtPart<QLabel>(box, "qt_msgbox_informativelabel"))
            text->setMinimumWidth(kAlertTextWidth);
    }
    if (box)
        MessageBoxText::wrapAtWordsFirst(box);
}

QIcon LedgerStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                const QWidget *widget) const
{
    const QPalette palette = option ? option->palette
        : widget                    ? widget->palette()
                                    : QApplication::palette();
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette);
    // A message box's symbol: the theme's line drawings, a warning in the danger colour.
    switch (icon) {
    case SP_MessageBoxInformation:
        return SymbolIcon::icon(QStringLiteral("info.circle"), LedgerTheme::accent(scheme));
    case SP_MessageBoxQuestion:
        return SymbolIcon::icon(QStringLiteral("questionmark.circle"), LedgerTheme::accent(scheme));
    case SP_MessageBoxWarning:
        return SymbolIcon::icon(QStringLiteral("exclamationmark.triangle"),
                                LedgerTheme::danger(scheme));
    case SP_MessageBoxCritical:
        return SymbolIcon::icon(QStringLiteral("exclamationmark.circle"),
                                LedgerTheme::danger(scheme));
    default:
        break;
    }
    if (icon != SP_ArrowLeft && icon != SP_ArrowRight && icon != SP_ArrowBack
        && icon != SP_ArrowForward)
        return QProxyStyle::standardIcon(icon, option, widget);
    // A calendar's arrows stand on its navigation bar, drawn in the highlight colour.
    const QColor colour = qobject_cast<const QCalendarWidget *>(widget)
        ? palette.color(QPalette::HighlightedText)
        : palette.color(QPalette::ButtonText);
    const bool left = (icon == SP_ArrowLeft)
        || (icon == SP_ArrowBack && !(widget && widget->isRightToLeft()))
        || (icon == SP_ArrowForward && widget && widget->isRightToLeft());
    return SymbolIcon::icon(left ? QStringLiteral("chevron.left") : QStringLiteral("chevron.right"),
                            colour);
}

QPalette LedgerStyle::standardPalette() const
{
    return LedgerTheme::palette(LedgerTheme::ColorScheme::light);
}

bool LedgerStyle::showsFocusRing(const QStyleOption &option)
{
    return (option.state & State_HasFocus) && (option.state & State_KeyboardFocusChange);
}

void LedgerStyle::drawFocusRing(QPainter *painter, const QRectF &rect, qreal radius,
                                const QPalette &palette)
{
    constexpr qreal kLine = 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(LedgerTheme::accent(LedgerTheme::scheme(palette)), kLine));
    const QRectF ring = rect.adjusted(kLine / 2, kLine / 2, -kLine / 2, -kLine / 2);
    const qreal corner = std::max<qreal>(0, std::min(radius, ring.height() / 2) - kLine / 2);
    painter->drawRoundedRect(ring, corner, corner);
    painter->restore();
}

void LedgerStyle::drawFocusRingFor(QPainter *painter, const QWidget *widget, qreal radius)
{
    QStyleOption option;
    option.initFrom(widget);
    if (showsFocusRing(option))
        drawFocusRing(painter, QRectF(widget->rect()), radius, widget->palette());
}

void LedgerStyle::drawFocusRingOnFill(QPainter *painter, const QRectF &rect, qreal radius,
                                      const QColor &colour)
{
    constexpr qreal kLine = 2;
    // Clear of the fill's edge, so the fill shows around the ring as well as inside it.
    const qreal inset = std::min<qreal>(3, std::min(rect.width(), rect.height()) / 6);
    const QRectF ring = rect.adjusted(inset, inset, -inset, -inset);
    const qreal corner = std::max<qreal>(0, std::min(radius - inset + 1, ring.height() / 2));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(colour, kLine));
    painter->drawRoundedRect(ring, corner, corner);
    painter->restore();
}

void LedgerStyle::drawFocusRingOnFillFor(QPainter *painter, const QWidget *widget, qreal radius,
                                         const QColor &colour)
{
    QStyleOption option;
    option.initFrom(widget);
    if (showsFocusRing(option))
        drawFocusRingOnFill(painter, QRectF(widget->rect()), radius, colour);
}

void LedgerStyle::drawInputFrame(QPainter *painter, const QRectF &rect, bool focused,
                                 const QPalette &palette)
{
    const auto scheme = LedgerTheme::scheme(palette);
    const qreal line = focused ? kInputFocusedLine : 1;
    // Stroked inside the edge: the rectangle shrinks by half the line width.
    const QRectF frame = rect.adjusted(line / 2, line / 2, -line / 2, -line / 2);
    QPainterPath shape;
    shape.addRoundedRect(frame, kInputRadius, kInputRadius);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(shape, LedgerTheme::surface(scheme));
    painter->setPen(QPen(focused ? LedgerTheme::accent(scheme) : LedgerTheme::rule(scheme), line));
    painter->drawPath(shape);
    painter->restore();
}

void LedgerStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        if (option->state & State_KeyboardFocusChange)
            drawFocusRing(painter, QRectF(option->rect), 4, option->palette);
        return;
    case PE_PanelLineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            if (frame->lineWidth > 0)
                drawInputFrame(painter, QRectF(frame->rect), frame->state & State_HasFocus,
                               frame->palette);
            else
                painter->fillRect(frame->rect, frame->palette.brush(QPalette::Base));
            return;
        }
        break;
    case PE_FrameLineEdit:
        // The panel above draws the outline with its fill.
        return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck:
        drawChoiceIndicator(painter, *option, false);
        return;
    case PE_IndicatorRadioButton:
        drawChoiceIndicator(painter, *option, true);
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void LedgerStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element == CE_PushButton && button
        && !(button->features & QStyleOptionButton::CommandLinkButton)) {
        const ButtonKind kind = buttonKind(widget);
        if (kind == ButtonKind::cornerEntry)
            drawCornerEntry(*button, painter,
                            widget ? widget->property(kPressProperty).toDouble() : 0.0);
        else
            drawFilledButton(*button, painter, kind, buttonShape(widget),
                             isDestructiveAnswer(widget), wrapsText(widget));
        return;
    }
    if (element == CE_CheckBoxLabel && button && wrapsText(widget)) {
        drawWrappedCheckBoxLabel(*button, painter);
        return;
    }
    if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option);
        element == CE_ToolButtonLabel && tool && wrapsText(widget)) {
        drawWrappedToolButtonLabel(*tool, painter);
        return;
    }
    if (element == CE_CheckBox && button && button->text.isEmpty() && button->icon.isNull()
        && (button->state & State_On) && showsFocusRing(*button)) {
        // A box alone (a switch) has its ring along the box, where on a ticked box's accent an
        // accent ring would vanish: the ring goes inside the box, in the tick's colour.
        QStyleOptionButton unringed(*button);
        unringed.state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, &unringed, painter, widget);
        const QRectF area = subElementRect(SE_CheckBoxIndicator, button, widget);
        const qreal side = std::min(area.width(), area.height());
        drawFocusRingOnFill(
            painter, QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side),
            kChoiceRadius, LedgerTheme::onAccent(schemeOf(*button)));
        return;
    }
    if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        element == CE_MenuItem && item) {
        drawMenuItem(*item, painter, widget);
        return;
    }
    const auto *choice = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (element == CE_ComboBoxLabel && choice && !choice->editable) {
        if (wrapsText(widget)) {
            // A wrapping chooser is as tall as its choice's lines in its field.
            const QRect field = subControlRect(CC_ComboBox, choice, SC_ComboBoxEditField, widget)
                                    .adjusted(1, 0, -1, 0);
            drawWrappedLabel(painter,
                             { .rect = field,
                               .text = choice->currentText,
                               .font = painter->font(),
                               .ink = choice->palette.color(QPalette::ButtonText),
                               .icon = choice->currentIcon,
                               .iconSize = choice->iconSize,
                               .gap = 4,
                               .direction = choice->direction,
                               .enabled = bool(choice->state & State_Enabled) });
            return;
        }
        QStyleOptionComboBox shortened(*choice);
        shortened.currentText = shownChoice(*choice, widget);
        QProxyStyle::drawControl(element, &shortened, painter, widget);
        return;
    }
    const auto *table = widget ? qobject_cast<const QTableView *>(widget->parentWidget()) : nullptr;
    if ((element == CE_HeaderSection || element == CE_HeaderEmptyArea)
        && !(table && table->showGrid())) {
        // A list's header reads like its rows: no raised sections and no lines between them,
        // one rule in the theme's rule colour under the whole width. A table drawn with a grid
        // keeps the sections that line up with it.
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        const QRect &r = option->rect;
        painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1),
                          LedgerTheme::rule(schemeOf(*option)));
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QString LedgerStyle::shownChoice(const QStyleOptionComboBox &choice, const QWidget *widget) const
{
    // A chooser narrower than its choice (a name at its limit) ends the choice in an ellipsis, as
    // a one-line label does, instead of cutting it inside a letter. The room is the field's, less
    // the pixel the base style keeps on each side and the icon.
    int room = subControlRect(CC_ComboBox, &choice, SC_ComboBoxEditField, widget).width() - 2;
    if (!choice.currentIcon.isNull())
        room -= choice.iconSize.width() + 4;
    return choice.fontMetrics.elidedText(choice.currentText, Qt::ElideRight, std::max(room, 0));
}

void LedgerStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                     QPainter *painter, const QWidget *widget) const
{
    if (control == CC_ToolButton && (option->state & State_AutoRaise)) {
        if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
            drawPlainToolButton(this, *tool, painter, widget);
            return;
        }
    }
    if (control == CC_ScrollBar) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            drawScrollBar(*bar, painter);
            return;
        }
    }
    if (control == CC_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            combo && combo->frame) {
            drawComboBox(*combo, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QSize LedgerStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                    const QSize &contents, const QWidget *widget) const
{
    switch (type) {
    case CT_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
            button && !(button->features & QStyleOptionButton::CommandLinkButton))
            return pushButtonSize(*button, buttonKind(widget), buttonShape(widget), contents);
        break;
    case CT_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
            return menuItemSize(*item, contents, widget);
        break;
    case CT_ToolButton:
        if (option && (option->state & State_AutoRaise)) {
            const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(option);
            const bool iconOnly = tool && tool->toolButtonStyle == Qt::ToolButtonIconOnly;
            const int padding = iconOnly ? 6 : kToolPadding;
            return QSize(contents.width() + 2 * padding,
                         std::max(kToolMinimumHeight, contents.height() + 8));
        }
        break;
    case CT_SpinBox:
        // A date field that opens a calendar measures itself as a spin box but is drawn, and
        // lays out its text, as a choice box.
        if (const auto *date = qobject_cast<const QDateTimeEdit *>(widget);
            date && date->calendarPopup())
            return QSize(contents.width() + kInputTextInset + kComboArrowRoom + kComboFieldSlack,
                         std::max(kInputMinimumHeight, contents.height() + 8));
        break;
    case CT_ComboBox:
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            combo && combo->frame)
            // The field an editable box or a date field puts there keeps a few points of its
            // own on either side of its text.
            return QSize(contents.width() + kInputTextInset + kComboArrowRoom + kComboFieldSlack,
                         std::max(kInputMinimumHeight, contents.height() + 8));
        break;
    case CT_LineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            if (frame->lineWidth > 0)
                return QSize(contents.width() + 2 * kInputTextInset,
                             std::max(kInputMinimumHeight, contents.height() + 8));
        }
        break;
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int LedgerStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                             const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return kScrollBarExtent;
    case PM_ScrollView_ScrollBarOverlap:
        // Scroll bars lie over the content instead of beside it.
        return kScrollBarExtent;
    case PM_ScrollBarSliderMin:
        return kScrollBarMinimumThumb;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int LedgerStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    // A floating bar offers no commands of its own; Qt's would come up through QMenu::exec.
    if (hint == SH_ScrollBar_ContextMenu)
        return 0;
    // A menu taller than its screen scrolls rather than spreading into columns, which would
    // widen it past the screen's edge.
    if (hint == SH_Menu_Scrollable)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void LedgerStyle::drawComboBox(const QStyleOptionComboBox &combo, QPainter *painter,
                               const QWidget *widget) const
{
    // A choice looks like the text inputs beside it: the same rounded frame, with a chevron in
    // the accent colour where the stock box draws its arrow.
    drawInputFrame(painter, QRectF(combo.rect), combo.state & State_HasFocus, combo.palette);
    const QRect arrow = subControlRect(CC_ComboBox, &combo, SC_ComboBoxArrow, widget);
    const bool enabled = combo.state & State_Enabled;
    const LedgerTheme::ColorScheme scheme = schemeOf(combo);
    const QColor tint = enabled ? LedgerTheme::accent(scheme) : LedgerTheme::muted(scheme);
    const QSize side(kComboArrowSize, kComboArrowSize);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QRect target = QStyle::alignedRect(combo.direction, Qt::AlignCenter, side, arrow);
    painter->drawPixmap(target,
                        SymbolIcon::pixmap(QStringLiteral("chevron.down"), side, tint, ratio));
}

QRect LedgerStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                  SubControl subControl, const QWidget *widget) const
{
    if (control == CC_ComboBox) {
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            combo && combo->frame) {
            const QRect rect = combo->rect;
            QRect part;
            switch (subControl) {
            case SC_ComboBoxArrow:
                part = QRect(rect.right() - kComboArrowRoom + 1, rect.top(), kComboArrowRoom,
                             rect.height());
                break;
            case SC_ComboBoxEditField:
                part = rect.adjusted(kInputTextInset, 2, -kComboArrowRoom, -2);
                break;
            case SC_ComboBoxFrame:
            case SC_ComboBoxListBoxPopup:
                part = rect;
                break;
            default:
                break;
            }
            if (part.isValid())
                return visualRect(combo->direction, rect, part);
        }
    }
    if (control == CC_ScrollBar) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option))
            return visualRect(bar->direction, bar->rect, scrollBarPart(*bar, subControl));
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect LedgerStyle::subElementRect(SubElement element, const QStyleOption *option,
                                  const QWidget *widget) const
{
    if (element == SE_LineEditContents) {
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            if (frame->lineWidth > 0)
                return visualRect(frame->direction, frame->rect,
                                  frame->rect.adjusted(kInputTextInset, frame->lineWidth,
                                                       -kInputTextInset, -frame->lineWidth));
        }
    }
    // A wrapping label's focus ring and click area are the room of all its lines.
    if (element == SE_CheckBoxFocusRect && wrapsText(widget))
        return QProxyStyle::subElementRect(SE_CheckBoxContents, option, widget);
    return QProxyStyle::subElementRect(element, option, widget);
}

QFont LedgerStyle::sectionTabFont(const QFont &base, bool selected)
{
    QFont font = LedgerTextSize::font(base, LedgerTextSize::TextStyle::subheadline);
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
    painter->setPen(colour);
    const QRect textArea
        = rect.adjusted(kSectionTabPadding, 0, -kSectionTabPadding, -kSectionTabBottom);
    // A title wider than the tab breaks inside its word as any wrapping text does.
    LedgerWrappedText::draw(painter, textArea, text, sectionTabFont(font, selected),
                            Qt::AlignCenter);
    if (selected) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawRoundedRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 2), 1, 1);
    }
    painter->restore();
}
