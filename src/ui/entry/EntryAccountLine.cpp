#include "entry/EntryAccountLine.h"

#include "foundation/LedgerWrappingLabel.h"

#include <QLabel>
#include <QWidgetItem>

#include <algorithm>

namespace {

// The width a part asks for on one line: a wrapping label's whole text, anything else its hint.
int naturalWidth(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && label->wordWrap()) {
        const QMargins margins = label->contentsMargins();
        return LedgerWrappedText::naturalWidth(label->text(), label->font()) + 1 + margins.left()
            + margins.right() + 2 * label->margin();
    }
    return widget->sizeHint().width();
}

int heightAt(const QWidget *widget, int width)
{
    return std::max(widget->hasHeightForWidth() ? widget->heightForWidth(width)
                                                : widget->sizeHint().height(),
                    widget->minimumHeight());
}

} // namespace

EntryAccountLine::EntryAccountLine(QLabel *caption, QWidget *chooser, QLabel *available,
                                   QWidget *parent)
    : QLayout(parent), m_caption(caption), m_chooser(chooser), m_available(available)
{
    setContentsMargins(0, 0, 0, 0);
    // The layout hides the caption when the line stacks; its place is still measured.
    QSizePolicy kept = m_caption->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    m_caption->setSizePolicy(kept);
    for (QWidget *part :
         { static_cast<QWidget *>(caption), chooser, static_cast<QWidget *>(available) }) {
        addChildWidget(part);
        m_items.append(new QWidgetItem(part));
    }
}

EntryAccountLine::~EntryAccountLine()
{
    qDeleteAll(m_items);
}

void EntryAccountLine::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *EntryAccountLine::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *EntryAccountLine::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

bool EntryAccountLine::showsAvailable() const
{
    return !m_available->isHidden();
}

bool EntryAccountLine::fitsOnOneLine(int width) const
{
    int whole = naturalWidth(m_caption) + kSpacing + naturalWidth(m_chooser);
    if (showsAvailable())
        whole += kSpacing + naturalWidth(m_available);
    return whole <= width;
}

int EntryAccountLine::lineHeight() const
{
    int height = std::max(heightAt(m_caption, naturalWidth(m_caption)),
                          heightAt(m_chooser, naturalWidth(m_chooser)));
    if (showsAvailable())
        height = std::max(height, heightAt(m_available, naturalWidth(m_available)));
    return height;
}

int EntryAccountLine::stackedHeight(int width) const
{
    int height = heightAt(m_chooser, std::min(width, naturalWidth(m_chooser)));
    if (showsAvailable())
        height += kStackedSpacing + heightAt(m_available, width);
    return height;
}

QSize EntryAccountLine::sizeHint() const
{
    int width = naturalWidth(m_caption) + kSpacing + naturalWidth(m_chooser);
    if (showsAvailable())
        width += kSpacing + naturalWidth(m_available);
    return { width, lineHeight() };
}

QSize EntryAccountLine::minimumSize() const
{
    // Stacked, each part at its narrowest.
    int width = m_chooser->minimumSizeHint().width();
    if (showsAvailable())
        width = std::max(width, m_available->minimumSizeHint().width());
    return { width, 0 };
}

int EntryAccountLine::heightForWidth(int width) const
{
    return fitsOnOneLine(width) ? lineHeight() : stackedHeight(width);
}

void EntryAccountLine::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const bool oneLine = fitsOnOneLine(rect.width());
    if (m_caption->isHidden() == oneLine)
        m_caption->setVisible(oneLine);
    if (oneLine) {
        const int height = lineHeight();
        const auto place = [&](QWidget *part, int left, int width) {
            const int partHeight = heightAt(part, width);
            part->setGeometry(left, rect.top() + (height - partHeight) / 2, width, partHeight);
        };
        const int captionWidth = naturalWidth(m_caption);
        place(m_caption, rect.left(), captionWidth);
        place(m_chooser, rect.left() + captionWidth + kSpacing, naturalWidth(m_chooser));
        if (showsAvailable()) {
            const int availableWidth = naturalWidth(m_available);
            place(m_available, rect.right() + 1 - availableWidth, availableWidth);
        }
        return;
    }
    const int chooserWidth = std::min(rect.width(), naturalWidth(m_chooser));
    const int chooserHeight = heightAt(m_chooser, chooserWidth);
    m_chooser->setGeometry(rect.left(), rect.top(), chooserWidth, chooserHeight);
    if (showsAvailable())
        m_available->setGeometry(rect.left(), rect.top() + chooserHeight + kStackedSpacing,
                                 rect.width(), heightAt(m_available, rect.width()));
}
