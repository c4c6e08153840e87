/*
 * Draws a column of page buttons under a product name, with the company button in its own slot at
 * the bottom. Pages arrive through setEntries, which rebuilds the buttons only when the page list
 * changes, refreshes title, selection and enabled state on each call, and settles the column width
 * once there are buttons. Size hint, painting and cutText share layoutTitle, so the height
 * reserved follows the same wrapping as the lines drawn. A click emits pageChosen, while the
 * painted highlight follows setSelected.
 */
#include "shell/WorkspaceSidebar.h"

#include "foundation/EdgeLayouts.h"
#include "foundation/LedgerStyle.h"
#include "foundation/LedgerTextSize.h"
#include "foundation/LedgerTheme.h"
#include "foundation/ShellFonts.h"
#include "foundation/SymbolIcon.h"
#include "shell/WorkspacePageRules.h"
#include "shell/WorkspaceTitles.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The page symbol, in standard points; it grows with the member's text size as the title does.
constexpr double kSymbolSize = 16;
constexpr int kLineGap = 5;
constexpr int kVerticalPadding = 8;
constexpr int kMinimumHeight = 50;
constexpr int kMaximumLines = 2;

// Lines of `text` wrapped at `width`; the last allowed line keeps the rest of the text.
QStringList wrapped(const QString &text, const QFont &font, int width)
{
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // How much text the line takes is known only once its width is set, so textStart and
        // textLength are read after this.
        line.setLineWidth(width);
        // With two lines allowed, the second takes everything from its start, however long. The
        // result therefore never has more than two entries, and the caller has to measure the last
        // one.
        if (lines.size() == kMaximumLines - 1) {
            lines.append(text.mid(line.textStart()));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// A text's width to the fraction of a point, as drawing and eliding measure it.
qreal advance(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

// Whether the text takes at most two lines without breaking inside a word.
bool fits(const QString &text, const QFont &font, int width)
{
    // Wrapping may break inside a word that is too wide and the resulting lines would not show it,
    // so each word is measured first.
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words) {
        if (advance(font, word) > width)
            return false;
    }
    const QStringList lines = wrapped(text, font, width);
    // The last line holds all the remaining text, so its width is what tells whether the title
    // really fits.
    return lines.size() <= kMaximumLines && advance(font, lines.constLast().trimmed()) <= width;
}

// Used by both sizeHint and paintEvent, so the room reserved for the symbol equals the room it is
// drawn in.
int symbolSide()
{
    return LedgerTextSize::scaledPixels(kSymbolSize);
}

} // namespace

WorkspaceSidebarButton::WorkspaceSidebarButton(WorkspacePage page, QWidget *parent)
    : QAbstractButton(parent), m_page(page)
{
    setObjectName(QStringLiteral("sidebar-") + WorkspacePages::rawValue(page));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setCheckable(true);
    // The height is fixed to the size hint, so whatever changes the hint has to call
    // updateGeometry.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WorkspaceSidebarButton::setTitle(const QString &title)
{
    setText(title);
    // Setting the text installs its mnemonic as shortcut; the page's own comes after it.
    setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_0 + WorkspacePageRules::shortcutDigit(m_page))));
    setToolTip(title);
    setAccessibleName(title);
    // The new title may wrap to another number of lines and so need another height.
    updateGeometry();
    update();
}

void WorkspaceSidebarButton::setSelected(bool selected)
{
    // The checked state is what assistive technology announces as selected; a click on the
    // selected button toggles it, so it is set again every time.
    setChecked(selected);
    // The checked state is already restored here; painting reads m_selected, so an unchanged value
    // needs no new layout or repaint.
    if (m_selected == selected)
        return;
    m_selected = selected;
    updateGeometry();
    update();
}

int WorkspaceSidebarButton::smallestTitleSize()
{
    // Rounded up so the result does not fall below the shrink limit: a scaled size of 13 at 82 %
    // is 10.66, which gives 11.
    return int(std::ceil(LedgerTextSize::scaled(kTitlePointSize) * kTitleShrink));
}

QFont WorkspaceSidebarButton::titleFont(double pixelSize, bool semibold) const
{
    return ShellFonts::sized(font(), pixelSize, semibold ? QFont::DemiBold : QFont::Normal);
}

WorkspaceSidebarButton::TitleLayout WorkspaceSidebarButton::layoutTitle(int width) const
{
    // Shrinks point by point down to 82 % before the text is cut, measured in the heavier
    // (selected) face so the regular one always fits on the same lines.
    const int largest = LedgerTextSize::scaledPixels(kTitlePointSize);
    const int smallest = smallestTitleSize();
    // The largest size that fits wins, and the smallest is still tried: from 13 down to 11 the
    // sizes are 13, 12 and 11.
    for (int size = largest; size >= smallest; --size) {
        const QFont font = titleFont(size, true);
        if (fits(text(), font, width))
            return { font, wrapped(text(), font, width), false };
    }
    const QFont font = titleFont(smallest, true);
    const QStringList lines = wrapped(text(), font, width);
    // Not fitting is not the same as being cut. A title refused only because a long word breaks
    // inside can still have two lines that both fit, and it is then drawn whole.
    bool cut = false;
    for (const QString &line : lines)
        cut = cut || advance(font, line.trimmed()) > width;
    return { font, lines, cut };
}

int WorkspaceSidebarButton::titleWidth() const
{
    // At least 1, so that wrapping gets a positive width even when the button is narrower than its
    // padding.
    return std::max(width() - 2 * kTitlePadding, 1);
}

QString WorkspaceSidebarButton::cutText() const
{
    // Gives the full title only when it is elided at the button's present width, and an empty
    // string otherwise.
    return layoutTitle(titleWidth()).cut ? text() : QString();
}

int WorkspaceSidebarButton::minimumWidthForTitle() const
{
    return minimumWidthForTitle(text());
}

int WorkspaceSidebarButton::minimumWidthForTitle(const QString &title) const
{
    // Only single words count, because a title may wrap between them; the limit of two lines is
    // not considered. Words 40.2 and 61.5 wide give 62 plus the padding on both sides.
    const QFont smallest = titleFont(smallestTitleSize(), true);
    qreal widest = 0;
    for (const QString &word : title.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, advance(smallest, word));
    return int(std::ceil(widest)) + 2 * kTitlePadding;
}

QSize WorkspaceSidebarButton::sizeHint() const
{
    // As wide as the column leaves room for, whatever width the button has before its layout.
    const int column = parentWidget() ? parentWidget()->width() : WorkspaceSidebar::kWidth;
    // The same inset is set on both sides of the sidebar's button layouts, so the title is
    // measured at the width the button will get.
    const int width = column - 2 * WorkspaceSidebar::kButtonInset;
    const TitleLayout title = layoutTitle(width - 2 * kTitlePadding);
    const int lines = std::max(int(title.lines.size()), 1);
    const int height = kVerticalPadding + symbolSide() + kLineGap
        + lines * QFontMetrics(title.font).lineSpacing() + kVerticalPadding;
    return { width, std::max(height, kMinimumHeight) };
}

QSize WorkspaceSidebarButton::minimumSizeHint() const
{
    return sizeHint();
}

void WorkspaceSidebarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto scheme = LedgerTheme::scheme(palette());
    if (m_selected) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 7, 7);
        painter.fillPath(shape, LedgerTheme::selected(scheme));
    }
    QColor ink = m_selected ? LedgerTheme::accent(scheme) : LedgerTheme::ink(scheme);
    // The order matters: the disabled colour replaces the accent even on a selected button, and a
    // press then fades whichever colour was chosen.
    if (!isEnabled())
        ink = LedgerTheme::muted(scheme);
    if (isDown())
        ink.setAlphaF(0.7f);

    const int textWidth = titleWidth();
    const TitleLayout title = layoutTitle(textWidth);
    // Line positions come from the semibold face in both states.
    const int lineSpacing = QFontMetrics(title.font).lineSpacing();
    const QFont font = titleFont(ShellFonts::points(title.font), m_selected);
    const QFontMetrics metrics(font);
    const int symbol = symbolSide();
    const int contentHeight = symbol + kLineGap + int(title.lines.size()) * lineSpacing;
    // Symbol and lines are centred as one block, so a button raised to the minimum height has
    // equal space above and below.
    int top = (height() - contentHeight) / 2;

    painter.drawPixmap((width() - symbol) / 2, top,
                       SymbolIcon::pixmap(WorkspacePageRules::symbol(m_page), QSize(symbol, symbol),
                                          ink, devicePixelRatioF()));
    top += symbol + kLineGap;

    painter.setFont(font);
    painter.setPen(ink);
    for (const QString &line : title.lines) {
        // Elided with the metrics of the face being drawn. The last line carries all the remaining
        // text, so its ellipsis stands for everything left out.
        const QString shown = title.cut
            ? metrics.elidedText(line.trimmed(), Qt::ElideRight, textWidth)
            : line.trimmed();
        painter.drawText(QRect(kTitlePadding, top, textWidth, lineSpacing), Qt::AlignHCenter,
                         shown);
        top += lineSpacing;
    }
    LedgerStyle::drawFocusRingFor(&painter, this, 7);
}

WorkspaceSidebar::WorkspaceSidebar(QWidget *parent)
    : QWidget(parent), m_productName(new QLabel(this)), m_pageButtons(new QVBoxLayout),
      m_companySlot(new QVBoxLayout)
{
    setObjectName(QStringLiteral("workspaceSidebar"));
    setFixedWidth(kWidth);

    m_productName->setTextFormat(Qt::PlainText);
    m_productName->setAlignment(Qt::AlignCenter);
    m_productName->setForegroundRole(QPalette::Text);
    m_productName->setContentsMargins(5, 0, 5, 0);

    auto *header = new QWidget(this);
    header->setFixedHeight(82);
    auto *headerLayout = edgeColumn(header, 0);
    headerLayout->addStretch(1);
    // This space and the label are centred together between the two stretches, which places the
    // name below the middle of the header.
    headerLayout->addSpacing(28);
    headerLayout->addWidget(m_productName);
    headerLayout->addStretch(1);

    m_pageButtons->setContentsMargins(kButtonInset, 0, kButtonInset, 0);
    m_pageButtons->setSpacing(5);
    m_companySlot->setContentsMargins(kButtonInset, 0, kButtonInset, 10);

    auto *column = edgeColumn(this, 0);
    column->addWidget(header);
    column->addLayout(m_pageButtons);
    column->addSpacing(16);
    // Takes up the spare height, which pushes the company slot to the bottom; the spacing before
    // it keeps a gap when there is none to spare.
    column->addStretch(1);
    column->addLayout(m_companySlot);
}

void WorkspaceSidebar::setProductName(const QString &name)
{
    m_productName->setText(name);
    // The accessible name keeps the full product name, because the label's text may be elided. It
    // has to be set before fitProductName, which reads the name from it.
    m_productName->setAccessibleName(name);
    fitProductName();
}

void WorkspaceSidebar::fitProductName()
{
    // 13-point semibold on one line, shrinking to 80 % before it is cut.
    const int room = width() - 10;
    const QString name = m_productName->accessibleName();
    const double largest = LedgerTextSize::scaled(kProductNamePointSize);
    QFont font;
    // The 0.01 keeps rounding from dropping a size that lands exactly on the limit, such as 12
    // from 15. From 13 the sizes are 13, 12 and 11, since 10 is below 10.4.
    for (double size = largest; size >= largest * 0.8 - 0.01; size -= 1) {
        font = ShellFonts::sized(m_productName->font(), size, QFont::DemiBold);
        if (QFontMetrics(font).horizontalAdvance(name) <= room)
            break;
    }
    m_productName->setFont(font);
    // If no size was narrow enough, the font is the last one tried and the name is elided here; a
    // name that fits comes back unchanged.
    m_productName->setText(QFontMetrics(font).elidedText(name, Qt::ElideRight, room));
}

void WorkspaceSidebar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The room for the name follows the column's width, which setEntries can change.
    fitProductName();
}

void WorkspaceSidebar::setEntries(const QList<Entry> &entries, WorkspacePage current)
{
    QList<WorkspacePage> pages;
    for (const Entry &entry : entries)
        pages.append(entry.page);
    // The same pages in the same order keep their buttons, and with them the keyboard focus.
    // Otherwise the old buttons are deleted at once, so a pointer obtained from button() must not
    // be kept across such a call.
    if (pages != m_pages) {
        qDeleteAll(m_buttons);
        m_buttons.clear();
        m_pages = pages;
        for (WorkspacePage page : std::as_const(pages)) {
            auto *button = new WorkspaceSidebarButton(page, this);
            connect(button, &QAbstractButton::clicked, this,
                    [this, page] { emit pageChosen(page); });
            if (page == WorkspacePage::company)
                m_companySlot->addWidget(button);
            else
                m_pageButtons->addWidget(button);
            // The company button is appended too, although it sits in another layout, so that
            // m_buttons[i] belongs to entries[i] in the loop below.
            m_buttons.append(button);
        }
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        WorkspaceSidebarButton *button = m_buttons[i];
        button->setTitle(entries[i].title);
        button->setSelected(entries[i].page == current);
        button->setEnabled(entries[i].enabled);
    }
    // A word that does not fit even at the smallest size widens the column rather than being
    // cut. Measured once over every title of every member and language, so the column keeps
    // its width when the role or the interface language changes.
    if (m_fittedWidth == 0 && !m_buttons.isEmpty()) {
        int needed = kWidth;
        // Any button can do the measuring, since only its font and the title passed in count. The
        // insets are added because the column is wider than its buttons by that much.
        for (const QString &title : WorkspaceTitles::everyTitle())
            needed = std::max(needed,
                              m_buttons.first()->minimumWidthForTitle(title) + 2 * kButtonInset);
        // Beyond this cap the column stops widening, and a longer word is left to the wrapping and
        // eliding of the button.
        m_fittedWidth = std::min(needed, maximumWidth());
    }
    if (m_fittedWidth > 0)
        setFixedWidth(m_fittedWidth);
    // The buttons' hints are worked out from the column's width, so they are asked for again after
    // it is set.
    for (WorkspaceSidebarButton *button : std::as_const(m_buttons))
        button->updateGeometry();
}

int WorkspaceSidebar::maximumWidth()
{
    // The cap grows with the text size but does not shrink with it: a scale of 0.8 leaves
    // kMaximumWidth as it is, while 1.5 makes it half as large again.
    return int(std::lround(kMaximumWidth * std::max(1.0, LedgerTextSize::scale())));
}

WorkspaceSidebarButton *WorkspaceSidebar::button(WorkspacePage page) const
{
    for (WorkspaceSidebarButton *button : m_buttons) {
        if (button->page() == page)
            return button;
    }
    // Null for a page that is not in the present list, so callers have to check.
    return nullptr;
}
