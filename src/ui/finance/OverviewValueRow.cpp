/*
 * Builds a clickable row whose inner face measures its three children and sets their geometry by
 * hand, while the row around it supplies clicking, enabling and accessibility. One question,
 * stackedAt, decides the form both for the height the face asks for and for the places it gives,
 * so the two agree at a given width. Placement runs again on a resize or a change of amount font;
 * a palette change only redraws the chevron.
 */
#include "finance/OverviewValueRow.h"

#include "foundation/LedgerLabel.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/SymbolIcon.h"
#include "shared/FinanceCopy.h"
#include "shared/LedgerTypography.h"
#include "shared/OverviewAmount.h"
#include "shared/OverviewFigureLayout.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Places title, amount and chevron itself, since the choice between one line and two depends
// on the natural widths of all three against the width it gets.
class OverviewValueRowFace : public QWidget
{
public:
    OverviewValueRowFace(const QString &title, std::optional<qint64> amount,
                         const QString &currency, const QString &locale)
        : m_title(ledgerLabel(LedgerTextSize::TextStyle::subheadline, true, true, this)),
          m_amount(new OverviewAmount(amount, currency, locale, this)), m_chevron(new QLabel(this)),
          m_chevronSide(
              int(std::lround(LedgerTextSize::points(LedgerTextSize::TextStyle::caption2))))
    {
        m_title->setText(title);
        m_chevron->setFixedSize(m_chevronSide, m_chevronSide);
        // This also places the children, so the title's text and the chevron's size are set before
        // it.
        setEmphasized(false);
        paintChevron();
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    // The new font changes the amount's width and may flip the row between its two forms. The face
    // may keep its size, and then no resize event comes, so the children are placed here directly.
    void setEmphasized(bool emphasized)
    {
        m_amount->setAmountFont(
            emphasized
                ? LedgerTypography::font(LedgerTypography::Style::headline)
                : LedgerTypography::font(LedgerTypography::Style::subheadline, QFont::Medium));
        updateGeometry();
        placeChildren();
    }

    [[nodiscard]] bool stackedAt(int width) const
    {
        return OverviewFigureLayout::valueRowForm(titleWidth(), amountWidth(), m_chevronSide, width)
            == OverviewFigureLayout::RowForm::stacked;
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const double wide
            = OverviewFigureLayout::sideBySideWidth(titleWidth(), amountWidth(), m_chevronSide);
        // Rounded up, since 200 for a measured 200.4 would be less than the line needs.
        const int width = int(std::ceil(wide));
        return { width, heightForWidth(width) };
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        // The title's width plays no part, and the result is at least 1 even if the amount reports
        // no width.
        const int width = std::max(m_amount->minimumSizeHint().width(), 1);
        return { width, heightForWidth(width) };
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        // The chevron counts only on one line; placeChildren hides it in the stacked form.
        if (!stackedAt(width))
            return std::max({ lineHeight(), m_chevronSide });
        return m_title->heightForWidth(width) + int(OverviewFigureLayout::kRowStackSpacing)
            + m_amount->heightForWidth(width);
    }

    QLabel *m_title;
    OverviewAmount *m_amount;
    QLabel *m_chevron;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        placeChildren();
    }
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        // The pixmap holds the colour it was drawn with, so a new palette needs a new pixmap.
        if (event->type() == QEvent::PaletteChange)
            paintChevron();
    }

private:
    // The chevron is a symbol in the caption-2 style, so it grows with the member's text size.
    int m_chevronSide;

    [[nodiscard]] int titleWidth() const
    {
        // Measured as one unbroken line, whatever width the label has now.
        return m_title->fontMetrics().horizontalAdvance(m_title->text());
    }
    [[nodiscard]] int amountWidth() const { return m_amount->sizeHint().width(); }
    // Title and amount share their first baseline.
    [[nodiscard]] int baseline() const
    {
        // With ascents of 12 for the title and 15 for the amount, the baseline lies 15 below the
        // line's top and titleTop moves the title down by 3.
        return std::max(m_title->fontMetrics().ascent(), m_amount->fontMetrics().ascent());
    }
    // A title in a script the interface font lacks is drawn in a taller fallback font: its line
    // is as high as its laid-out text, not as the interface font's metrics.
    [[nodiscard]] int titleLineHeight() const
    {
        return std::max(m_title->fontMetrics().height(),
                        m_title->heightForWidth(LedgerWrappedText::kUnbounded));
    }
    [[nodiscard]] int titleTop() const { return baseline() - m_title->fontMetrics().ascent(); }
    [[nodiscard]] int lineHeight() const
    {
        const int below
            = std::max(m_title->fontMetrics().descent(), m_amount->fontMetrics().descent());
        // With a baseline of 15, descents of 3 and 4 and a title top of 3, the first term is 20. A
        // title 15 high ends at 18 and changes nothing; a fallback font 22 high ends at 25 and
        // raises the line to that.
        return std::max(baseline() + below + 1, titleTop() + titleLineHeight());
    }

    void paintChevron()
    {
        m_chevron->setPixmap(SymbolIcon::pixmap(
            QStringLiteral("chevron.right"), m_chevron->size(),
            LedgerTheme::tertiary(LedgerTheme::scheme(palette())), devicePixelRatioF()));
    }

    void placeChildren()
    {
        const int w = width();
        const int content = heightForWidth(w);
        // Content is centred in spare height: 20 in a row of 44 starts at 12. In a row that is too
        // short it starts at 0, so the overflow falls at the bottom.
        const int top = std::max(0, (height() - content) / 2);
        if (stackedAt(w)) {
            const int titleHeight = m_title->heightForWidth(w);
            m_title->setGeometry(0, top, w, titleHeight);
            const int amountTop = top + titleHeight + int(OverviewFigureLayout::kRowStackSpacing);
            m_amount->setGeometry(0, amountTop, w, m_amount->heightForWidth(w));
            m_chevron->hide();
            return;
        }
        const int spacing = int(OverviewFigureLayout::kRowSpacing);
        // Worked out from the right edge inwards: the chevron and the amount take their natural
        // widths, and the title gets what remains after the gaps.
        const int chevronLeft = w - m_chevronSide;
        const int amountLeft = chevronLeft - spacing - amountWidth();
        // The content is taller than the text line only when the chevron is, and the line is then
        // centred in it.
        const int lineTop = top + std::max(0, (content - lineHeight()) / 2);
        m_title->setGeometry(0, lineTop + titleTop(),
                             amountLeft - spacing - int(OverviewFigureLayout::kRowLeastGap),
                             titleLineHeight());
        // The top is set so that the amount's ascent ends on the shared baseline.
        m_amount->setGeometry(amountLeft, lineTop + baseline() - m_amount->fontMetrics().ascent(),
                              amountWidth(), m_amount->fontMetrics().height());
        m_chevron->move(chevronLeft, lineTop + (lineHeight() - m_chevronSide) / 2);
        // An earlier stacked placement may have hidden it.
        m_chevron->show();
    }
};

namespace {

QVBoxLayout *overviewValueRowLayout()
{
    auto *face = new QVBoxLayout;
    face->setSpacing(0);
    return face;
}

} // namespace

// The layout goes to the base class first, because the face does not exist yet at that point. The
// face is made without a parent and gets one when it is added to the layout.
OverviewValueRow::OverviewValueRow(const QString &title, std::optional<qint64> amount,
                                   const QString &currency, const QString &locale,
                                   std::function<void()> action, QWidget *parent)
    : DashboardFigureButton(overviewValueRowLayout(), 44, parent),
      m_face(new OverviewValueRowFace(title, amount, currency, locale))
{
    layout()->addWidget(m_face);
    // Only a missing amount disables the row; an amount of zero is still a figure and can be
    // clicked.
    setEnabled(amount.has_value());
    setAccessibleName(OverviewFigureLayout::accessibleName(title, m_face->m_amount->text()));
    setAccessibleDescription(FinanceCopy::text(QStringLiteral("openContributingRecords"), locale));
    // Calling an empty std::function throws, so a row without an action is left unconnected.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void OverviewValueRow::setEmphasized(bool emphasized)
{
    m_face->setEmphasized(emphasized);
    updateGeometry();
}

void OverviewValueRow::setColor(const QColor &color)
{
    m_face->m_amount->setColor(color);
}

// Worked out from the face's present width on each call, so the answer is only meaningful once the
// row has been laid out.
bool OverviewValueRow::isStacked() const
{
    return m_face->stackedAt(m_face->width());
}

QLabel *OverviewValueRow::titleLabel() const
{
    return m_face->m_title;
}

OverviewAmount *OverviewValueRow::amount() const
{
    return m_face->m_amount;
}

QLabel *OverviewValueRow::chevron() const
{
    return m_face->m_chevron;
}
