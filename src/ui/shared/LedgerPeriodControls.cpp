#include "shared/LedgerPeriodControls.h"

#include "foundation/ButtonMenu.h"
#include "foundation/DatePickers.h"
#include "foundation/EdgeLayouts.h"
#include "foundation/L.h"
#include "foundation/LedgerAdaptiveLayouts.h"
#include "foundation/LedgerSegmentedControl.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/LedgerWrappedText.h"
#include "foundation/MenuRefill.h"
#include "foundation/SymbolIcon.h"
#include "period/LedgerDatePresentation.h"
#include "shared/LedgerMenuButton.h"
#include "shared/LedgerNavigatorTitle.h"
#include "shared/LedgerPeriodChoices.h"
#include "shared/PeriodControlCopy.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double kPickerLabelSize = 13;
constexpr double kNavigatorLabelSize = 15;
constexpr int kTitleGap = 6;
// The title's chevron (a caption-2 glyph) and the arrows' chevrons, in standard points; they grow
// with the member's text size as the title does.
constexpr double kTitleChevronPoints = 8;
constexpr double kArrowPoints = 12;

int symbolSide(double points)
{
    return LedgerTextSize::scaledPixels(points);
}
// The chooser's content width at the standard text size; it grows with the member's text size so
// that the day names and the month stay whole in its seven columns.
constexpr double kChooserWidth = 260;

// The navigator's title menu: the period title in the accent colour and a small chevron, on up to
// two lines, centred in a reserved fixed width or at its natural width.
class LedgerPeriodTitleButton : public LedgerMenuButton
{
public:
    explicit LedgerPeriodTitleButton(QWidget *parent) : LedgerMenuButton(parent)
    {
        setFont(LedgerTextSize::font(LedgerTextSize::TextStyle::subheadline));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    void setTitle(const QString &title, std::optional<double> fixedWidth)
    {
        m_title = title;
        m_fixedWidth = fixedWidth;
        setToolTip(title);
        setAccessibleName(title);
        updateGeometry();
        update();
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // One point of slack: a title exactly as wide as its rounded advance may wrap when drawn.
        const int textWidth = m_fixedWidth ? int(std::ceil(*m_fixedWidth))
                                           : fontMetrics().horizontalAdvance(m_title) + 1;
        const int height = titleLines(textWidth, m_fixedWidth.has_value()).size().height();
        return { textWidth + kTitleGap + chevronSide() + 8, std::max(32, height + 8) };
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        // A title may wrap onto a second line at half its width; a reserved width gives way
        // so where the place is narrower than it.
        const int half
            = fontMetrics().horizontalAdvance(m_title) / 2 + fontMetrics().averageCharWidth() * 4;
        return { std::min(half + kTitleGap + chevronSide() + 8, sizeHint().width()),
                 2 * fontMetrics().height() + 8 };
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        if (m_fixedWidth && !narrowerThanReserved(width))
            return sizeHint().height();
        return std::max(32, titleLines(textWidth(width), false).size().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const auto scheme = LedgerTheme::scheme(palette());
        if (isDown() || underMouse()) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(LedgerTheme::background(scheme));
            painter.drawRoundedRect(QRectF(rect()), 6, 6);
        }
        const QColor accent = LedgerTheme::accent(scheme);
        painter.setPen(accent);
        const int textWidth = this->textWidth(width());
        const bool reserved = m_fixedWidth && !narrowerThanReserved(width());
        const LedgerWrappedText::Lines lines = titleLines(textWidth, reserved);
        lines.draw(&painter, QPointF(4, (height() - lines.size().height()) / 2.0));
        const int side = chevronSide();
        const QPixmap chevron = SymbolIcon::pixmap(QStringLiteral("chevron.down"),
                                                   QSize(side, side), accent, devicePixelRatioF());
        painter.drawPixmap(4 + textWidth + kTitleGap - 1, (height() - side) / 2, chevron);
        // Drawn here, not by the style, so the ring is too.
        LedgerStyle::drawFocusRingFor(&painter, this, 6);
    }

private:
    [[nodiscard]] bool narrowerThanReserved(int width) const { return width < sizeHint().width(); }
    [[nodiscard]] static int chevronSide() { return symbolSide(kTitleChevronPoints); }
    [[nodiscard]] static int textWidth(int width) { return width - kTitleGap - chevronSide() - 8; }
    // The title as measured and drawn in `textWidth`, in at most two lines, the second ending in
    // an ellipsis where the title goes on; in a reserved width, centred. The reserved width holds
    // the sample titles on one line, and a longer one (a week spanning two years) takes a second
    // line there rather than move the arrows. Lines a font's height apart.
    [[nodiscard]] LedgerWrappedText::Lines titleLines(int textWidth, bool reserved) const
    {
        const LedgerWrappedText::Lines::AtMost limit{ 2, fontMetrics().height() };
        return { m_title,
                 font(),
                 std::max(1, textWidth),
                 limit,
                 reserved ? Qt::AlignHCenter : Qt::AlignLeft,
                 layoutDirection() };
    }

    QString m_title;
    std::optional<double> m_fixedWidth;
};

QToolButton *arrowButton(const QString &symbol, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(symbolSide(kArrowPoints), symbolSide(kArrowPoints)));
    button->setMinimumSize(36, 32);
    button->setIcon(SymbolIcon::icon(symbol, LedgerTheme::accent(LedgerTheme::currentScheme())));
    return button;
}

} // namespace

LedgerPeriodKindPicker::LedgerPeriodKindPicker(const LedgerPeriod &period, const QString &locale,
                                               QWidget *parent)
    : QWidget(parent), m_period(period), m_locale(locale)
{
    const QString label = PeriodControlCopy::text(QStringLiteral("period"), locale);
    setAccessibleName(label);
    if (LedgerTextSize::isAccessibilitySize()) {
        // The title beside the menu while both fit, above it otherwise: the longest kind's name
        // keeps the menu wide.
        auto *row
            = new LedgerAdaptiveLineLayout(AdaptiveGeometry::Arrangement::leading, 8, 4, this);
        auto *title = new QLabel(label, this);
        title->setTextFormat(Qt::PlainText);
        m_popUp = new QComboBox(this);
        m_popUp->setAccessibleName(label);
        for (LedgerPeriodKind kind : LedgerPeriodKinds::allCases())
            m_popUp->addItem(PeriodControlCopy::text(LedgerPeriodKinds::rawValue(kind), locale),
                             LedgerPeriodKinds::rawValue(kind));
        title->setBuddy(m_popUp);
        row->addWidget(title);
        row->addWidget(m_popUp);
        connect(m_popUp, &QComboBox::activated, this,
                [this](int index) { pick(LedgerPeriodKinds::allCases().value(index)); });
    } else {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        m_segments = new LedgerSegmentedControl(this);
        m_segments->setAccessibleName(label);
        for (LedgerPeriodKind kind : LedgerPeriodKinds::allCases()) {
            m_segments
                ->addSegment(PeriodControlCopy::text(LedgerPeriodKinds::rawValue(kind), locale))
                ->setObjectName(LedgerPeriodKinds::rawValue(kind));
        }
        row->addWidget(m_segments);
        setMinimumWidth(int(std::ceil(LedgerPeriodChoices::kindPickerMinimumWidth(
            locale, LedgerTextSize::scaled(kPickerLabelSize)))));
        connect(m_segments->group(), &QButtonGroup::idClicked, this,
                [this](int index) { pick(LedgerPeriodKinds::allCases().value(index)); });
    }
    refresh();
}

void LedgerPeriodKindPicker::setPeriod(const LedgerPeriod &period)
{
    m_period = period;
    refresh();
}

void LedgerPeriodKindPicker::pick(LedgerPeriodKind kind)
{
    m_period = LedgerPeriodChoices::withKind(m_period, kind);
    refresh();
    emit periodChosen(m_period);
}

void LedgerPeriodKindPicker::refresh()
{
    const int index = int(LedgerPeriodKinds::allCases().indexOf(m_period.kind()));
    if (m_popUp)
        m_popUp->setCurrentIndex(index);
    if (m_segments)
        m_segments->setCurrentIndex(index);
}

LedgerPeriodNavigator::LedgerPeriodNavigator(const LedgerPeriod &period, const QString &locale,
                                             bool flexibleTitle, QWidget *parent)
    : QWidget(parent), m_period(period), m_locale(locale), m_flexibleTitle(flexibleTitle),
      m_previous(arrowButton(QStringLiteral("chevron.left"), this)),
      m_title(new LedgerPeriodTitleButton(this)),
      m_next(arrowButton(QStringLiteral("chevron.right"), this)), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("periodNavigator"));
    m_previous->setObjectName(QStringLiteral("previousPeriod"));
    m_next->setObjectName(QStringLiteral("nextPeriod"));
    m_title->setObjectName(QStringLiteral("periodTitle"));
    ButtonMenu::attach(m_title, m_menu);
    auto *row = edgeRow(this, 0);
    row->addWidget(m_previous);
    row->addWidget(m_title);
    row->addWidget(m_next);
    connect(m_previous, &QToolButton::clicked, this,
            [this] { choose(LedgerPeriodChoices::stepped(m_period, -1)); });
    connect(m_next, &QToolButton::clicked, this,
            [this] { choose(LedgerPeriodChoices::stepped(m_period, 1)); });
    // The earlier periods follow today's date, so the menu is made afresh each time it opens.
    connect(m_menu, &QMenu::aboutToShow, this, &LedgerPeriodNavigator::rebuildMenu);
    rebuildMenu();
    refresh();
}

void LedgerPeriodNavigator::setPeriod(const LedgerPeriod &period)
{
    m_period = period;
    refresh();
}

void LedgerPeriodNavigator::choose(const LedgerPeriod &period)
{
    m_period = period;
    refresh();
    emit periodChosen(period);
}

void LedgerPeriodNavigator::refresh()
{
    const LedgerPeriodKind kind = m_period.kind();
    const QString previous
        = PeriodControlCopy::text(LedgerPeriodChoices::previousKey(kind), m_locale);
    const QString next = PeriodControlCopy::text(LedgerPeriodChoices::nextKey(kind), m_locale);
    m_previous->setText(previous);
    m_previous->setToolTip(previous);
    m_previous->setAccessibleName(previous);
    m_next->setText(next);
    m_next->setToolTip(next);
    m_next->setAccessibleName(next);
    std::optional<double> width;
    if (!m_flexibleTitle)
        width = LedgerDatePresentation::navigatorTitleWidth(
            m_period, m_locale, LedgerTextSize::scaled(kNavigatorLabelSize));
    static_cast<LedgerPeriodTitleButton *>(m_title)->setTitle(
        LedgerDatePresentation::period(m_period, m_locale), width);
}

void LedgerPeriodNavigator::rebuildMenu()
{
    clearMenu(m_menu);
    const LedgerPeriodKind kind = m_period.kind();
    QAction *current = m_menu->addAction(
        PeriodControlCopy::text(LedgerPeriodChoices::currentKey(kind), m_locale));
    connect(current, &QAction::triggered, this,
            [this, kind] { choose(LedgerPeriodChoices::current(kind)); });
    m_menu->addSeparator();
    for (const LedgerPeriod &earlier : LedgerPeriodChoices::earlier(kind)) {
        QAction *action = m_menu->addAction(LedgerDatePresentation::period(earlier, m_locale));
        action->setData(earlier.id());
        connect(action, &QAction::triggered, this, [this, earlier] { choose(earlier); });
    }
    m_menu->addSeparator();
    QAction *chooseDate
        = m_menu->addAction(PeriodControlCopy::text(QStringLiteral("chooseDate"), m_locale));
    // Opened after the menu has closed, so the popup takes the focus from a settled window.
    connect(chooseDate, &QAction::triggered, this, &LedgerPeriodNavigator::openDateChooser,
            Qt::QueuedConnection);
}

void LedgerPeriodNavigator::buildChooser()
{
    m_chooser = new QFrame(this, Qt::Popup);
    m_chooser->setObjectName(QStringLiteral("dateChooser"));
    m_chooser->setFrameShape(QFrame::StyledPanel);
    m_chooser->setFixedWidth(int(std::ceil(LedgerTextSize::scaled(kChooserWidth))) + 32);
    auto *column = new QVBoxLayout(m_chooser);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    const QString heading = PeriodControlCopy::text(QStringLiteral("date"), m_locale);
    auto *title = new QLabel(heading, m_chooser);
    title->setTextFormat(Qt::PlainText);
    title->setFont(LedgerTextSize::font(LedgerTextSize::TextStyle::headline));
    m_calendar = new QCalendarWidget(m_chooser);
    m_calendar->setAccessibleName(heading);
    // A row of the chooser is one week of the period's calendar, whatever the language starts
    // its weeks on: the first day of a row opens the week that begins there.
    DatePickers::setLocale(m_calendar, m_locale, LedgerCalendar::kFirstWeekday);
    m_cancel = new QPushButton(L{ m_locale }(QStringLiteral("cancel")), m_chooser);
    m_show = new QPushButton(PeriodControlCopy::text(QStringLiteral("show"), m_locale), m_chooser);
    m_show->setDefault(true);
    m_show->setAutoDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_show);
    column->addWidget(title);
    column->addWidget(m_calendar);
    column->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, m_chooser, &QWidget::hide);
    connect(m_show, &QPushButton::clicked, this, [this] {
        const QDate day = m_calendar->selectedDate();
        m_chooser->hide();
        choose(LedgerPeriodChoices::around(m_period.kind(), day));
    });
    connect(m_calendar, &QCalendarWidget::activated, m_show, &QPushButton::click);
}

void LedgerPeriodNavigator::openDateChooser()
{
    if (!m_chooser)
        buildChooser();
    // Each opening starts on the period shown, not on a day picked and then cancelled.
    m_calendar->setSelectedDate(m_period.firstDay().isValid()
                                    ? m_period.calendar().day(m_period.anchor())
                                    : QDate::currentDate());
    m_chooser->adjustSize();
    m_chooser->move(mapToGlobal(QPoint(0, height())));
    m_chooser->show();
    m_show->setFocus();
}

LedgerPeriodToolbar::LedgerPeriodToolbar(const LedgerPeriod &period, const QString &locale,
                                         double stackedSpacing, QWidget *parent)
    : QWidget(parent), m_picker(new LedgerPeriodKindPicker(period, locale, this)),
      m_navigator(new LedgerPeriodNavigator(period, locale, false, this))
{
    // One row at its ideal width; offered less, as in a settings pane, the navigator goes under
    // the picker instead of past the pane's edge, where no one could reach its arrows.
    auto *row = new LedgerWrappingRow(12, stackedSpacing, this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_picker);
    row->addWidget(m_navigator);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto forward = [this](const LedgerPeriod &chosen) {
        setPeriod(chosen);
        emit periodChosen(chosen);
    };
    connect(m_picker, &LedgerPeriodKindPicker::periodChosen, this, forward);
    connect(m_navigator, &LedgerPeriodNavigator::periodChosen, this, forward);
}

void LedgerPeriodToolbar::setPeriod(const LedgerPeriod &period)
{
    m_picker->setPeriod(period);
    m_navigator->setPeriod(period);
}
