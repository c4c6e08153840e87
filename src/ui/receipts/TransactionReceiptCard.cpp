/*
 * Lays out a receipt document as a card of labels and paints its rounded background. build() makes
 * the widgets and fonts once; applyColours() then colours them, and runs again when the palette
 * changes. An appearance passed to the constructor replaces both the palette's scheme and the
 * user's text scale, and such a card ignores palette changes. arrangeHeader() sets the header side
 * by side or stacked from a width, and both the height calculation and real resizes go through it.
 */
#include "receipts/TransactionReceiptCard.h"

#include "foundation/L.h"
#include "foundation/LedgerFigureLabel.h"
#include "foundation/LedgerWrappingLabel.h"
#include "foundation/SymbolIcon.h"
#include "shared/EntryCopy.h"
#include "shared/LedgerTypography.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace {

const QString kReceiptWordmark = QStringLiteral(":/brand/BrinvaleWordmark.svg");
constexpr qreal kWordmarkOversample = 3.0;
constexpr QSize kReceiptWordmarkSize(108, 24);
constexpr int kReceiptHeaderGap = 12;
constexpr int kReceiptHeaderSpacing = 6;
// The legs' amounts, in standard points: larger than the headline, growing with the text size.
constexpr double kAmountPoints = 20;

using LedgerTextSize::TextStyle;

// The product mark in the card's ink: the drawing's shape, whatever colour the file holds,
// painted at the resolution of whatever it is drawn into (screen or the 2x image).
class ReceiptWordmark final : public QWidget
{
public:
    explicit ReceiptWordmark(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(kReceiptWordmarkSize);
        setAccessibleName(QStringLiteral("Brinvale"));
    }

    void setInk(const QColor &ink)
    {
        m_ink = ink;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The card is also drawn into the shared image at twice the screen's scale, which the
        // widget cannot see from here: raster the mark finely enough for either.
        const qreal ratio = std::max<qreal>(kWordmarkOversample, devicePixelRatioF());
        // Example: on a 1x screen the ratio is 3, so the 108 by 24 mark is rastered at 324 by 72
        // pixels; on a 4x screen it is 432 by 96.
        QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends `canvas` before the image is changed and drawn below.
            QSvgRenderer renderer(kReceiptWordmark);
            QPainter canvas(&image);
            canvas.setRenderHint(QPainter::Antialiasing);
            QSizeF drawn = renderer.defaultSize();
            // Fitted inside the image without distortion, then placed at the left edge and centred
            // vertically.
            drawn.scale(QSizeF(image.size()), Qt::KeepAspectRatio);
            renderer.render(&canvas,
                            QRectF(QPointF(0, (image.height() - drawn.height()) / 2), drawn));
            // SourceIn keeps the alpha already drawn and replaces only the colour, so the smooth
            // edges survive the recolouring.
            canvas.setCompositionMode(QPainter::CompositionMode_SourceIn);
            canvas.fillRect(image.rect(), m_ink);
        }
        // Set only after the drawing above, which counts in raw pixels; from here the image
        // measures 108 by 24 again and fills the widget exactly.
        image.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(0, 0), image);
    }

private:
    QColor m_ink;
};

// A divider that paints its own colour, so no style sheet of a host page can hide it.
class ReceiptRule final : public QWidget
{
public:
    explicit ReceiptRule(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

    void setColour(const QColor &colour)
    {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

} // namespace

// The order matters: build() reads m_fixed through font(), and applyColours() needs the labels,
// rules and wordmark that build() creates.
TransactionReceiptCard::TransactionReceiptCard(const TransactionReceiptDocument &document,
                                               QWidget *parent, std::optional<Appearance> fixed)
    : QWidget(parent), m_document(document), m_fixed(fixed)
{
    setObjectName(QStringLiteral("transactionReceiptCard"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    build();
    applyColours();
}

LedgerTheme::ColorScheme TransactionReceiptCard::scheme() const
{
    return m_fixed ? m_fixed->scheme : LedgerTheme::scheme(palette());
}

double TransactionReceiptCard::textScale() const
{
    return m_fixed ? m_fixed->textScale : LedgerTypography::scale();
}

QFont TransactionReceiptCard::font(double points, QFont::Weight weight) const
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, int(std::lround(points * textScale()))));
    font.setWeight(weight);
    return font;
}

QFont TransactionReceiptCard::font(LedgerTextSize::TextStyle style) const
{
    const LedgerTextSize::TextStyleMetrics step = LedgerTextSize::metrics(style);
    return font(step.points, step.weight);
}

// Secondary labels are remembered in m_secondary, the list by which applyColours() picks the muted
// colour; a label left out of it is drawn in ink.
QLabel *TransactionReceiptCard::text(const QString &value, const QFont &drawn, bool secondary)
{
    // Names typed without spaces break inside the word instead of running past the card's edge.
    auto *label = new LedgerWrappingLabel(value, this, LedgerWrappingLabel::IdealWidth::paragraph);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFont(drawn);
    if (secondary)
        m_secondary.append(label);
    return label;
}

void TransactionReceiptCard::field(const QString &caption, const QString &value)
{
    auto *stack = new QVBoxLayout;
    stack->setSpacing(4);
    stack->addWidget(text(caption, font(TextStyle::caption), true));
    stack->addWidget(text(value, font(TextStyle::subheadline), false));
    m_column->addLayout(stack);
}

// Adds the parts from top to bottom, so the order of the calls is the order on the card. Runs once
// per card, as it installs the card's layout.
void TransactionReceiptCard::build()
{
    const QString &locale = m_document.locale;
    const L words{ locale };
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_column->setSpacing(16);

    auto addRule = [this] {
        auto *rule = new ReceiptRule(this);
        // applyColours() casts the entries of m_rules to ReceiptRule, so nothing else may be added
        // to the list.
        m_rules.append(rule);
        m_column->addWidget(rule);
    };

    m_header = new QBoxLayout(QBoxLayout::LeftToRight);
    m_wordmark = new ReceiptWordmark(this);
    m_receiptLabel = text(EntryCopy::text(QStringLiteral("digitalReceipt"), locale),
                          font(TextStyle::caption), true);
    m_receiptLabel->setObjectName(QStringLiteral("receiptLabel"));
    // Unwrapped, the label asks for the width of its whole line, which arrangeHeader() compares
    // with the room there is.
    m_receiptLabel->setWordWrap(false);
    // The layout owns the spacer once it is added; the pointer is kept so that arrangeHeader() can
    // resize it.
    m_headerGap
        = new QSpacerItem(kReceiptHeaderGap, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_header->setSpacing(kReceiptHeaderSpacing);
    m_header->addWidget(m_wordmark, 0, Qt::AlignVCenter | Qt::AlignLeft);
    m_header->addItem(m_headerGap);
    m_header->addWidget(m_receiptLabel, 0, Qt::AlignVCenter);
    m_column->addLayout(m_header);
    addRule();

    auto *titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(5);
    titleBlock->addWidget(text(m_document.company, font(TextStyle::caption), true));
    QLabel *title = text(m_document.title, font(TextStyle::headline), false);
    title->setObjectName(QStringLiteral("receiptTitle"));
    titleBlock->addWidget(title);
    titleBlock->addWidget(text(m_document.date, font(TextStyle::caption), true));
    // Without a status no icon is made, which is why applyColours() tests the pointer first.
    if (!m_document.status.isEmpty()) {
        auto *status = new QHBoxLayout;
        status->setSpacing(4);
        m_statusIcon = new QLabel(this);
        m_statusIcon->setObjectName(QStringLiteral("receiptStatusSymbol"));
        // The icon is a square as high as the caption's font size and grows with it: 12 points at
        // a scale of 1.5 give 18 by 18.
        const int side = font(TextStyle::caption).pixelSize();
        m_statusIcon->setFixedSize(side, side);
        QLabel *statusText = text(m_document.status, font(TextStyle::caption), false);
        statusText->setObjectName(QStringLiteral("receiptStatus"));
        status->addWidget(m_statusIcon);
        status->addWidget(statusText, 1);
        titleBlock->addLayout(status);
    }
    m_column->addLayout(titleBlock);

    for (const TransactionReceiptDocument::Line &line : m_document.lines) {
        auto *entry = new QVBoxLayout;
        entry->setSpacing(5);
        entry->addWidget(text(line.account, font(TextStyle::subheadline), true));
        // An amount is never broken inside itself: it wraps at its blank (the currency above the
        // figure) and, where the card is narrower still, stands smaller on its own line.
        auto *amount
            = new LedgerFigureLabel(line.amount, font(kAmountPoints, QFont::DemiBold), this);
        amount->setTextInteractionFlags(Qt::TextSelectableByMouse);
        amount->setObjectName(QStringLiteral("receiptAmount-") + line.id);
        entry->addWidget(amount);
        m_column->addLayout(entry);
    }
    addRule();

    field(words(QStringLiteral("recordedBy")), m_document.member);
    field(EntryCopy::text(QStringLiteral("recordedTime"), locale), m_document.recordedAt);
    // An empty reference or note drops its caption too, instead of leaving a heading with nothing
    // under it.
    if (!m_document.reference.isEmpty())
        field(RefundEntryCopy::text(QStringLiteral("referenceLabel"), locale),
              m_document.reference);
    if (!m_document.note.isEmpty())
        field(words(QStringLiteral("note")), m_document.note);
    addRule();
    field(words(QStringLiteral("recordID")), m_document.recordID);
}

void TransactionReceiptCard::applyColours()
{
    // Guards against re-entry: a palette change that reaches the card while its labels are
    // restyled must not start this method again through changeEvent().
    m_applying = true;
    const LedgerTheme::ColorScheme scheme = this->scheme();
    const QColor ink = LedgerTheme::ink(scheme);
    const QColor muted = LedgerTheme::muted(scheme);
    // Set on each label itself: a host page's style sheet must not recolour the receipt.
    for (QLabel *label : findChildren<QLabel *>()) {
        // The search also finds labels that text() did not make, such as the status icon; not
        // being in m_secondary, they count as ink.
        const QColor colour = m_secondary.contains(label) ? muted : ink;
        // HexArgb writes the alpha as well, so a translucent theme colour stays translucent in the
        // style sheet.
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                 .arg(colour.name(QColor::HexArgb)));
    }
    for (QWidget *rule : std::as_const(m_rules))
        static_cast<ReceiptRule *>(rule)->setColour(LedgerTheme::rule(scheme));
    static_cast<ReceiptWordmark *>(m_wordmark)->setInk(ink);
    // The symbol's colour is fixed in its pixmap, so a new scheme needs a new pixmap.
    if (m_statusIcon)
        m_statusIcon->setPixmap(SymbolIcon::pixmap(QStringLiteral("arrow.uturn.backward"),
                                                   m_statusIcon->size(), ink, 2.0));
    m_applying = false;
    update();
}

// Stacks the wordmark above the label when both do not fit on one line. With a label 90 pixels
// wide the line needs 108 + 12 + 2 * 6 + 90 = 222 pixels between the paddings; at 221 the header
// is stacked, at 222 it is not.
void TransactionReceiptCard::arrangeHeader(int width)
{
    const int room = width - 2 * kPadding;
    const int wide = kReceiptWordmarkSize.width() + kReceiptHeaderGap + 2 * kReceiptHeaderSpacing
        + m_receiptLabel->sizeHint().width();
    const bool stacked = room < wide;
    // This is called during layout passes, so an unchanged arrangement must leave here, before the
    // layout is invalidated.
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    m_header->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_header->setSpacing(stacked ? 8 : kReceiptHeaderSpacing);
    // Stacked, the spacer shrinks to nothing, as the gap is then the layout's spacing of 8. A
    // spacer's new size counts only once the layout is invalidated, as happens at the end.
    m_headerGap->changeSize(stacked ? 0 : kReceiptHeaderGap, 0,
                            stacked ? QSizePolicy::Minimum : QSizePolicy::Expanding,
                            QSizePolicy::Minimum);
    m_header->setAlignment(m_receiptLabel, stacked ? Qt::AlignLeft : Qt::AlignVCenter);
    m_header->invalidate();
}

// The height depends on the header's direction, so the header is arranged for the asked width
// first, even in this const query. That can leave it arranged for a width the card does not have;
// resizeEvent() sets it by the real one.
int TransactionReceiptCard::heightForWidth(int width) const
{
    const_cast<TransactionReceiptCard *>(this)->arrangeHeader(width);
    return layout()->heightForWidth(width);
}

// At least 360 wide, or wider if the layout's minimum is: a minimum of 300 gives 360, one of 410
// gives 410. The height is the one for that width.
QSize TransactionReceiptCard::sizeHint() const
{
    const int width = std::max(layout()->minimumSize().width(), 360);
    return { width, heightForWidth(width) };
}

// Only the wordmark and the paddings set the least width, so the card may become narrower than its
// one-line header and reach the stacked form. The height is left at 0 because it follows from the
// width.
QSize TransactionReceiptCard::minimumSizeHint() const
{
    return { kReceiptWordmarkSize.width() + 2 * kPadding, 0 };
}

void TransactionReceiptCard::resizeEvent(QResizeEvent *event)
{
    arrangeHeader(width());
    QWidget::resizeEvent(event);
}

// Only colours are renewed here; the base class still receives the event in every case.
void TransactionReceiptCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange && !m_applying && !m_fixed)
        applyColours();
    QWidget::changeEvent(event);
}

// Reads the scheme at each paint, so the background agrees with the colours applyColours() gave
// the labels. What lies outside the rounded corners is left unpainted.
void TransactionReceiptCard::paintEvent(QPaintEvent *)
{
    const LedgerTheme::ColorScheme scheme = this->scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border sits inside the edge: a 1-point line centred half a point in.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(shape, kCornerRadius, kCornerRadius);
    // Filled before the border is drawn, since the fill would otherwise cover the border's inner
    // half.
    painter.fillPath(path, LedgerTheme::surface(scheme));
    painter.setPen(QPen(LedgerTheme::rule(scheme), 1));
    painter.drawPath(path);
}
