/*
 * Measures, paints and selects the text of a wrapping label by building a LedgerWrappedText::Lines
 * from the current text and font whenever one is needed; no layout is kept between calls. The size
 * functions measure the text and add textMargins() around it. Painting and mouse hits share
 * textArea() and origin(), so a click lands on the character drawn there. Mouse, keyboard and menu
 * input changes the selection through select(), and paintEvent() and copySelection() read it back.
 * With word wrap off, the size functions and event handlers hand over to QLabel.
 */
#include "foundation/LedgerWrappingLabel.h"

#include "foundation/PopupMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <optional>

LedgerWrappingLabel::LedgerWrappingLabel(const QString &text, QWidget *parent, IdealWidth ideal)
    : QLabel(text, parent), m_ideal(ideal)
{
    // With wrapping off QLabel draws the text itself, and would otherwise take text that looks
    // like markup for rich text.
    setTextFormat(Qt::PlainText);
    // Marks the label as one whose height follows its width, for layouts and checks alike.
    setWordWrap(true);
}

QMargins LedgerWrappingLabel::textMargins() const
{
    QMargins margins = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    // A framed label without an indent of its own keeps half an "x" off the frame, as QLabel.
    int indent = this->indent();
    if (indent < 0 && frameWidth() > 0)
        indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    // With an "x" 8 wide and a margin of 1, the indent is 8 / 2 - 1 = 3; a margin of 4 or more
    // leaves nothing to add. The indent goes only to the sides the text is aligned to, so
    // horizontally centred text gets none at left or right. The alignment is made visual first, so
    // that leading text in a right-to-left layout is indented at its right.
    if (indent > 0) {
        const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
        if (aligned & Qt::AlignLeft)
            margins.setLeft(margins.left() + indent);
        if (aligned & Qt::AlignRight)
            margins.setRight(margins.right() + indent);
        if (aligned & Qt::AlignTop)
            margins.setTop(margins.top() + indent);
        if (aligned & Qt::AlignBottom)
            margins.setBottom(margins.bottom() + indent);
    }
    return margins;
}

QRect LedgerWrappingLabel::textArea() const
{
    return rect().marginsRemoved(textMargins());
}

QSize LedgerWrappingLabel::paragraphSize() const
{
    // QLabel's choice: at most 80 average characters, and narrower where the text is short
    // enough to take few lines there.
    const QMargins margins = textMargins();
    const int sides = margins.left() + margins.right();
    const QFontMetrics metrics(font());
    // A minimum width set on the label settles the wrapping width, and the narrowing below is
    // skipped.
    if (minimumWidth() > 0) {
        const QSize text
            = LedgerWrappedText::Lines(this->text(), font(), minimumWidth() - sides).size();
        return { text.width() + sides, text.height() + margins.top() + margins.bottom() };
    }
    const int widest = std::min(metrics.averageCharWidth() * 80, maximumSize().width()) - sides;
    QSize text = LedgerWrappedText::Lines(this->text(), font(), widest).size();
    // The second test looks at the result of the first. With a widest of 560, a text 250 wide on
    // one line skips the halving, as 250 is not over 280, but is over 140 and so is laid out again
    // at 140. Longer texts that already fill four line spacings keep the full width.
    if (text.height() < 4 * metrics.lineSpacing() && text.width() > widest / 2)
        text = LedgerWrappedText::Lines(this->text(), font(), widest / 2).size();
    if (text.height() < 2 * metrics.lineSpacing() && text.width() > widest / 4)
        text = LedgerWrappedText::Lines(this->text(), font(), widest / 4).size();
    return { text.width() + sides, text.height() + margins.top() + margins.bottom() };
}

QSize LedgerWrappingLabel::sizeHint() const
{
    if (!wordWrap())
        return QLabel::sizeHint();
    // Polishing can change the font through the style, so it has to come before anything is
    // measured.
    ensurePolished();
    if (m_ideal == IdealWidth::paragraph)
        return paragraphSize().expandedTo(minimumSize());
    const QMargins margins = textMargins();
    // One point of slack, so the text does not wrap at exactly its own width.
    const int width
        = LedgerWrappedText::naturalWidth(text(), font()) + 1 + margins.left() + margins.right();
    return QSize(width, heightForWidth(width)).expandedTo(minimumSize());
}

QSize LedgerWrappingLabel::minimumSizeHint() const
{
    if (!wordWrap())
        return QLabel::minimumSizeHint();
    ensurePolished();
    // Narrow, and only as high as the text on one line: a layout asks heightForWidth() for the
    // height at the width it gives, and a height taken at the narrowest width would hold every
    // row that uses the label at that many lines.
    const QMargins margins = textMargins();
    const QSize oneLine
        = LedgerWrappedText::Lines(text(), font(), LedgerWrappedText::kUnbounded).size();
    return { LedgerWrappedText::narrowestWidth(text(), font()) + margins.left() + margins.right(),
             oneLine.height() + margins.top() + margins.bottom() };
}

bool LedgerWrappingLabel::hasHeightForWidth() const
{
    // Also where a page gave the label a size policy of its own.
    return wordWrap() || QLabel::hasHeightForWidth();
}

int LedgerWrappingLabel::heightForWidth(int width) const
{
    if (!wordWrap())
        return QLabel::heightForWidth(width);
    ensurePolished();
    const QMargins margins = textMargins();
    // Measures at no less than the minimum width, since the label is not laid out narrower than
    // that. Margins wider than the width would leave a negative text width: 10 less 6 on each side
    // is -2, which is raised to 1.
    width = std::max(width, minimumWidth());
    return std::max(LedgerWrappedText::height(text(), font(),
                                              std::max(width - margins.left() - margins.right(), 1))
                        + margins.top() + margins.bottom(),
                    minimumHeight());
}

// The left edge is the text area's in every case, because the lines were laid out with the
// horizontal alignment already applied; only the vertical place is worked out here.
// QRect::bottom() is the last row inside, hence the + 1: an area from 4, 20 high, has its bottom
// at 23, so text 16 high starts at 24 - 16 = 8 when aligned to the bottom, and at 4 + 4 / 2.0 = 6
// when centred.
QPointF LedgerWrappingLabel::origin(const LedgerWrappedText::Lines &lines) const
{
    const QRect area = textArea();
    const Qt::Alignment aligned = QStyle::visualAlignment(layoutDirection(), alignment());
    qreal top = area.top();
    if (aligned & Qt::AlignBottom)
        top = area.bottom() + 1 - lines.size().height();
    else if (!(aligned & Qt::AlignTop))
        top = area.top() + (area.height() - lines.size().height()) / 2.0;
    return { qreal(area.left()), top };
}

void LedgerWrappingLabel::paintEvent(QPaintEvent *event)
{
    if (!wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const LedgerWrappedText::Lines lines(text(), font(), textArea().width(), alignment(),
                                         layoutDirection());
    const QPointF at = origin(lines);
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        QTextLayout::FormatRange selected;
        // Anchor and cursor may stand in either order, while a format range needs its lower end
        // and a positive length.
        selected.start = std::min(m_anchor, m_cursor);
        selected.length = std::abs(m_cursor - m_anchor);
        selected.format.setBackground(palette().brush(QPalette::Highlight));
        selected.format.setForeground(palette().brush(QPalette::HighlightedText));
        selections.append(selected);
    }
    // Set after the frame is drawn, so the frame is painted whole and lines that do not fit stay
    // off it.
    painter.setClipRect(contentsRect());
    // The palette's colour group follows the label's state: dimmed while disabled.
    painter.setPen(palette().color(foregroundRole()));
    lines.draw(&painter, at, selections);
    // The cursor may date from a longer text, so it is held to the end of the present one.
    if (selectsByKeyboard() && hasFocus())
        lines.drawCursor(&painter, at, std::min(m_cursor, int(text().size())));
}

// Lays the text out with the same width, alignment and direction as paintEvent(). Change one and
// the other has to follow, or clicks miss the characters shown.
int LedgerWrappingLabel::positionAt(const QPoint &point) const
{
    const LedgerWrappedText::Lines lines(text(), font(), textArea().width(), alignment(),
                                         layoutDirection());
    return lines.positionAt(QPointF(point) - origin(lines));
}

bool LedgerWrappingLabel::selectsByMouse() const
{
    return textInteractionFlags() & Qt::TextSelectableByMouse;
}

bool LedgerWrappingLabel::selectsByKeyboard() const
{
    return textInteractionFlags() & Qt::TextSelectableByKeyboard;
}

bool LedgerWrappingLabel::hasSelectedText() const
{
    // setText() is not overridden, so a changed text is noticed here, by comparing it with the one
    // the offsets were made in.
    return m_anchor != m_cursor && m_selectedIn == text();
}

QString LedgerWrappingLabel::selectedText() const
{
    if (!hasSelectedText())
        return {};
    return text().mid(std::min(m_anchor, m_cursor), std::abs(m_cursor - m_anchor));
}

// The one place that writes the anchor, the cursor and the text they belong to, which keeps the
// three in step. Both ends are clamped to the text, and equal ends mean a bare cursor with nothing
// selected.
void LedgerWrappingLabel::select(int anchor, int cursor)
{
    const int length = int(text().size());
    m_selectedIn = text();
    m_anchor = std::clamp(anchor, 0, length);
    m_cursor = std::clamp(cursor, 0, length);
    update();
}

void LedgerWrappingLabel::copySelection() const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void LedgerWrappingLabel::mousePressEvent(QMouseEvent *event)
{
    // Without wrapping QLabel draws the text, and so keeps its selection.
    if (!wordWrap()) {
        QLabel::mousePressEvent(event);
        return;
    }
    if (!selectsByMouse() || event->button() != Qt::LeftButton) {
        // QWidget's handler, not QLabel's, so that QLabel does not start a selection of its own
        // beside this one.
        QWidget::mousePressEvent(event);
        return;
    }
    const int position = positionAt(event->position().toPoint());
    // Shift keeps the old anchor: with it at 3, a click at 9 selects 3 to 9, where a plain click
    // sets both ends to 9, ready for a drag. An anchor made in another text is not extended from.
    const bool extend = (event->modifiers() & Qt::ShiftModifier) && m_selectedIn == text();
    select(extend ? m_anchor : position, position);
    m_selecting = true;
    event->accept();
}

void LedgerWrappingLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!wordWrap()) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    if (!m_selecting) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    select(m_anchor, positionAt(event->position().toPoint()));
    event->accept();
}

void LedgerWrappingLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!wordWrap()) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    if (!m_selecting) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_selecting = false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Only where the platform has a separate selection clipboard, as X11 does, and only for a real
    // selection, so a plain click leaves its contents alone.
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
    event->accept();
}

void LedgerWrappingLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!wordWrap()) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    if (!selectsByMouse() || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The word under the pointer.
    const QString shown = text();
    const int position = positionAt(event->position().toPoint());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, shown);
    words.setPosition(position);
    // In "hello world" a click at 8 steps back to 6 and on to 11, selecting "world"; at 6, already
    // a boundary, the start stays put instead of going back over the space. The finder returns -1
    // when it has no boundary to go to, which becomes the start or end of the text below.
    // m_selecting stays false, so moving the pointer on does not alter the word.
    const qsizetype start = words.isAtBoundary() ? position : words.toPreviousBoundary();
    words.setPosition(position);
    const qsizetype end = words.toNextBoundary();
    select(int(std::max<qsizetype>(0, start)), int(end < 0 ? shown.size() : end));
    event->accept();
}

void LedgerWrappingLabel::keyPressEvent(QKeyEvent *event)
{
    if (!wordWrap()) {
        QLabel::keyPressEvent(event);
        return;
    }
    const bool selectable = selectsByMouse() || selectsByKeyboard();
    if (selectable && event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    if (selectable && event->matches(QKeySequence::SelectAll)) {
        select(0, int(text().size()));
        event->accept();
        return;
    }
    if (selectsByKeyboard()) {
        const QString shown = text();
        const int length = int(shown.size());
        // Offsets from another text mean nothing in this one, so stepping then starts at 0, with
        // the anchor there too.
        const int from = m_selectedIn == shown ? m_cursor : 0;
        // A step moves over one character as the member sees it, never into half of one.
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, shown);
        characters.setPosition(from);
        std::optional<int> to;
        if (event->matches(QKeySequence::SelectNextChar))
            to = from < length ? int(characters.toNextBoundary()) : length;
        else if (event->matches(QKeySequence::SelectPreviousChar))
            to = from > 0 ? int(characters.toPreviousBoundary()) : 0;
        else if (event->matches(QKeySequence::SelectStartOfLine)
                 || event->matches(QKeySequence::SelectStartOfDocument))
            to = 0;
        else if (event->matches(QKeySequence::SelectEndOfLine)
                 || event->matches(QKeySequence::SelectEndOfDocument))
            to = length;
        // An empty `to` means no selection key matched, and the event goes on to QWidget below. A
        // step over a character stored as two QChars moves the cursor by 2. The line keys work on
        // the whole text, not on the wrapped line the cursor is in.
        if (to) {
            select(m_selectedIn == shown ? m_anchor : from, *to);
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void LedgerWrappingLabel::contextMenuEvent(QContextMenuEvent *event)
{
    if (!wordWrap()) {
        QLabel::contextMenuEvent(event);
        return;
    }
    if (!selectsByMouse() && !selectsByKeyboard()) {
        QWidget::contextMenuEvent(event);
        return;
    }
    // The words of every text field's own menu, in the interface language.
    auto *menu = new QMenu(this);
    QAction *copy = menu->addAction(QCoreApplication::translate("QLineEdit", "&Copy"), this,
                                    [this] { copySelection(); });
    // Opening the menu takes the focus with Qt::PopupFocusReason, which focusOutEvent() lets pass,
    // so the selection is still there when Copy is chosen.
    copy->setEnabled(hasSelectedText());
    menu->addAction(QCoreApplication::translate("QLineEdit", "Select All"), this,
                    [this] { select(0, int(text().size())); });
    popUpMenu(menu, event->globalPos());
    event->accept();
}

void LedgerWrappingLabel::focusOutEvent(QFocusEvent *event)
{
    if (!wordWrap()) {
        QLabel::focusOutEvent(event);
        return;
    }
    // Moving on elsewhere leaves nothing selected; opening the label's own menu or leaving the
    // window does not.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        select(0, 0);
    QWidget::focusOutEvent(event);
}
