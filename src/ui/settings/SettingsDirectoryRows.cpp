/*
 * Draws the symbols, rows, cards and dividers of the settings directory and builds its link
 * buttons. Colours are worked out from the palette's scheme during painting and not stored, so a
 * repaint is enough to follow a change of scheme. A row is one button whose labels and symbols are
 * child widgets that let mouse events through, so the whole row acts as a single target. On resize
 * the row asks settingsRowDetailBelow() whether its detail still fits beside the title and
 * rearranges itself if the answer has changed.
 */
#include "settings/SettingsDirectoryRows.h"

#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/SignInLabel.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

SettingsSymbol::SettingsSymbol(const QString &symbol, int size, QSize frame, QWidget *parent,
                               Level level, QFont::Weight weight)
    : QWidget(parent), m_symbol(symbol), m_size(size), m_level(level), m_weight(weight)
{
    setFixedSize(frame);
    // A press on the symbol reaches the widget beneath it; in a row, that makes the symbol and the
    // chevron part of the button.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor SettingsSymbol::colour() const
{
    const auto scheme = LedgerTheme::scheme(palette());
    return m_level == Level::tertiary ? LedgerTheme::tertiary(scheme) : LedgerTheme::muted(scheme);
}

void SettingsSymbol::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap image = SymbolIcon::pixmap(m_symbol, QSize(m_size, m_size), colour(),
                                             devicePixelRatioF(), m_weight);
    // Centring needs logical pixels, as width() and height() are logical too. At a ratio of 2, a
    // pixmap 32 device pixels wide is 16 logical ones, so in a 24 wide frame it starts at (24 -
    // 16) / 2 = 4; the raw width would give -4.
    const QSize logical = image.deviceIndependentSize().toSize();
    painter.drawPixmap((width() - logical.width()) / 2, (height() - logical.height()) / 2, image);
}

SettingsDirectoryRowButton::SettingsDirectoryRowButton(const SettingsDirectoryRow &row,
                                                       QWidget *parent)
    : QAbstractButton(parent), m_selected(row.selected)
{
    setObjectName(QStringLiteral("settingsRow-") + row.key);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Assistive tools get title and detail as one name, such as "Export, CSV", because the two are
    // separate labels on screen.
    setAccessibleName(row.detail ? row.title + QStringLiteral(", ") + *row.detail : row.title);
    setText(row.title);
    setEnabled(row.enabled);

    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(16, 12, 16, 12);
    line->setSpacing(13);
    line->addWidget(new SettingsSymbol(row.symbol, 16, QSize(24, 24), this), 0, Qt::AlignVCenter);
    m_texts = new QBoxLayout(QBoxLayout::LeftToRight);
    m_texts->setSpacing(8);
    m_title = new SignInLabel(LedgerTextSize::TextStyle::body, SignInTone::ink, true, this);
    m_title->setText(row.title);
    m_title->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_texts->addWidget(m_title, 1);
    // Without a detail m_detail stays null, and resizeEvent() relies on that to leave the row in
    // its one-line arrangement.
    if (row.detail) {
        m_detail = new SignInLabel(LedgerTextSize::TextStyle::subheadline, SignInTone::muted, false,
                                   this);
        m_detail->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        m_detail->setObjectName(QStringLiteral("settingsRowDetail"));
        m_detail->setText(*row.detail);
        m_detail->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_texts->addWidget(m_detail, 0);
    }
    line->addLayout(m_texts, 1);
    auto *chevron = new SettingsSymbol(QStringLiteral("chevron.right"), 11, QSize(12, 24), this,
                                       SettingsSymbol::Level::tertiary, QFont::DemiBold);
    chevron->setObjectName(QStringLiteral("settingsRowChevron"));
    line->addWidget(chevron, 0, Qt::AlignVCenter);
}

void SettingsDirectoryRowButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

bool SettingsDirectoryRowButton::detailBelow() const
{
    return m_texts->direction() == QBoxLayout::TopToBottom;
}

void SettingsDirectoryRowButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (!m_detail)
        return;
    // The choice rests on the row's width and the one-line widths of both texts, not on the
    // present arrangement. The change of height that follows a switch therefore cannot flip the
    // row back at the same width.
    const bool below
        = settingsRowDetailBelow(width(), m_title->fontMetrics().horizontalAdvance(m_title->text()),
                                 m_detail->fontMetrics().horizontalAdvance(m_detail->text()));
    const auto direction = below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_texts->direction() == direction)
        return;
    m_texts->setDirection(direction);
    m_texts->setSpacing(below ? 4 : 8);
    m_detail->setWordWrap(below);
    m_detail->setAlignment(below ? Qt::AlignLeading | Qt::AlignVCenter
                                 : Qt::AlignTrailing | Qt::AlignVCenter);
    // The row is now as tall as its texts are in their new arrangement: the section it stands
    // in asks for its height again.
    updateGeometry();
}

void SettingsDirectoryRowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // An open page's row gets the full fill; a row that is merely held down gets the same colour
    // at half its opacity, for instance 0.2 becoming 0.1. When both hold, the full fill wins.
    if (m_selected || isDown()) {
        QColor fill = LedgerTheme::selected(LedgerTheme::scheme(palette()));
        if (!m_selected)
            fill.setAlphaF(fill.alphaF() * 0.5);
        painter.fillRect(rect(), fill);
    }
    LedgerStyle::drawFocusRingFor(&painter, this, 0);
}

SettingsCard::SettingsCard(QWidget *parent) : QWidget(parent) { }

void SettingsCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto scheme = LedgerTheme::scheme(palette());
    // A pen 1 wide is centred on its path, so the path is moved in by half a pixel to keep the
    // border inside the widget: on a card 100 wide it runs from 0.5 to 99.5 and the stroke covers
    // 0 to 100.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(bounds, 8, 8);
    painter.fillPath(shape, LedgerTheme::surface(scheme));
    painter.setPen(QPen(LedgerTheme::rule(scheme), 1));
    painter.drawPath(shape);
}

SettingsRowDivider::SettingsRowDivider(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(1);
}

void SettingsRowDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // On a card 300 wide the line runs from 56 to 300. Below 56 the width is held at 0 instead of
    // turning negative.
    painter.fillRect(QRect(56, 0, std::max(0, width() - 56), 1),
                     LedgerTheme::rule(LedgerTheme::scheme(palette())));
}

// The caller connects the click. The object name matters beyond styling:
// SettingsDirectoryContent::update() finds the link by it.
SignInLink *settingsLinkButton(const QString &objectName, const QString &title,
                               const QString &symbol, QWidget *parent)
{
    auto *button = new SignInLink(LedgerTextSize::TextStyle::subheadline, parent);
    button->setObjectName(objectName);
    button->setText(title);
    button->setSymbol(symbol);
    return button;
}
