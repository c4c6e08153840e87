/*
 * Implements two buttons with their own shape and measure. The round one accepts clicks only
 * inside its circle and animates a press amount, kept in the dynamic property ledgerPress, with a
 * repaint at each step. The section tab derives its height from the width it is given, wrapping
 * its text, and leaves the drawing to LedgerStyle.
 */
#include "foundation/LedgerControls.h"

#include "foundation/LedgerStyle.h"
#include "foundation/LedgerWrappedText.h"

#include <QFontMetrics>
#include <QPainter>

LedgerCornerEntryButton::LedgerCornerEntryButton(const QString &title, QWidget *parent)
    : QPushButton(parent)
{
    LedgerStyle::setButtonKind(this, LedgerStyle::ButtonKind::cornerEntry);
    setFixedSize(48, 48);
    setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    setTitle(title);
    m_press.setDuration(120);
    m_press.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_press, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        setProperty("ledgerPress", value.toDouble());
        update();
    });
    connect(this, &QPushButton::pressed, this, [this] { animatePress(true); });
    connect(this, &QPushButton::released, this, [this] { animatePress(false); });
}

void LedgerCornerEntryButton::setTitle(const QString &title)
{
    setToolTip(title);
    setAccessibleName(title);
}

bool LedgerCornerEntryButton::hitButton(const QPoint &position) const
{
    // With a side of 48 the radius is 24: the point (4, 4) lies 20 off the centre both ways, and
    // 800 exceeds 576, so the corner does not react.
    const QPointF offset = QPointF(position) - QRectF(rect()).center();
    const double radius = width() / 2.0;
    return offset.x() * offset.x() + offset.y() * offset.y() <= radius * radius;
}

void LedgerCornerEntryButton::animatePress(bool down)
{
    m_press.stop();
    // Starting from the current amount avoids a jump when a press is cut short: released at 0.4,
    // it runs from 0.4 back to 0. Before the first press the unset property reads as 0.
    m_press.setStartValue(property("ledgerPress").toDouble());
    m_press.setEndValue(down ? 1.0 : 0.0);
    m_press.start();
}

LedgerSectionTab::LedgerSectionTab(const QString &title, QWidget *parent) : QAbstractButton(parent)
{
    setText(title);
    setCheckable(true);
    // Exclusivity works among buttons with the same parent, so tabs that belong together must
    // share one.
    setAutoExclusive(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize LedgerSectionTab::sizeHint() const
{
    // Measured in the selected (semibold) face so selecting a tab never reflows the row.
    const QFontMetrics metrics(LedgerStyle::sectionTabFont(font(), true));
    // heightForWidth() takes off only the two paddings, so the extra pixel is left to the text as
    // slack against wrapping at its own width.
    const int width = metrics.horizontalAdvance(text()) + 2 * LedgerStyle::kSectionTabPadding + 1;
    return QSize(width, heightForWidth(width));
}

QSize LedgerSectionTab::minimumSizeHint() const
{
    return QSize(2 * LedgerStyle::kSectionTabPadding + 1, LedgerStyle::kSectionTabMinimumHeight);
}

int LedgerSectionTab::heightForWidth(int width) const
{
    // A width used up by the paddings still leaves the text measure a positive width.
    const int textWidth = std::max(width - 2 * LedgerStyle::kSectionTabPadding, 1);
    const int textHeight
        = LedgerWrappedText::height(text(), LedgerStyle::sectionTabFont(font(), true), textWidth);
    return std::max(LedgerStyle::kSectionTabMinimumHeight, textHeight + 8)
        + LedgerStyle::kSectionTabBottom;
}

void LedgerSectionTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    LedgerStyle::drawSectionTab(&painter, rect(), text(), font(), isChecked(), isDown(), palette());
    LedgerStyle::drawFocusRingFor(&painter, this, 6);
}
