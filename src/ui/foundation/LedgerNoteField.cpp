#include "foundation/LedgerNoteField.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

LedgerNoteField::LedgerNoteField(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &LedgerNoteField::fitHeight);
    fitHeight();
}

void LedgerNoteField::showText(const QString &text)
{
    if (toPlainText() != text)
        setPlainText(text);
}

void LedgerNoteField::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitHeight();
}

void LedgerNoteField::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        fitHeight();
}

QSize LedgerNoteField::sizeHint() const
{
    return QSize(200, minimumHeight());
}

QSize LedgerNoteField::minimumSizeHint() const
{
    return QSize(60, minimumHeight());
}

void LedgerNoteField::setMinimumLines(int lines)
{
    m_minimumLines = lines;
    fitHeight();
}

void LedgerNoteField::setMaximumLines(int lines)
{
    m_maximumLines = lines;
    // A field that grows with its text never scrolls; one that stops growing shows its bar.
    setVerticalScrollBarPolicy(lines > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    fitHeight();
}

void LedgerNoteField::fitHeight()
{
    // Every block laid out at the current width: one the field has not drawn yet otherwise
    // counts as a single line, however far it wraps.
    const QTextDocument *text = document();
    const QAbstractTextDocumentLayout *layout = text->documentLayout();
    // A field held at its most lines is as tall as its first lines are laid out, so a text that
    // just fills them and a longer one that scrolls hold it at the same height.
    qreal textHeight = 0;
    qreal heldHeight = 0;
    int counted = 0;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        const QRectF bounds = layout->blockBoundingRect(block);
        textHeight += bounds.height();
        const QTextLayout *lines = block.layout();
        const int count = lines ? lines->lineCount() : 0;
        if (m_maximumLines > 0 && counted < m_maximumLines) {
            if (count > 0 && counted + count > m_maximumLines) {
                for (int i = 0; i < m_maximumLines - counted; ++i)
                    heldHeight += lines->lineAt(i).height();
            } else {
                heldHeight += bounds.height();
            }
        }
        counted += std::max(count, 1);
    }
    const int lines = std::max(text->lineCount(), 1);
    const qreal margin = text->documentMargin();
    const qreal lineHeight = QFontMetricsF(text->defaultFont()).lineSpacing();
    if (lines < m_minimumLines)
        textHeight += (m_minimumLines - lines) * lineHeight;
    else if (m_maximumLines > 0 && lines > m_maximumLines)
        textHeight = heldHeight + margin;
    // The top margin above the text, the frame, and the pixel the edit keeps free below its
    // last line before it counts that line as out of view.
    const QMargins viewport = viewportMargins();
    const int chrome = 2 * frameWidth() + viewport.top() + viewport.bottom() + 1;
    setFixedHeight(std::max(44, int(std::ceil(margin + textHeight)) + chrome));
}
