/*
 * Builds the parts of the capital pages: text styles, label-and-value rows, a banner, titled
 * sections, a grid of cards, amounts and creation buttons. The text helpers at the top pick fonts
 * by role, and the rows, banner, sections and cards take theirs from them. Sections, cards and the
 * grid are built empty and filled by their callers afterwards. An amount keeps its full-size font
 * apart from the drawn one and chooses the drawn one anew for each width or value. The card and
 * the round button read their colour scheme from the palette on each paint.
 */
#include "shared/CapitalComponents.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/SymbolIcon.h"
#include "shared/CapitalCopy.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include <algorithm>

namespace CapitalTextStyle {

namespace {
// A table's figures, in standard points.
constexpr double kTableFigurePoints = 15;
} // namespace

double scale()
{
    return LedgerTextSize::scale();
}

// `QFont::Normal` stands for the role's own weight, so asking for it on a role that is heavier by
// itself still gives the heavier font.
QFont font(Role role, QFont::Weight weight)
{
    return LedgerTextSize::font(
        role, weight == QFont::Normal ? LedgerTextSize::metrics(role).weight : weight);
}

// Shares its constant with `tableFigureFont`, so changing the constant reaches both.
double tableFigureSize()
{
    return LedgerTextSize::scaled(kTableFigurePoints);
}

QFont tableFigureFont(QFont::Weight weight)
{
    return LedgerTextSize::sized(QApplication::font(), kTableFigurePoints, weight);
}

QLabel *label(const QString &text, Role role, bool muted, QWidget *parent)
{
    // Asks for the width a wrapping QLabel asks, and like every member-given text breaks inside a
    // word longer than its line: a name typed without spaces never widens its page.
    auto *label = new LedgerWrappingLabel(text, parent, LedgerWrappingLabel::IdealWidth::paragraph);
    label->setFont(CapitalTextStyle::font(role));
    if (muted)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// Differs from `label` in taking a weight and in not asking for a paragraph's ideal width.
LedgerWrappingLabel *nameLabel(const QString &text, Role role, QFont::Weight weight,
                               QWidget *parent)
{
    auto *label = new LedgerWrappingLabel(text, parent);
    label->setFont(CapitalTextStyle::font(role, weight));
    return label;
}

} // namespace CapitalTextStyle

namespace {

QLabel *capitalRowLabel(const QString &text)
{
    // Keeps the wrapping label's height-for-width policy: without it the row takes the label's
    // two-line size hint and draws the label half a line below its value.
    return CapitalTextStyle::label(text, CapitalTextStyle::Role::body, true);
}

} // namespace

CapitalReadOnlyRow::CapitalReadOnlyRow(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent), m_label(capitalRowLabel(label)),
      m_value(CapitalTextStyle::label(value, CapitalTextStyle::Role::body))
{
    m_value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LedgerAdaptivePair(m_label, m_value, 12, 6));
}

// Leaves `m_value` unset, because the value is a widget and not a text label; the methods below
// test for that before they touch it.
CapitalReadOnlyRow::CapitalReadOnlyRow(const QString &label, QWidget *value, QWidget *parent)
    : QWidget(parent), m_label(capitalRowLabel(label))
{
    // A field or a switch stands taller than a line of text: the label takes its height and
    // centres on it, so both read as one line.
    m_label->setMinimumHeight(value->sizeHint().height());
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LedgerAdaptivePair(m_label, value, 12, 6));
}

QString CapitalReadOnlyRow::labelText() const
{
    return m_label->text();
}

// Empty for a row built around a widget, whatever that widget shows.
QString CapitalReadOnlyRow::valueText() const
{
    return m_value ? m_value->text() : QString();
}

// Replaces both fonts outright, so call it before `setMonospacedDigits`; in the other order the
// even digit widths are lost.
void CapitalReadOnlyRow::setTextStyle(CapitalTextStyle::Role role)
{
    m_label->setFont(CapitalTextStyle::font(role));
    if (m_value)
        m_value->setFont(CapitalTextStyle::font(role));
}

void CapitalReadOnlyRow::setMonospacedDigits()
{
    // Derived from the font the value has now, which keeps the size and weight set earlier.
    if (m_value)
        m_value->setFont(LedgerTextSize::monospacedDigits(m_value->font()));
}

CapitalFeatureBanner::CapitalFeatureBanner(const QString &locale, const QString &titleKey,
                                           const QString &messageKey, QWidget *parent)
    : QWidget(parent)
{
    auto *icon = new QLabel(this);
    // The symbol grows with the text: at a scale of 1.5 its 14 by 14 becomes 21 by 21.
    icon->setPixmap(SymbolIcon::pixmap(QStringLiteral("info.circle"),
                                       QSize(14, 14) * CapitalTextStyle::scale(),
                                       palette().color(QPalette::WindowText), devicePixelRatioF()));
    icon->setContentsMargins(0, 2, 0, 0);
    QLabel *title = CapitalTextStyle::label(CapitalCopy::text(titleKey, locale),
                                            CapitalTextStyle::Role::subheadline);
    // Set a second time because `label` takes a role but no weight.
    title->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium));
    QLabel *message = CapitalTextStyle::label(CapitalCopy::text(messageKey, locale),
                                              CapitalTextStyle::Role::caption, true);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(title);
    texts->addWidget(message);
    auto *row = edgeRow(this, 8);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    // Title and message are joined so that assistive technology can present the banner as one
    // statement.
    setAccessibleName(title->text() + QLatin1Char(' ') + message->text());
}

CapitalSection::CapitalSection(const QString &title, const std::optional<QString> &detail,
                               double spacing, QWidget *parent)
    : QWidget(parent), m_title(CapitalTextStyle::label(title, CapitalTextStyle::Role::headline)),
      m_detail(CapitalTextStyle::label(detail.value_or(QString()), CapitalTextStyle::Role::caption,
                                       true)),
      m_content(new QVBoxLayout)
{
    m_title->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::headline));
    // The detail label exists even without a detail and is only hidden, so `setDetail` can show it
    // later without touching the layout.
    m_detail->setVisible(detail.has_value());
    auto *header = new QVBoxLayout;
    header->setSpacing(4);
    header->addWidget(m_title);
    header->addWidget(m_detail);
    m_content->setSpacing(int(spacing));
    m_content->setContentsMargins(0, 0, 0, 0);
    auto *layout = edgeColumn(this, 12);
    layout->addLayout(header);
    layout->addLayout(m_content);
}

void CapitalSection::addWidget(QWidget *child)
{
    m_content->addWidget(child);
}

void CapitalSection::setTitle(const QString &title)
{
    m_title->setText(title);
}

void CapitalSection::setDetail(const QString &detail)
{
    m_detail->setText(detail);
    // Shown even when the new text is empty; there is no call here that hides it again.
    m_detail->setVisible(true);
}

QString CapitalSection::title() const
{
    return m_title->text();
}

QString CapitalSection::detail() const
{
    // Asks whether the label would show if the section did. Plain `isVisible` would be false until
    // the window is on screen, and the detail would read as empty before then.
    return m_detail->isVisibleTo(this) ? m_detail->text() : QString();
}

void CapitalSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sent after the base class has handled the event, and also when only the height changed, so a
    // listener may hear the same width twice.
    emit widthChanged(width());
}

CapitalCurrencyGrid::CapitalCurrencyGrid(QWidget *parent) : QWidget(parent)
{
    auto *grid = new LedgerAdaptiveGridLayout(300, 16, 16, this);
    grid->setContentsMargins(0, 0, 0, 0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Fewer cards fit side by side in a narrower grid, so its height depends on its width and the
    // policy says so.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CapitalCurrencyGrid::addCard(QWidget *card)
{
    // The layout is the grid set in the constructor; adding the card also makes it a child of this
    // widget, which then owns it.
    layout()->addWidget(card);
}

CapitalCurrencyCard::CapitalCurrencyCard(const QString &currency, QWidget *parent)
    : QWidget(parent), m_currency(currency), m_body(new QVBoxLayout(this))
{
    m_body->setContentsMargins(16, 16, 16, 16);
    m_body->setSpacing(12);
    QLabel *code = CapitalTextStyle::label(currency, CapitalTextStyle::Role::subheadline);
    code->setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::DemiBold));
    QPalette accent = code->palette();
    accent.setColor(QPalette::WindowText, LedgerTheme::accent(LedgerTheme::currentScheme()));
    code->setPalette(accent);
    m_body->addWidget(code);
    // Cards of one grid row share its height; the content stays at the top of the shorter one.
    m_body->addStretch(1);
}

void CapitalCurrencyCard::addWidget(QWidget *child)
{
    // Inserts before the closing stretch, which must stay last. A new card holds the code and the
    // stretch, a count of 2, so the first child goes to index 1 and the next, at a count of 3, to
    // index 2.
    m_body->insertWidget(m_body->count() - 1, child);
}

void CapitalCurrencyCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    QColor outline = LedgerTheme::ink(scheme);
    outline.setAlphaF(0.12f);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(LedgerTheme::surface(scheme));
    // The half-pixel inset keeps the one-pixel outline inside the widget: on a card 100 wide it
    // runs from 0.5 to 99.5 and covers 0 to 1 and 99 to 100 instead of being cut at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

CapitalAmount::CapitalAmount(const QString &value, bool emphasis, QWidget *parent)
    : CapitalAmount(
        value,
        emphasis ? CapitalTextStyle::font(CapitalTextStyle::Role::title2, QFont::DemiBold)
                 : CapitalTextStyle::font(CapitalTextStyle::Role::subheadline, QFont::Medium),
        parent)
{
}

// `m_font` stays at full size as the starting point for every fit; the label's own font is the
// fitted one and may differ.
CapitalAmount::CapitalAmount(const QString &value, const QFont &font, QWidget *parent)
    : LedgerWrappingLabel(value, parent), m_font(LedgerTextSize::monospacedDigits(font))
{
    // Amounts stand one under another in cards and lists; their digits line up.
    setFont(m_font);
    // A member copies an amount into a note or a message.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void CapitalAmount::setValue(const QString &value)
{
    setText(value);
    // A new text can need another size at the same width. The lower bound of 1 covers a label
    // still narrower than its margins.
    const QFont shown = fontAt(std::max(1, width() - sides()));
    if (shown != font())
        setFont(shown);
    // The size hint depends on the text even when the fitted font stays the same, so the parent
    // layout is told in either case.
    updateGeometry();
}

int CapitalAmount::sides() const
{
    const QMargins margins = contentsMargins();
    // QLabel's `margin` applies on each side, hence twice: contents margins of 4 and 4 with a
    // margin of 2 give 4 + 4 + 2 × 2 = 12.
    return margins.left() + margins.right() + 2 * margin();
}

QFont CapitalAmount::fontAt(int width) const
{
    // Starts from `m_font` and not from the drawn font, so an amount made smaller in a narrow
    // column regains its size when the column widens.
    return LedgerWrappedText::fontKeepingWordsWhole(text(), m_font, width);
}

QSize CapitalAmount::sizeHint() const
{
    // The amount at its own size on one line, whatever size the current width draws it in.
    const int width = LedgerWrappedText::naturalWidth(text(), m_font) + 1 + sides();
    return QSize(width, heightForWidth(width)).expandedTo(minimumSize());
}

int CapitalAmount::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    // Layouts ask about widths the label does not have yet, so the height is measured in the font
    // that width would get. With 12 taken by the sides, a width of 100 leaves 88 for the text.
    const int inner = std::max(1, width - sides());
    return LedgerWrappedText::height(text(), fontAt(inner), inner) + margins.top()
        + margins.bottom() + 2 * margin();
}

void CapitalAmount::resizeEvent(QResizeEvent *event)
{
    LedgerWrappingLabel::resizeEvent(event);
    // The label draws and measures its lines in its own font, so the font follows the width.
    const QFont shown = fontAt(std::max(1, width() - sides()));
    // Setting a font makes the label lay itself out again, so it is set only when the fit really
    // changed.
    if (shown != font())
        setFont(shown);
}

CapitalNewLabel::CapitalNewLabel(const QString &title, QWidget *parent) : QAbstractButton(parent)
{
    // The button paints only a plus sign, so its title reaches the user through the accessible
    // name and the tooltip.
    setAccessibleName(title);
    setToolTip(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CapitalNewLabel::sizeHint() const
{
    // With the fixed size policy this is the size layouts give it, whatever room is left.
    return QSize(48, 48);
}

void CapitalNewLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    // Disabled is tested first, so a disabled button is drawn at 0.4 whether or not it is down.
    if (!isEnabled())
        painter.setOpacity(0.4);
    else if (isDown())
        painter.setOpacity(0.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(LedgerTheme::creation(scheme));
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.drawEllipse(circle);
    const QPixmap plus = SymbolIcon::pixmap(QStringLiteral("plus"), QSize(21, 21),
                                            LedgerTheme::onCreation(), devicePixelRatioF());
    // Converts device pixels to logical ones before centring: a pixmap 42 pixels wide at a ratio
    // of 2 counts as 21, so in a 48-wide button it starts at 24 − 10.5 = 13.5.
    const QSizeF plusSize = QSizeF(plus.size()) / plus.devicePixelRatio();
    painter.drawPixmap(QPointF(circle.center().x() - plusSize.width() / 2,
                               circle.center().y() - plusSize.height() / 2),
                       plus);
    if (hasFocus()) {
        // Restores full opacity, or the focus ring would fade with a pressed button. Its two-pixel
        // pen on the one-pixel inset reaches just to the widget's edge.
        painter.setOpacity(1);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(LedgerTheme::accent(scheme), 2));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

CapitalCreationOption::CapitalCreationOption(const QIcon &symbol, const QString &title,
                                             QWidget *parent)
    : LedgerWrappingButton(title, parent)
{
    setIcon(symbol);
    setFlat(true);
    // Outside a dialog a button answers Return only when told to.
    setAutoDefault(true);
    // A minimum and not a fixed height, so a title that wraps can make the button taller.
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setFont(CapitalTextStyle::font(CapitalTextStyle::Role::subheadline));
}

void CapitalCreationOption::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    if (isDown())
        painter.setOpacity(0.6);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Icon and title are copied out before the option is emptied; the style then draws a bare
    // button and both are painted by hand below.
    const QIcon symbol = option.icon;
    const QString title = option.text;
    // The style draws the hover fill and the focus ring; the label goes at the leading edge.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect inside = rect().adjusted(kPadding, 0, -kPadding, 0);
    const QSize iconSize = symbol.isNull() ? QSize() : option.iconSize;
    const int gap = symbol.isNull() ? 0 : kPadding;
    if (!symbol.isNull()) {
        // Placed as for left-to-right text and centred in height; `visualRect` moves it to the
        // other side in a right-to-left layout.
        const QRect place(inside.left(), inside.top() + (inside.height() - iconSize.height()) / 2,
                          iconSize.width(), iconSize.height());
        symbol.paint(&painter, QStyle::visualRect(layoutDirection(), rect(), place),
                     Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    }
    const int room = std::max(1, inside.width() - iconSize.width() - gap);
    const LedgerWrappedText::Lines lines(title, font(), room, Qt::AlignLeft, layoutDirection());
    const QRect text(inside.left() + iconSize.width() + gap, inside.top(), room, inside.height());
    // Mirrored within the same rectangle as the icon, so the two keep their order and do not
    // overlap when the direction turns.
    const QRect shown = QStyle::visualRect(layoutDirection(), rect(), text);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    lines.draw(&painter,
               QPointF(shown.left(), shown.top() + (shown.height() - lines.size().height()) / 2.0));
}
