/*
 * Measures the example against the room the style leaves in the field, then shows it either as
 * placeholder or as caption. A new text, or a resize, font or style change of the field, leads to
 * the same placing step.
 */
#include "foundation/FieldExample.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

int lineEditTextRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
        ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
        : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents
        = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    // With contents 200 wide and text margins of 6 on each side, 184 pixels are left for text.
    return contents.width() - margins.left() - margins.right() - 4;
}

// The field is the parent, so this object goes when the field does; the caption is only pointed
// to.
FieldExample::FieldExample(QLineEdit *field, QLabel *caption)
    : QObject(field), m_field(field), m_caption(caption)
{
    m_caption->hide();
    m_field->installEventFilter(this);
}

void FieldExample::setText(const QString &example)
{
    m_example = example;
    // The caption holds the text even while hidden, so placing it only has to toggle its
    // visibility.
    m_caption->setText(example);
    place();
}

bool FieldExample::fitsField() const
{
    return m_field->fontMetrics().horizontalAdvance(m_example) <= lineEditTextRoom(m_field);
}

bool FieldExample::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field
        && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange
            || event->type() == QEvent::StyleChange))
        place();
    return QObject::eventFilter(watched, event);
}

void FieldExample::place()
{
    // Before its first layout the field has no width of its own yet: the caption waits.
    const bool fits = m_example.isEmpty() || !m_field->testAttribute(Qt::WA_Resized) || fitsField();
    // An empty example counts as fitting, which clears the placeholder and hides the caption.
    m_field->setPlaceholderText(fits ? m_example : QString());
    m_caption->setVisible(!fits);
}
