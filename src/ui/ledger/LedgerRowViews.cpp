/*
 * Builds the small widgets that record rows and filters are assembled from. The icon and the
 * filter label paint themselves and ask the palette for its scheme at each paint. The amounts and
 * the receipt mark are made of QLabels, which hold on to a colour or pixmap once given, so these
 * two colour their labels at the end of construction and again on each palette change. Label fonts
 * are set in the constructors, before anything is measured from them.
 */
#include "ledger/LedgerRowViews.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "ledger/LedgerRowPieces.h"
#include "shared/LedgerCategoryIcon.h"
#include "shared/LedgerRowText.h"
#include "shared/LedgerTypography.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kFilterGap = 6;
constexpr int kFilterMinimumHeight = 44;

// The chevron is a caption-2 glyph, smaller than the title: 8 points at the standard text size,
// growing with the member's text size as the title does.
int filterChevronSide()
{
    return LedgerTextSize::scaledPixels(8);
}

// Changes only the WindowText role on a copy of the label's palette, so its other roles stay as
// they were. The palette change is sent to the label, not to its parent, so a parent may call this
// from its own changeEvent without looping.
void tint(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

LedgerRowIcon::LedgerRowIcon(const QString &symbol, const QString &kind, bool neutral,
                             const QMap<QString, QString> &colors, QWidget *parent)
    : QWidget(parent), m_symbol(symbol), m_kind(kind), m_neutral(neutral), m_colors(colors)
{
    setFixedSize(20, 24);
    // Mouse events pass through to the widget underneath, so a click on the symbol counts as a
    // click on the row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor LedgerRowIcon::color() const
{
    return LedgerCategoryIcon::color(m_kind, m_neutral, LedgerTheme::scheme(palette()), m_colors);
}

void LedgerRowIcon::paintEvent(QPaintEvent *)
{
    const int side = int(std::lround(16 * LedgerTypography::scale()));
    const QPixmap symbol
        = SymbolIcon::pixmap(m_symbol, QSize(side, side), color(), devicePixelRatioF());
    QPainter painter(this);
    // The pixmap may hold more device pixels than its logical size, so centring uses the logical
    // one: 32 device pixels at ratio 2 are 16 wide, placed at x (20 - 16) / 2 = 2.
    const QSize shown = symbol.deviceIndependentSize().toSize();
    painter.drawPixmap(
        QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown),
        symbol);
}

LedgerRowAmounts::LedgerRowAmounts(const QList<LedgerLeg> &legs, const QString &locale,
                                   const QString &kind, const QMap<QString, QString> &colors,
                                   QWidget *parent)
    : QWidget(parent), m_legs(legs), m_kind(kind), m_colors(colors)
{
    auto *column = edgeColumn(this, 4);
    const QFont font = LedgerTypography::font(LedgerTypography::Style::body, QFont::Medium);
    // Labels are appended in the order of the legs, so m_labels[i] belongs to m_legs[i];
    // applyColors() depends on that pairing.
    for (const LedgerLeg &leg : legs) {
        auto *label = new QLabel(ledgerSignedAmount(leg, locale), this);
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setWordWrap(true);
        column->addWidget(label);
        m_labels.append(label);
    }
    applyColors();
}

QStringList LedgerRowAmounts::lines() const
{
    QStringList texts;
    for (const QLabel *label : m_labels)
        texts.append(label->text());
    return texts;
}

void LedgerRowAmounts::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The labels carry a WindowText colour of their own and no longer inherit it, so a new palette
    // on this widget reaches their text only through applyColors().
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void LedgerRowAmounts::applyColors()
{
    const auto scheme = LedgerTheme::scheme(palette());
    for (qsizetype i = 0; i < m_labels.size(); ++i)
        tint(m_labels[i],
             LedgerRowPieces::amountColor(m_kind, m_legs[i].amountMinor, scheme, m_colors));
}

LedgerReceiptMark::LedgerReceiptMark(const LedgerTransaction &transaction, const QString &locale,
                                     QWidget *parent)
    : QWidget(parent), m_clip(new QLabel(this)), m_text(new QLabel(this))
{
    const qsizetype count = transaction.attachmentIDs.size();
    auto *row = edgeRow(this, 3);
    row->addWidget(m_clip);
    row->addWidget(m_text);
    row->addStretch(1);
    m_clip->setVisible(LedgerRowPieces::receiptMarkHasClip(count));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setText(LedgerRowPieces::receiptMarkText(count));
    m_text->setFont(LedgerTypography::font(LedgerTypography::Style::caption));
    setAccessibleName(LedgerRowPieces::receiptMarkAccessibleName(count, locale));
    // Comes after the caption font is set, because the clip's size is measured from that font.
    applyColors();
}

QString LedgerReceiptMark::text() const
{
    return m_text->text();
}

bool LedgerReceiptMark::showsClip() const
{
    // Asks for the hidden flag, not isVisible(), which stays false until the window is on screen.
    return !m_clip->isHidden();
}

void LedgerReceiptMark::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void LedgerReceiptMark::applyColors()
{
    const QColor muted = LedgerTheme::muted(LedgerTheme::scheme(palette()));
    // The clip is a square as tall as one line of the count beside it.
    const int side = QFontMetrics(m_text->font()).height();
    m_clip->setPixmap(SymbolIcon::pixmap(QStringLiteral("paperclip"), QSize(side, side), muted,
                                         devicePixelRatioF()));
    tint(m_text, muted);
}

LedgerFilterLabel::LedgerFilterLabel(const QString &title, QWidget *parent)
    : QWidget(parent), m_title(title)
{
    setFont(LedgerTypography::font(LedgerTypography::Style::subheadline));
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize LedgerFilterLabel::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(m_title);
    // A title 50 pixels wide with an 8 pixel chevron asks for 50 + 6 + 8 = 64.
    return { text + kFilterGap + filterChevronSide(), kFilterMinimumHeight };
}

QSize LedgerFilterLabel::minimumSizeHint() const
{
    // A layout may squeeze the title down to a bare ellipsis, but the gap and chevron keep their
    // room.
    const int ellipsis = fontMetrics().horizontalAdvance(QStringLiteral("…"));
    return { ellipsis + kFilterGap + filterChevronSide(), kFilterMinimumHeight };
}

QString LedgerFilterLabel::shownTitle() const
{
    // Clamped at zero for a label narrower than its gap and chevron: 10 - 6 - 8 would give -4.
    const int textWidth = std::max(0, width() - kFilterGap - filterChevronSide());
    // Eliding measures a text with marks over its letters (Vietnamese) a little wider than its
    // advance, so a title given exactly the room it asked for would lose its last letters.
    if (fontMetrics().horizontalAdvance(m_title) <= textWidth)
        return m_title;
    return fontMetrics().elidedText(m_title, Qt::ElideRight, textWidth);
}

void LedgerFilterLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor ink = LedgerTheme::ink(LedgerTheme::scheme(palette()));
    const int textWidth = std::max(0, width() - kFilterGap - filterChevronSide());
    const QString shown = shownTitle();
    painter.setPen(ink);
    painter.drawText(QRect(0, 0, textWidth, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown);
    // The chevron follows the text actually shown, not the right edge: after a title 50 pixels
    // wide it starts at x 56 however wide the label is.
    const int shownWidth = fontMetrics().horizontalAdvance(shown);
    const int side = filterChevronSide();
    const QPixmap chevron = SymbolIcon::pixmap(QStringLiteral("chevron.down"), QSize(side, side),
                                               ink, devicePixelRatioF());
    painter.drawPixmap(shownWidth + kFilterGap, (height() - side) / 2, chevron);
}
