/*
 * Lays out and paints a checkable row from the button's icon and a child label that wraps. The
 * insets, symbol and gap take 34 of the row's width; the size hints, heightForWidth() and
 * titleRect() all reckon with that same sum, so a change to one must reach the others or the text
 * no longer fits its height.
 */
#include "accounts/AccountCurrencyRow.h"

#include "foundation/LedgerLabel.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappingLabel.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMinimumHeight = 44;
constexpr int kSymbolSide = 18;
constexpr int kInset = 4;
constexpr int kGap = 8;
constexpr int kTextPadding = 6;

} // namespace

AccountCurrencyRow::AccountCurrencyRow(const QString &title, QWidget *parent)
    : QAbstractButton(parent), m_title(new LedgerWrappingLabel(title, this))
{
    setCheckable(true);
    setAccessibleName(title);
    m_title->setFont(ledgerFont(LedgerTextSize::TextStyle::subheadline));
    // Presses over the text go to the row itself, which makes the label part of the button.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    setIconSize(QSize(kSymbolSide, kSymbolSide));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect AccountCurrencyRow::titleRect(const QRect &row) const
{
    const int left = row.left() + kInset + kSymbolSide + kGap;
    // QRect::right() is the last column inside the rectangle, hence the + 1: a row 200 wide
    // starting at 0 has its text at 30, with width 199 - 4 - 30 + 1 = 166.
    const int width = std::max(row.right() - kInset - left + 1, 1);
    const int height = m_title->heightForWidth(width);
    return { left, row.top() + (row.height() - height) / 2, width, height };
}

QSize AccountCurrencyRow::sizeHint() const
{
    const int width = 2 * kInset + kSymbolSide + kGap + m_title->sizeHint().width();
    return { width, heightForWidth(width) };
}

QSize AccountCurrencyRow::minimumSizeHint() const
{
    const int width = 2 * kInset + kSymbolSide + kGap + m_title->minimumSizeHint().width();
    return { width, heightForWidth(width) };
}

int AccountCurrencyRow::heightForWidth(int width) const
{
    const int text = width - 2 * kInset - kSymbolSide - kGap;
    // A title 20 high needs 32 and gets the minimum of 44; one 40 high gets 52.
    return std::max(kMinimumHeight, m_title->heightForWidth(std::max(text, 1)) + 2 * kTextPadding);
}

void AccountCurrencyRow::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    m_title->setGeometry(titleRect(rect()));
}

void AccountCurrencyRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(LedgerTheme::selected(LedgerTheme::scheme(palette())));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    const QRect symbol(kInset, (height() - kSymbolSide) / 2, kSymbolSide, kSymbolSide);
    // The checked state is not passed on, so the icon is drawn in its Off state and a chosen row
    // has to be given a different icon.
    icon().paint(&painter, symbol, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    LedgerStyle::drawFocusRingFor(&painter, this, 6);
}
