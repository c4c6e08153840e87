/*
 * Shows a label's text on one line and ends it with an ellipsis when the width runs short. The
 * stored text stays whole: the one-line and shown forms are derived from it on each use, so a
 * resize needs no bookkeeping. Comparing the two tells whether the text is cut, which decides
 * about the tooltip.
 */
#include "foundation/LedgerElidingLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <cmath>

LedgerElidingLabel::LedgerElidingLabel(QWidget *parent) : LedgerElidingLabel(QString(), parent) { }

LedgerElidingLabel::LedgerElidingLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // Wider than its text it never needs to be; narrower it may become.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString LedgerElidingLabel::oneLine() const
{
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QRect LedgerElidingLabel::textArea() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

QString LedgerElidingLabel::shownText() const
{
    return fontMetrics().elidedText(oneLine(), Qt::ElideRight, textArea().width());
}

bool LedgerElidingLabel::isElided() const
{
    return shownText() != oneLine();
}

QSize LedgerElidingLabel::sizeHint() const
{
    // Polishing can change the font, so it has to come before measuring.
    ensurePolished();
    const QMargins margins = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    const QFontMetrics metrics = fontMetrics();
    return QSize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(oneLine()))),
                 metrics.height())
        .grownBy(margins)
        .expandedTo(minimumSize());
}

QSize LedgerElidingLabel::minimumSizeHint() const
{
    ensurePolished();
    const QMargins margins = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
    const QFontMetrics metrics = fontMetrics();
    const int few = metrics.averageCharWidth() * kMinimumCharacters
        + metrics.horizontalAdvance(QChar(0x2026));
    // A short text needs no more than itself: one of 30 pixels has a minimum of 30 even where few
    // comes to 70.
    const int whole = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(oneLine())));
    return QSize(std::min(whole, few), metrics.height()).grownBy(margins);
}

bool LedgerElidingLabel::event(QEvent *event)
{
    // The whole text where the label shows less of it, unless the page gave it a tooltip of
    // its own.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && isElided()) {
        // Passes the stored text with its line breaks, not the one-line form.
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void LedgerElidingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    // QLabel's own painting would draw the uncut text, so it is not called; visualAlignment()
    // mirrors leading alignment in right-to-left layouts.
    style()->drawItemText(&painter, textArea(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}
