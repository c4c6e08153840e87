/*
 * Draws and measures two hand-painted filter controls: a menu label whose title may wrap, and a
 * row of three direction segments. The label derives its hints, its height for a width and its
 * painting from one sum for everything but the title, so the space it asks for matches the space
 * it fills. In the picker, a press first sets the checked segments and the stored direction, then
 * emits the signal. A direction set from outside takes the same path without the signal, so the
 * page can push its value back without a loop.
 */
#include "ledger/LedgerFilterControls.h"

#include "foundation/LedgerPlate.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/SymbolIcon.h"
#include "ledger/LedgerFilterCopy.h"
#include "shared/LedgerTypography.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kScopePadding = 10;
constexpr int kScopeGap = 7;
constexpr int kScopeSymbol = 12;
constexpr int kScopeChevron = 9;
constexpr int kScopeMinimumHeight = 32;
constexpr double kScopeRadius = 6;

// One segment of the direction picker: its word, on the accent fill when chosen.
class LedgerDirectionSegment : public QAbstractButton
{
public:
    // Checkable but not exclusive: a click on the chosen segment unchecks it, and the picker's
    // setDirection() has to check it again.
    LedgerDirectionSegment(const QString &title, QWidget *parent) : QAbstractButton(parent)
    {
        setText(title);
        setCheckable(true);
        setAccessibleName(title);
        setFont(LedgerTypography::sized(13, QFont::Medium));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // Leaves 12 points each side of the word. The height is at least 28: a font 18 high gives
        // 26 and so 28, one 22 high gives 30.
        return { fontMetrics().horizontalAdvance(text()) + 24,
                 std::max(28, fontMetrics().height() + 8) };
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto scheme = LedgerTheme::scheme(palette());
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(LedgerTheme::accent(scheme));
            painter.drawRoundedRect(QRectF(rect()), 5, 5);
        }
        const QColor content
            = isChecked() ? LedgerTheme::onAccent(scheme) : LedgerTheme::ink(scheme);
        painter.setPen(content);
        painter.drawText(rect(), Qt::AlignCenter, text());
        // On the accent fill the ring is given the text colour, which is chosen to stand out from
        // that fill.
        if (isChecked())
            LedgerStyle::drawFocusRingOnFillFor(&painter, this, 5, content);
        else
            LedgerStyle::drawFocusRingFor(&painter, this, 5);
    }
};

} // namespace

LedgerScopeLabel::LedgerScopeLabel(const QString &title, const QString &symbol, bool active,
                                   QWidget *parent)
    : LedgerMenuButton(parent)
{
    setFont(LedgerTypography::sized(13));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setLabel(title, symbol, active);
}

void LedgerScopeLabel::setLabel(const QString &title, const QString &symbol, bool active)
{
    m_title = title;
    m_symbol = symbol;
    m_active = active;
    setToolTip(title);
    setAccessibleName(title);
    // The title and the symbol both change the size hints, so the layout is told as well as the
    // painter; update() alone would leave the old width in place.
    updateGeometry();
    update();
}

int LedgerScopeLabel::chromeWidth() const
{
    // With a symbol the sum is 20 + 19 + 7 + 9 = 55, without one 36. paintEvent() must place its
    // parts by the same constants, or the title would wrap at another width than heightForWidth()
    // measured.
    const int symbol = m_symbol.isEmpty() ? 0 : kScopeSymbol + kScopeGap;
    return 2 * kScopePadding + symbol + kScopeGap + kScopeChevron;
}

QSize LedgerScopeLabel::sizeHint() const
{
    // The title on one line as it is laid out, with a point of slack so it does not wrap at
    // exactly its own width.
    const int text = LedgerWrappedText::naturalWidth(m_title, font()) + 1;
    return { chromeWidth() + text, std::max(kScopeMinimumHeight, fontMetrics().height() + 12) };
}

QSize LedgerScopeLabel::minimumSizeHint() const
{
    // The title wraps between words and, where one is wider than its line, inside it.
    const int width = chromeWidth() + LedgerWrappedText::narrowestWidth(m_title, font());
    // The height belongs to this narrowest width, where the title takes the most lines.
    return { width, heightForWidth(width) };
}

int LedgerScopeLabel::heightForWidth(int width) const
{
    // Only the width left beside the padding, symbol and chevron holds text: at 155 wide with a
    // symbol, the title wraps within 100. The 12 added to its height is the room above and below.
    const int textHeight = LedgerWrappedText::height(m_title, font(), width - chromeWidth());
    return std::max(kScopeMinimumHeight, textHeight + 12);
}

void LedgerScopeLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto scheme = LedgerTheme::scheme(palette());
    const QColor fill = m_active ? LedgerTheme::selected(scheme) : LedgerTheme::background(scheme);
    const QColor content = m_active ? LedgerTheme::accent(scheme) : LedgerTheme::ink(scheme);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? fill.darker(105) : fill);
    painter.drawRoundedRect(QRectF(rect()), kScopeRadius, kScopeRadius);
    LedgerStyle::drawFocusRingFor(&painter, this, kScopeRadius);

    int x = kScopePadding;
    const qreal ratio = devicePixelRatioF();
    if (!m_symbol.isEmpty()) {
        painter.drawPixmap(
            x, (height() - kScopeSymbol) / 2,
            SymbolIcon::pixmap(m_symbol, QSize(kScopeSymbol, kScopeSymbol), content, ratio));
        x += kScopeSymbol + kScopeGap;
    }
    // Kept at 1 or more so that a label squeezed below its chrome still gives a valid rectangle.
    // At 155 wide with a symbol, the title runs from 29 to 129 and the chevron starts at 136, one
    // gap later.
    const int textWidth = std::max(1, width() - chromeWidth());
    painter.setPen(content);
    LedgerWrappedText::draw(&painter, QRectF(x, 0, textWidth, height()), m_title, font(),
                            Qt::AlignLeft | Qt::AlignVCenter);
    painter.drawPixmap(width() - kScopePadding - kScopeChevron, (height() - kScopeChevron) / 2,
                       SymbolIcon::pixmap(QStringLiteral("chevron.down"),
                                          QSize(kScopeChevron, kScopeChevron), content, ratio));
}

LedgerDirectionPicker::LedgerDirectionPicker(LedgerFlowDirection direction, const QString &locale,
                                             QWidget *parent)
    : QWidget(parent), m_direction(direction)
{
    setObjectName(QStringLiteral("directionPicker"));
    setAccessibleName(LedgerFilterCopy::text(QStringLiteral("direction"), locale));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    // These keys run in step with allCases(): the same index picks the word and the value, so a
    // change in either order would put a word on the wrong direction.
    const QStringList keys{ "all", "incomeFilter", "expenseFilter" };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const LedgerFlowDirection value = LedgerFlowDirections::allCases()[i];
        auto *segment = new LedgerDirectionSegment(LedgerFilterCopy::text(keys[i], locale), this);
        segment->setObjectName(LedgerFlowDirections::rawValue(value));
        // clicked comes from a press and not from setChecked(), so setDirection() cannot set this
        // off again. The state is updated before the signal, and a listener that reads direction()
        // sees the new value. Pressing the chosen segment emits too.
        connect(segment, &QAbstractButton::clicked, this, [this, value] {
            setDirection(value);
            emit directionChosen(value);
        });
        row->addWidget(segment);
        m_segments.append(segment);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Has to follow the loop, since it checks the segments that the loop has just appended.
    setDirection(direction);
}

void LedgerDirectionPicker::setDirection(LedgerFlowDirection direction)
{
    m_direction = direction;
    // Sets every segment, not just the new one, because nothing else unchecks the previous choice.
    for (qsizetype i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setChecked(LedgerFlowDirections::allCases()[i] == direction);
}

QAbstractButton *LedgerDirectionPicker::segment(LedgerFlowDirection direction) const
{
    // A direction that is not in allCases() gives index -1, for which value() returns a null
    // pointer instead of reading out of bounds.
    return m_segments.value(LedgerFlowDirections::allCases().indexOf(direction));
}

void LedgerDirectionPicker::paintEvent(QPaintEvent *)
{
    paintLedgerPlate(*this, LedgerTheme::background, 6);
}
