/*
 * Draws a turning arc before the button's title while work is under way. A timer that runs only in
 * that state advances the angle and asks for a repaint, and painting puts the arc over the
 * finished button.
 */
#include "shared/SignInPrimaryButton.h"

#include "foundation/LedgerActivityIndicator.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kIndicatorSide = 14;

} // namespace

SignInPrimaryButton::SignInPrimaryButton(QWidget *parent) : LedgerWrappingButton({}, parent)
{
    LedgerStyle::setButtonKind(this, LedgerStyle::ButtonKind::primary);
    setMinimumHeight(44);
    setFont(LedgerTextSize::font(LedgerTextSize::TextStyle::body, QFont::DemiBold));
    // Twelve steps of 30 degrees at 80 ms make one turn in 960 ms.
    m_turn.setInterval(80);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void SignInPrimaryButton::setWorking(bool working)
{
    // A repeated call must not restart the running timer.
    if (working == m_working)
        return;
    m_working = working;
    if (working)
        m_turn.start();
    else
        m_turn.stop();
    update();
}

void SignInPrimaryButton::setIndicatorGap(int gap)
{
    m_indicatorGap = gap;
    update();
}

QRectF SignInPrimaryButton::indicatorArea() const
{
    // The indicator stands before the centred title.
    const int titleWidth = fontMetrics().horizontalAdvance(text());
    // With width 200, title 80 and gap 10, left is 60 - 10 - 14 = 36, so the arc ends at 50 and
    // the title starts at 60. A title too wide for that gives a smaller or negative left, which is
    // held at 4.
    const int left = (width() - titleWidth) / 2 - m_indicatorGap - kIndicatorSide;
    return QRectF(std::max(left, 4), (height() - kIndicatorSide) / 2.0, kIndicatorSide,
                  kIndicatorSide);
}

void SignInPrimaryButton::paintEvent(QPaintEvent *event)
{
    LedgerWrappingButton::paintEvent(event);
    if (!m_working)
        return;
    const QRectF area = indicatorArea();
    QPainter painter(this);
    const auto scheme = LedgerTheme::scheme(palette());
    LedgerActivityIndicator::paintArc(painter, area, m_angle,
                                      isEnabled() ? LedgerTheme::onAccent(scheme)
                                                  : LedgerTheme::muted(scheme));
}
