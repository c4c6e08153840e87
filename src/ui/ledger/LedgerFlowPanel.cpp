/*
 * Shows income, expenses and surplus for each currency, either as a grid or, where that would be
 * too narrow, as stacked blocks. New totals, a forced mode or a new width lead to arrange(), which
 * compares the panel's width with the least width the grid can shrink to and rebuilds when the
 * mode changes. A rebuild throws away the whole figures widget and makes a new one, so labels are
 * not updated in place. The measuring code and the grid must therefore use the same fonts, texts
 * and shrink floors. The header stays through rebuilds and opens a popup that explains what the
 * figures count.
 */
#include "ledger/LedgerFlowPanel.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "ledger/LedgerFilterCopy.h"
#include "ledger/LedgerFlowText.h"
#include "shared/LedgerTypography.h"
#include "shared/OverviewAmount.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kScopePopupWidth = 320;
constexpr int kGridSpacing = 12;
// The least a column head and a figure of the grid shrink to before the panel stacks instead.
constexpr double kHeadFloor = 0.8;
// A figure 100 wide at full size may shrink to 72 before the grid gives way to the stack.
constexpr double kFigureFloor = 0.72;

// A one-line text that shrinks its font, down to a floor, before it would be cut.
class LedgerShrinkingLabel : public QLabel
{
public:
    // The full-size font is kept apart from the one in use, so each resize scales from the
    // original and the text can grow back when room returns. The minimum width is measured once
    // from the text given here.
    LedgerShrinkingLabel(const QString &text, const QFont &font, double floor, QWidget *parent)
        : QLabel(text, parent), m_font(font), m_floor(floor)
    {
        setTextFormat(Qt::PlainText);
        setFont(font);
        // Ignored makes the layout disregard the width of the text at full size; otherwise the
        // label would ask for that width and have less cause to shrink.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Never narrower than the text at its smallest font: a figure must not lose a digit.
        setMinimumWidth(int(std::ceil(QFontMetricsF(font).horizontalAdvance(text) * floor)) + 1);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // Text 200 wide in a label 150 wide gives the factor 0.75, so a 16 pixel font becomes 12.
        // Rounding down keeps the text from coming out wider than the label.
        QFont fitted = m_font;
        const double natural = QFontMetricsF(m_font).horizontalAdvance(text());
        if (natural > width() && natural > 0) {
            const double factor = std::max(m_floor, width() / natural);
            // QFontInfo gives the pixel size actually used, also for a font set in points, where
            // QFont::pixelSize() would return -1.
            fitted.setPixelSize(
                std::max(1, int(std::floor(QFontInfo(m_font).pixelSize() * factor))));
        }
        // Setting a font makes the layout look at the label again, so an unchanged font is left
        // alone.
        if (fitted != font())
            setFont(fitted);
    }

private:
    QFont m_font;
    double m_floor;
};

QLabel *secondaryLabel(const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    // Wrapping suits notes and stacked captions; the grid turns it off again for its heads and
    // codes.
    label->setWordWrap(true);
    return label;
}

// Changes the WindowText colour, which a label draws with by default. It has no visible effect on
// one from secondaryLabel(), which draws with PlaceholderText.
void tintLabel(QWidget *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

// At an accessibility text size the panel starts stacked and stays so at any width until
// setStacked(false). m_alwaysStacked copies m_stacked, so m_stacked has to be declared first in
// the class.
LedgerFlowPanel::LedgerFlowPanel(const QList<LedgerCurrencyFlow> &totals, const QString &locale,
                                 QWidget *parent)
    : QWidget(parent), m_locale(locale), m_totals(totals),
      m_stacked(LedgerTextSize::isAccessibilitySize()), m_alwaysStacked(m_stacked),
      m_header(new QToolButton(this)), m_figures(nullptr), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("flowPanel"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    const QString summary = LedgerFilterCopy::text(QStringLiteral("summary"), locale);
    m_header->setObjectName(QStringLiteral("flowSummaryHeader"));
    m_header->setAutoRaise(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setLayoutDirection(Qt::RightToLeft); // the symbol follows the text
    m_header->setText(summary);
    m_header->setFont(LedgerTypography::font(LedgerTypography::Style::caption));
    m_header->setIcon(SymbolIcon::icon(QStringLiteral("info.circle"),
                                       LedgerTheme::muted(LedgerTheme::scheme(palette()))));
    m_header->setIconSize(QSize(11, 11));
    m_header->setMinimumHeight(24);
    m_header->setAccessibleName(summary + QStringLiteral(" · ")
                                + LedgerFilterCopy::text(QStringLiteral("scope"), locale));
    QPalette muted = m_header->palette();
    muted.setColor(QPalette::ButtonText, LedgerTheme::muted(LedgerTheme::scheme(palette())));
    m_header->setPalette(muted);
    connect(m_header, &QToolButton::clicked, this, &LedgerFlowPanel::toggleScope);
    // Absolute: the button runs right to left to put its symbol after the text, and a layout
    // reads a plain "left" in the direction of the widget it places.
    m_column->addWidget(m_header, 0, Qt::AlignLeft | Qt::AlignAbsolute);
    // Room beyond what the lines need stays below them, not between them.
    m_column->addStretch(1);
    rebuild();
}

// Equal totals leave the labels as they are. Otherwise the totals are stored first, since
// gridLeastWidth() measures them, and arrange() may switch the mode and rebuild. If the mode
// stayed the same, the rebuild happens here, so either way it runs once.
void LedgerFlowPanel::setTotals(const QList<LedgerCurrencyFlow> &totals)
{
    if (totals == m_totals)
        return;
    m_totals = totals;
    const bool stacked = m_stacked;
    arrange();
    if (stacked == m_stacked)
        rebuild();
}

// True forces the stack. False hands the choice back to the width, even where the constructor had
// forced the stack for a large text size.
void LedgerFlowPanel::setStacked(bool stacked)
{
    m_alwaysStacked = stacked;
    arrange();
}

void LedgerFlowPanel::arrange()
{
    // A width of 0 does not count as narrow. The least width depends on texts and fonts and not on
    // the current mode, so a given width leads to the same answer each time and the panel cannot
    // flip back and forth.
    const bool stacked = m_alwaysStacked || (width() > 0 && width() < gridLeastWidth());
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    rebuild();
}

// Adds up the narrowest each column can get. The currency column counts at full size because its
// labels do not shrink; the others take the widest of their head at 0.8 and their figures at 0.72.
// With columns of 40, 74, 74 and 74 and three gaps of 12 the result is 298: the grid still stands
// at 298 and stacks at 297.
int LedgerFlowPanel::gridLeastWidth() const
{
    const QFontMetricsF head(LedgerTypography::font(LedgerTypography::Style::caption));
    const QFontMetricsF code(
        LedgerTypography::font(LedgerTypography::Style::caption, QFont::Medium));
    const QFontMetricsF value(LedgerTypography::font(LedgerTypography::Style::body, QFont::Medium));
    const QStringList keys{ "inflow", "outflow", "net" };
    // As the labels measure themselves, with a pixel to spare for rounding.
    auto least = [](const QFontMetricsF &metrics, const QString &text, double floor) {
        // A figure 100 wide with the floor 0.72 gives 72 + 2 = 74.
        return int(std::ceil(metrics.horizontalAdvance(text) * floor)) + 2;
    };
    QList<int> columns{ least(head, L{ m_locale }(QStringLiteral("currency")), 1) };
    for (const QString &key : keys)
        columns.append(least(head, LedgerFilterCopy::text(key, m_locale), kHeadFloor));
    for (const LedgerCurrencyFlow &row : m_totals) {
        columns[0] = std::max(columns[0], least(code, row.currency, 1));
        const QList<std::optional<qint64>> figures{ row.inflow, row.outflow, row.net };
        // Column 0 is the currency, so figure c belongs to column c + 1.
        for (int c = 0; c < 3; ++c)
            columns[c + 1]
                = std::max(columns[c + 1],
                           least(value, LedgerFlowText::cell(figures[c], row.currency, m_locale),
                                 kFigureFloor));
    }
    int total = 3 * kGridSpacing;
    for (const int column : std::as_const(columns))
        total += column;
    return total;
}

QSize LedgerFlowPanel::minimumSizeHint() const
{
    // The grid asks for no width of its own: narrower than it needs, the panel stacks.
    QSize least = QWidget::minimumSizeHint();
    // If the grid's minimum were passed on, a parent layout would hold the panel at that width,
    // and arrange() would not get to see one narrow enough to stack.
    if (!m_stacked)
        least.setWidth(0);
    return least;
}

void LedgerFlowPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A rebuild can change the panel's height; skipping changes of height alone saves measuring
    // again when the width is the same.
    if (event->size().width() != event->oldSize().width())
        arrange();
}

void LedgerFlowPanel::toggleScope()
{
    if (m_popup && m_popup->isVisible()) {
        m_popup->hide();
        return;
    }
    // Made on the first click and reused afterwards. The panel is its parent and deletes it.
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("flowScopePopup"));
        m_popup->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(16, 16, 16, 16);
        auto *hint
            = new QLabel(LedgerFilterCopy::text(QStringLiteral("scopeHint"), m_locale), m_popup);
        hint->setTextFormat(Qt::PlainText);
        hint->setWordWrap(true);
        hint->setFont(LedgerTypography::font(LedgerTypography::Style::subheadline));
        hint->setFixedWidth(kScopePopupWidth);
        layout->addWidget(hint);
    }
    // The popup is a window of its own, so its place just under the header is given in screen
    // coordinates.
    m_popup->adjustSize();
    m_popup->move(m_header->mapToGlobal(QPoint(0, m_header->height())));
    m_popup->show();
}

// Reads the labels themselves, so it returns what is on show. It is empty when there are no
// totals, as rebuild() then stops before the warnings.
QStringList LedgerFlowPanel::warningLines() const
{
    QStringList lines;
    for (const QLabel *label : m_warnings)
        lines.append(label->text());
    return lines;
}

// The first row is the column heads, followed by one row per currency. The list is empty while the
// panel is stacked or has no totals.
QList<QStringList> LedgerFlowPanel::gridTexts() const
{
    QList<QStringList> rows;
    for (const QList<QLabel *> &row : m_grid) {
        QStringList texts;
        for (const QLabel *cell : row)
            texts.append(cell->text());
        rows.append(texts);
    }
    return rows;
}

void LedgerFlowPanel::rebuild()
{
    // Deletes the labels that m_warnings and m_grid point to, so both lists are cleared along with
    // it. On the first call the pointer is null, which delete accepts.
    delete m_figures;
    m_warnings.clear();
    m_grid.clear();
    m_figures = new QWidget(this);
    auto *column = edgeColumn(m_figures, 8);
    // Deleting the old widget also took it out of the layout, leaving the header at 0 and the
    // stretch at 1. Inserting at 1 puts the figures between them.
    m_column->insertWidget(1, m_figures);

    const auto scheme = LedgerTheme::scheme(palette());
    const QFont caption = LedgerTypography::font(LedgerTypography::Style::caption);
    // No totals means that they could not be worked out, not that they are zero, so a note
    // replaces the figures.
    if (m_totals.isEmpty()) {
        column->addWidget(secondaryLabel(
            LedgerFilterCopy::text(QStringLiteral("unavailable"), m_locale), caption, m_figures));
        return;
    }
    const QColor inflow = LedgerTheme::transaction(QStringLiteral("income"), scheme, {});
    const QColor outflow = LedgerTheme::transaction(QStringLiteral("expense"), scheme, {});
    const QColor net = LedgerTheme::ink(scheme);
    // Keys, colours and each row's figures share the order inflow, outflow, net and are read by
    // the same index; reordering one means reordering them all.
    const QStringList keys{ "inflow", "outflow", "net" };
    const QList<QColor> colors{ inflow, outflow, net };

    if (m_stacked) {
        column->setSpacing(12);
        const QFont subheadline = LedgerTypography::font(LedgerTypography::Style::subheadline);
        const QFont code
            = LedgerTypography::font(LedgerTypography::Style::subheadline, QFont::Medium);
        const QFont value = LedgerTypography::font(LedgerTypography::Style::body, QFont::Medium);
        for (const LedgerCurrencyFlow &row : std::as_const(m_totals)) {
            auto *block = new QWidget(m_figures);
            auto *blockColumn = edgeColumn(block, 6);
            auto *codeLabel = new QLabel(row.currency, block);
            codeLabel->setFont(code);
            blockColumn->addWidget(codeLabel);
            const QList<std::optional<qint64>> figures{ row.inflow, row.outflow, row.net };
            for (qsizetype i = 0; i < keys.size(); ++i) {
                blockColumn->addWidget(
                    secondaryLabel(LedgerFilterCopy::text(keys[i], m_locale), subheadline, block));
                auto *amount = new OverviewAmount(figures[i], row.currency, m_locale, block);
                amount->setAmountFont(value);
                amount->setColor(colors[i]);
                blockColumn->addWidget(amount);
            }
            column->addWidget(block);
        }
    } else {
        auto *grid = new QWidget(m_figures);
        auto *cells = new QGridLayout(grid);
        cells->setContentsMargins(0, 0, 0, 0);
        cells->setHorizontalSpacing(kGridSpacing);
        cells->setVerticalSpacing(8);
        // Spare width is shared evenly between the four columns, while each keeps its label's
        // minimum.
        for (int c = 0; c < 4; ++c)
            cells->setColumnStretch(c, 1);
        QList<QLabel *> headerRow;
        const QStringList titles{ L{ m_locale }(QStringLiteral("currency")),
                                  LedgerFilterCopy::text(keys[0], m_locale),
                                  LedgerFilterCopy::text(keys[1], m_locale),
                                  LedgerFilterCopy::text(keys[2], m_locale) };
        for (int c = 0; c < 4; ++c) {
            QLabel *title = c == 0 ? secondaryLabel(titles[c], caption, grid)
                                   : new LedgerShrinkingLabel(titles[c], caption, kHeadFloor, grid);
            // gridLeastWidth() measures heads as one line, so the wrapping that secondaryLabel()
            // switches on has to go.
            title->setWordWrap(false);
            title->setForegroundRole(QPalette::PlaceholderText);
            title->setAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            cells->addWidget(title, 0, c);
            headerRow.append(title);
        }
        m_grid.append(headerRow);
        const QFont codeFont
            = LedgerTypography::font(LedgerTypography::Style::caption, QFont::Medium);
        const QFont valueFont
            = LedgerTypography::font(LedgerTypography::Style::body, QFont::Medium);
        // Row 0 holds the heads.
        int r = 1;
        for (const LedgerCurrencyFlow &row : std::as_const(m_totals)) {
            QList<QLabel *> line;
            QLabel *code = secondaryLabel(row.currency, codeFont, grid);
            code->setWordWrap(false);
            cells->addWidget(code, r, 0);
            line.append(code);
            const QList<std::optional<qint64>> figures{ row.inflow, row.outflow, row.net };
            // The currency's label carries the whole row for a screen reader, as in "USD, Income
            // …, Expenses …, Surplus …", with the spoken form of each figure in place of the dots.
            // titles[0] is the currency head, hence c + 1.
            QStringList spoken{ row.currency };
            for (int c = 0; c < 3; ++c) {
                auto *cell = new LedgerShrinkingLabel(
                    LedgerFlowText::cell(figures[c], row.currency, m_locale), valueFont,
                    kFigureFloor, grid);
                cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                const QString name
                    = LedgerFlowText::cellAccessibleName(figures[c], row.currency, m_locale);
                cell->setAccessibleName(name);
                spoken.append(titles[c + 1] + QLatin1Char(' ') + name);
                tintLabel(cell, colors[c]);
                cells->addWidget(cell, r, c + 1);
                line.append(cell);
            }
            code->setAccessibleName(spoken.join(QStringLiteral(", ")));
            m_grid.append(line);
            ++r;
        }
        column->addWidget(grid);
    }

    // Both arrangements end with the warnings. The lines belong to m_figures, so the next rebuild
    // removes them with the figures.
    for (const QString &warning : LedgerFlowText::warnings(m_totals, m_locale)) {
        QLabel *line = secondaryLabel(warning, caption, m_figures);
        line->setObjectName(QStringLiteral("flowWarning"));
        column->addWidget(line);
        m_warnings.append(line);
    }
}
