/*
 * Shows one card per currency in a row that scrolls sideways, with a note on history coverage
 * beneath. setData() replaces the cards, passes their signals on with the currency added, and ends
 * in layoutCards(), which gives them all one width derived from m_availableWidth. rowHeight()
 * answers what height the row needs at a proposed width without changing the layout. Wheel, arrow,
 * page and drag movements all settle on offsets computed from the cards' x positions, so the strip
 * must be laid out before they are read.
 */
#include "dashboard/DashboardFundsView.h"

#include "dashboard/DashboardFundsText.h"
#include "finance/DashboardFigureButton.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerFigureLabel.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/SymbolIcon.h"
#include "shared/DashboardPanel.h"
#include "shared/EntryWords.h"
#include "shared/FinanceCopy.h"
#include "shared/LedgerTypography.h"
#include "shared/OverviewRule.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

using Style = LedgerTypography::Style;

// The card's texts wrap rather than be cut, inside a word wider than its line too.
QLabel *fundsCardLabel(const QString &text, const QFont &font, bool wraps)
{
    auto *label = new LedgerWrappingLabel(text);
    label->setFont(font);
    label->setWordWrap(wraps);
    return label;
}

// An amount wraps between its figures, never inside one, and a figure wider than its line stands
// smaller on it.
LedgerFigureLabel *fundsCardAmount(const QString &text, const QFont &font)
{
    return new LedgerFigureLabel(text, font);
}

QFont fundsCardDigits(double points)
{
    return LedgerTypography::sized(points, QFont::Medium);
}

const QString kFundsCardMuted = QStringLiteral("muted");

} // namespace

// Texts, ids and connections are fixed here and only the colours change later, so new figures need
// a new card.
CurrencyReportCard::CurrencyReportCard(const CurrencyFundsSummary &row,
                                       const std::optional<FundsComparison> &comparison,
                                       const QString &locale,
                                       const QMap<QString, QString> &transactionColors,
                                       QWidget *parent)
    : QWidget(parent), m_currency(row.currency), m_locale(locale), m_colors(transactionColors),
      m_panel(new DashboardPanel(this))
{
    using namespace CurrencyReportCardText;
    // Captures the locale by reference, so use it only while the constructor runs and not inside a
    // connection.
    const auto copy = [&](const char *key) {
        return FinanceCopy::text(QString::fromLatin1(key), locale);
    };
    const FundsComparison *compared = comparison ? &*comparison : nullptr;
    const FinancialReportTotals totals = CurrencyReportCardText::totals(row, compared);
    const bool largeText = LedgerTextSize::isAccessibilitySize();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_panel);
    m_panel->setInset(14);
    auto *content = new QWidget(m_panel);
    auto *stack = edgeColumn(content, 10);

    // Head: the currency and its balance.
    auto *headFace = new QVBoxLayout;
    headFace->setSpacing(8);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    const QString currencyLabel = EntryWords::currency(row.currency, locale);
    titleRow->addWidget(fundsCardLabel(currencyLabel,
                                       LedgerTypography::font(Style::subheadline, QFont::Medium),
                                       true),
                        1);
    // Stays blank until applyColors() finds it by its object name and draws the symbol, so the
    // name must match there.
    auto *chevron = new QLabel;
    chevron->setObjectName(QStringLiteral("chevron"));
    titleRow->addWidget(chevron);
    headFace->addLayout(titleRow);
    m_balance
        = fundsCardAmount(amount(totals.closingBalance, row.currency, locale), fundsCardDigits(26));
    headFace->addWidget(m_balance);
    m_head = new DashboardFigureButton(headFace, 62, content);
    m_head->setAccessibleName(currencyLabel + QStringLiteral(" \u00B7 ") + copy("recordedBalance")
                              + QLatin1Char(' ')
                              + fullAmount(totals.closingBalance, row.currency, locale));
    m_head->setAccessibleDescription(copy("openCurrencyDetail"));
    m_head->setToolTip(copy("openCurrencyDetail"));
    connect(m_head, &QAbstractButton::clicked, this, &CurrencyReportCard::openCurrency);
    stack->addWidget(m_head);
    // The second value picks the colour in applyColors(): empty means plain ink, "muted" the muted
    // tone, anything else a transaction kind.
    m_colored.append({ m_balance, QString() });

    // Income and expenses.
    QBoxLayout *activity = largeText ? static_cast<QBoxLayout *>(new QVBoxLayout)
                                     : static_cast<QBoxLayout *>(new QHBoxLayout);
    activity->setSpacing(largeText ? 8 : 16);
    // The figure titled income shows net receipts, so the refund records join the income ones.
    // Without them the opened list would not contain every record behind the amount.
    QSet<QString> incomeIDs = row.data.incomeIDs;
    incomeIDs.unite(row.data.refundIDs);
    m_income = activityMetric(copy("income"), totals.netReceipts,
                              compared ? &compared->netReceipts : nullptr, incomeIDs,
                              QStringLiteral("income"), LedgerFlowDirection::inflow);
    m_expense = activityMetric(copy("expense"), totals.expense,
                               compared ? &compared->expense : nullptr, row.data.expenseIDs,
                               QStringLiteral("expense"), LedgerFlowDirection::outflow);
    activity->addWidget(m_income, 1, Qt::AlignTop);
    activity->addWidget(m_expense, 1, Qt::AlignTop);
    stack->addLayout(activity);
    stack->addWidget(new OverviewRule(content));

    // Surplus: title and amount on one line where both fit, else the amount under the title.
    auto *surplusFace = new QHBoxLayout;
    const QString netTitle = copy("net");
    auto *netLabel = fundsCardLabel(netTitle, LedgerTypography::font(Style::subheadline), false);
    auto *netAmount = fundsCardAmount(amount(totals.net, row.currency, locale),
                                      LedgerTypography::font(Style::subheadline));
    surplusFace->addWidget(new LedgerAdaptivePair(netLabel, netAmount, 8, 3));
    m_colored.append({ netLabel, kFundsCardMuted });
    m_colored.append({ netAmount, QString() });
    m_surplus = new DashboardFigureButton(surplusFace, 28, content);
    // Without an amount the button cannot be pressed, so openMetric is not sent for a figure that
    // is absent.
    m_surplus->setEnabled(totals.net.has_value());
    m_surplus->setAccessibleName(netTitle + QLatin1Char(' ')
                                 + fullAmount(totals.net, row.currency, locale));
    m_surplus->setAccessibleDescription(copy("openContributingRecords"));
    // Refunds are already part of incomeIDs, so adding the expenses completes the set.
    QSet<QString> allIDs = incomeIDs;
    allIDs.unite(row.data.expenseIDs);
    // The title and ids are captured by value because clicks arrive after the constructor's locals
    // are gone.
    connect(m_surplus, &QAbstractButton::clicked, this, [this, netTitle, allIDs] {
        emit openMetric(netTitle, allIDs, LedgerFlowDirection::all);
    });
    stack->addWidget(m_surplus);

    // Judged by the row's own figures, not by the totals chosen above, which may come from the
    // comparison.
    if (const std::optional<QString> key = noteKey(row.data)) {
        m_note = fundsCardLabel(FinanceCopy::text(*key, locale),
                                LedgerTypography::font(Style::caption), true);
        m_colored.append({ m_note, kFundsCardMuted });
        stack->addWidget(m_note);
    }
    // Takes up any spare height, so the contents stay together at the top.
    stack->addStretch(1);
    m_panel->setContent(content);
    // Must come last: it walks m_colored and looks for the chevron among the card's children, and
    // both are complete only now.
    applyColors();
}

// Builds one figure as a button with title, amount and change line. It reads m_currency and
// m_locale and adds to m_colored, so those must be ready before it is called. The value may be
// present while the metric is null; then only the change line falls back.
DashboardFigureButton *
CurrencyReportCard::activityMetric(const QString &title, std::optional<qint64> value,
                                   const MetricComparison *metric, const QSet<QString> &ids,
                                   const QString &kind, LedgerFlowDirection flow)
{
    using namespace CurrencyReportCardText;
    auto *face = new QVBoxLayout;
    face->setSpacing(4);
    auto *titleLabel = fundsCardLabel(title, LedgerTypography::font(Style::caption), true);
    auto *amountLabel = fundsCardAmount(amount(value, m_currency, m_locale), fundsCardDigits(17));
    const QString change = changeText(metric, m_currency, m_locale);
    auto *changeLabel = fundsCardLabel(change, LedgerTypography::font(Style::caption), true);
    // Keeps a least height under the amount even when the change text is short. The height grows
    // with the text: at a scale of 1.3, 28 becomes 36.4 and rounds to 36.
    changeLabel->setMinimumHeight(int(std::lround(28 * LedgerTypography::scale())));
    changeLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    face->addWidget(titleLabel);
    face->addWidget(amountLabel);
    face->addWidget(changeLabel);
    m_colored.append({ titleLabel, kFundsCardMuted });
    // Only an amount that is present and not zero takes its kind's colour; a zero or a dash stays
    // in plain ink.
    m_colored.append({ amountLabel, value && *value != 0 ? kind : QString() });
    m_colored.append({ changeLabel, kFundsCardMuted });
    // Created without a parent; it gets one through the layout the caller adds it to.
    auto *button = new DashboardFigureButton(face, 44);
    button->setEnabled(value.has_value());
    button->setAccessibleName(title + QLatin1Char(' ') + fullAmount(value, m_currency, m_locale)
                              + QStringLiteral(" \u00B7 ") + change);
    button->setAccessibleDescription(
        FinanceCopy::text(QStringLiteral("openContributingRecords"), m_locale));
    button->setObjectName(kind);
    connect(button, &QAbstractButton::clicked, this,
            [this, title, ids, flow] { emit openMetric(title, ids, flow); });
    return button;
}

QString CurrencyReportCard::balanceText() const
{
    return m_balance->figures();
}

QSize CurrencyReportCard::sizeHint() const
{
    const int width = minimumWidth();
    // Equal limits mean the width is fixed, as layoutCards() makes it. The hint then gives the
    // height at exactly that width, so wrapped lines are counted. Before that the default hint has
    // to do.
    if (width > 0 && width == maximumWidth() && hasHeightForWidth())
        return { width, heightForWidth(width) };
    return QWidget::sizeHint();
}

QString CurrencyReportCard::noteText() const
{
    return m_note ? m_note->text() : QString();
}

void CurrencyReportCard::applyColors()
{
    const LedgerTheme::ColorScheme scheme = LedgerTheme::scheme(palette());
    for (const auto &[label, kind] : m_colored) {
        QPalette colors = label->palette();
        QColor color = LedgerTheme::ink(scheme);
        if (kind == kFundsCardMuted)
            color = LedgerTheme::muted(scheme);
        else if (!kind.isEmpty())
            color = LedgerTheme::transaction(kind, scheme, m_colors);
        // Inside a button a label draws in the button's text role.
        colors.setColor(QPalette::WindowText, color);
        colors.setColor(QPalette::ButtonText, color);
        label->setPalette(colors);
    }
    // A pixmap does not follow the palette by itself, so it is drawn again in the current muted
    // colour.
    if (auto *chevron = findChild<QLabel *>(QStringLiteral("chevron")))
        chevron->setPixmap(SymbolIcon::pixmap(QStringLiteral("chevron.right"), QSize(10, 12),
                                              LedgerTheme::muted(scheme)));
}

void CurrencyReportCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // applyColors() sets palettes on the labels only, and a child's palette change is not sent to
    // its parent, so this does not call itself again.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

namespace {

// The sideways scrolling row of cards. Its height follows the width it is given, as its cards'
// do, so a page lays it out at the height its cards take at that width before the row has
// been given the width; it is never lower than the cards at their widest.
class FundsRowArea : public QScrollArea
{
public:
    FundsRowArea(std::function<int(int)> rowHeight, QWidget *parent)
        : QScrollArea(parent), m_rowHeight(std::move(rowHeight))
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return m_rowHeight(width); }
    [[nodiscard]] QSize sizeHint() const override
    {
        return { QScrollArea::sizeHint().width(), m_rowHeight(width()) };
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        // Asks for the height at the greatest width a widget can have. The cards then wrap least,
        // and the strip fits, so no scroll bar is counted.
        return { QScrollArea::minimumSizeHint().width(), m_rowHeight(QWIDGETSIZE_MAX) };
    }

private:
    std::function<int(int)> m_rowHeight;
};

} // namespace

// The row area is created before the strip and its layout, and its callback reads both through
// rowHeight(), so the area must not ask for a height while it is being constructed.
DashboardFundsView::DashboardFundsView(QWidget *parent)
    : QWidget(parent),
      m_scroll(new FundsRowArea([this](int width) { return rowHeight(width); }, this)),
      m_strip(new QWidget), m_stripLayout(new QHBoxLayout(m_strip)), m_note(new QLabel(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto *layout = edgeColumn(this, 6);
    m_stripLayout->setContentsMargins(0, 0, 0, 4);
    m_stripLayout->setSpacing(int(DashboardFunds::kCardSpacing));
    // The strip takes exactly the size its layout asks for. Together with
    // setWidgetResizable(false) below, this lets it grow wider than the viewport, which is what
    // makes the row scroll.
    m_stripLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_stripLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setWidget(m_strip);
    m_scroll->setWidgetResizable(false);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The row is meant to get the full height its cards need, so it scrolls sideways only.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which switches the background fill on for the widget it is given.
    m_strip->setAutoFillBackground(false);
    layout->addWidget(m_scroll);
    m_note->setWordWrap(true);
    m_note->setFont(LedgerTypography::font(Style::caption));
    m_note->setForegroundRole(QPalette::PlaceholderText);
    m_note->hide();
    layout->addWidget(m_note);

    // The row comes to rest on a card's edge: wheel notches and arrow keys move it a card at a
    // time, and a dragged scroll bar settles on the nearest edge when let go.
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    // The viewport and the bar are both watched because eventFilter() treats a wheel turn
    // differently over each.
    m_scroll->viewport()->installEventFilter(this);
    bar->installEventFilter(this);
    connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) {
        const QList<int> edges = cardEdges();
        int target = bar->value();
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            target = DashboardFunds::steppedOffset(edges, bar->maximum(), bar->value(), 1);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            target = DashboardFunds::steppedOffset(edges, bar->maximum(), bar->value(), -1);
            break;
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderPageStepSub: {
            // About a view's width on, but on an edge, and at least one card.
            const int steps = action == QAbstractSlider::SliderPageStepAdd ? 1 : -1;
            // The slider position is already a page on. With stops 0, 292, 584 and 848, a page of
            // 600 from 0 lands on 600 and rests at 584. A page of only 100 would fall back to 0,
            // so the next lines force one step to 292.
            target = DashboardFunds::restingOffset(edges, bar->maximum(), bar->sliderPosition());
            if (target == bar->value())
                target = DashboardFunds::steppedOffset(edges, bar->maximum(), bar->value(), steps);
            break;
        }
        default:
            // Other actions, such as dragging, keep the position the slider chose; a drag is
            // settled on release.
            return;
        }
        // The slider has moved but not yet taken the value, so its position may still change.
        bar->setSliderPosition(target);
    });
    connect(bar, &QAbstractSlider::sliderReleased, this, &DashboardFundsView::settle);
}

void DashboardFundsView::setData(const QList<CurrencyFundsSummary> &rows,
                                 const QHash<QString, FundsComparison> &comparisons,
                                 const QString &locale,
                                 const QMap<QString, QString> &transactionColors)
{
    // Deleting a card also takes it out of the strip's layout, so no stale items are left for
    // rowHeight() to measure.
    qDeleteAll(m_cards);
    m_cards.clear();
    for (const CurrencyFundsSummary &row : rows) {
        // A currency without a comparison still gets a card, which then shows the row's own
        // figures as unconfirmed history.
        const auto found = comparisons.constFind(row.currency);
        std::optional<FundsComparison> comparison;
        if (found != comparisons.cend())
            comparison = *found;
        auto *card = new CurrencyReportCard(row, comparison, locale, transactionColors, m_strip);
        // The tooltips name the compared range, which only the comparison knows.
        const FundsComparison *compared = comparison ? &*comparison : nullptr;
        card->incomeButton()->setToolTip(CurrencyReportCardText::comparisonHelp(
            compared, compared ? &compared->netReceipts : nullptr, row.currency, locale));
        card->expenseButton()->setToolTip(CurrencyReportCardText::comparisonHelp(
            compared, compared ? &compared->expense : nullptr, row.currency, locale));
        // Copied for the lambdas below, since `row` refers into a list that need not outlive this
        // call.
        const QString currency = row.currency;
        connect(card, &CurrencyReportCard::openCurrency, this,
                [this, currency] { emit openCurrency(currency); });
        connect(card, &CurrencyReportCard::openMetric, this,
                [this, currency](const QString &title, const QSet<QString> &ids,
                                 LedgerFlowDirection flow) {
                    emit openMetric(currency, title, ids, flow);
                });
        m_cards.append(card);
    }
    // The note is set before layoutCards(), because its text and visibility count towards the
    // height asked for there.
    const QString note = DashboardFunds::coverageNote(rows, comparisons, locale);
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    layoutCards();
}

qreal DashboardFundsView::cardWidth() const
{
    // Uses the width from the last resize. rowHeight() does the same sum with a proposed width
    // instead.
    return DashboardFunds::cardWidth(m_availableWidth, m_cards.size(),
                                     LedgerTextSize::isAccessibilitySize());
}

QSize DashboardFundsView::sizeHint() const
{
    // The note's own hint is one line at a width of its choosing; at the view's width it may
    // wrap onto more, and a page that grows the view no higher than its hint would cut the row.
    const QSize natural = QWidget::sizeHint();
    // Before the first layout there is no width to compute a height for.
    if (width() <= 0)
        return natural;
    return { natural.width(), std::max(natural.height(), heightForWidth(width())) };
}

QString DashboardFundsView::noteText() const
{
    // Asks whether the note itself is hidden, so the answer is right even while the view is not on
    // screen; isVisible() would then be false.
    return m_note->isVisibleTo(this) ? m_note->text() : QString();
}

void DashboardFundsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // layoutCards() asks for new geometry, which can change the height and lead back here.
    // Reacting only to a new width ends that circle.
    if (event->size().width() != event->oldSize().width()) {
        m_availableWidth = event->size().width();
        layoutCards();
    }
}

bool DashboardFundsView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    const auto *wheel = static_cast<QWheelEvent *>(event);
    // Turns reversed deltas back, so the same turn of the wheel moves the row the same way under
    // either system setting.
    const QPoint angle = wheel->inverted() ? -wheel->angleDelta() : wheel->angleDelta();
    // Up and down over the cards scrolls the page; over the row's own scroll bar, either way
    // scrolls the row. A row that fits leaves the wheel to the page.
    const bool onBar = watched == m_scroll->horizontalScrollBar();
    // An equal split counts as vertical: (60, 60) over the cards is left to the page.
    const bool sideways = std::abs(angle.x()) > std::abs(angle.y());
    if ((!onBar && !sideways) || m_scroll->horizontalScrollBar()->maximum() == 0)
        return false;
    m_wheelAngle += sideways ? angle.x() : angle.y();
    // A notch is 120; finer wheels add up to one before the row moves a card.
    const int notches = m_wheelAngle / 120;
    // The remainder is kept for the next event: three turns of 50 make 150, which is one notch
    // with 30 left. Division truncates towards zero, so -130 gives one notch back and leaves -10.
    m_wheelAngle -= notches * 120;
    // Positive angles point up or left, towards smaller offsets, hence the minus: +120 moves one
    // card back.
    if (notches != 0)
        stepBy(-notches);
    // Taken even when no full notch has come together, so that a slow sideways turn does not move
    // the page meanwhile.
    return true;
}

QList<int> DashboardFundsView::cardEdges() const
{
    QList<int> edges;
    edges.reserve(m_cards.size());
    for (const CurrencyReportCard *card : m_cards)
        edges.append(card->x());
    return edges;
}

void DashboardFundsView::scrollTo(int offset)
{
    // setValue() holds the offset within the bar's range and does not emit actionTriggered, so the
    // handler in the constructor is not entered again.
    m_scroll->horizontalScrollBar()->setValue(offset);
}

void DashboardFundsView::stepBy(int steps)
{
    const QScrollBar *bar = m_scroll->horizontalScrollBar();
    scrollTo(DashboardFunds::steppedOffset(cardEdges(), bar->maximum(), bar->value(), steps));
}

void DashboardFundsView::settle()
{
    const QScrollBar *bar = m_scroll->horizontalScrollBar();
    scrollTo(DashboardFunds::restingOffset(cardEdges(), bar->maximum(), bar->value()));
}

int DashboardFundsView::rowHeight(int width) const
{
    // Rounded down just as in layoutCards(), so the height is measured at the width the cards will
    // really get.
    const int card = int(std::floor(
        DashboardFunds::cardWidth(width, m_cards.size(), LedgerTextSize::isAccessibilitySize())));
    int tallest = 0;
    for (int index = 0; index < m_stripLayout->count(); ++index) {
        QLayoutItem *item = m_stripLayout->itemAt(index);
        tallest = std::max(tallest,
                           item->hasHeightForWidth() ? item->heightForWidth(card)
                                                     : item->sizeHint().height());
    }
    const QMargins margins = m_stripLayout->contentsMargins();
    const qint64 count = m_cards.size();
    // Three cards at a width of 1000 take 3 * 325 + 2 * 12 = 999 and need no scroll bar. Five take
    // 5 * 280 + 4 * 12 = 1448, so the bar's height is added.
    const qint64 stripWidth = count * card
        + std::max<qint64>(count - 1, 0) * m_stripLayout->spacing() + margins.left()
        + margins.right();
    // Judged against the width asked about: the scroll area's viewport may not have been given
    // that width yet, and a scroll bar wrongly allowed for would stay until the width changes.
    const int scrollBar
        = stripWidth > width ? m_scroll->horizontalScrollBar()->sizeHint().height() : 0;
    return tallest + margins.top() + margins.bottom() + scrollBar;
}

void DashboardFundsView::layoutCards()
{
    const int width = int(std::floor(cardWidth()));
    for (CurrencyReportCard *card : std::as_const(m_cards)) {
        card->setFixedWidth(width);
        // Only cards not yet in the layout are added, so a resize sets new widths without adding a
        // card twice.
        if (m_stripLayout->indexOf(card) < 0)
            m_stripLayout->addWidget(card, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    // Applies the new widths at once instead of at the next layout request, so the strip's size
    // and the cards' x positions are current for any scrolling that follows.
    m_stripLayout->activate();
    m_strip->adjustSize();
    // The needed height may have changed with the card width, so the surrounding layouts are told
    // to ask for it again.
    m_scroll->updateGeometry();
    updateGeometry();
}
