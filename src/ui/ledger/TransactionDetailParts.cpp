/*
 * Builds the labels and symbol lines of the record detail, where a label may be made without a
 * parent because the line it is put into adopts it.
 */
#include "ledger/TransactionDetailParts.h"

#include "foundation/LedgerTextSize.h"
#include "foundation/SymbolIcon.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace TransactionDetailParts {

QLabel *detailLabel(const QString &text, const QFont &font, QWidget *parent, bool secondary)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QWidget *detailSymbolLine(const QString &symbol, QLabel *text, const QColor &colour,
                          QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *image = new QLabel(line);
    image->setObjectName(QStringLiteral("symbol"));
    // A font set in points reports a pixelSize() of -1, so the font's height stands in; a 13-pixel
    // font gives a 13 by 13 symbol.
    const int side
        = text->font().pixelSize() > 0 ? text->font().pixelSize() : text->fontMetrics().height();
    image->setPixmap(SymbolIcon::pixmap(symbol, QSize(side, side), colour,
                                        parent ? parent->devicePixelRatioF() : 1.0));
    text->setParent(line);
    row->addWidget(image, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    line->setAccessibleName(text->text());
    return line;
}

int symbolSide(double points)
{
    return LedgerTextSize::scaledPixels(points);
}

void detach(QCoro::Task<void> task)
{
    // A QCoro task starts running when it is called, and dropping the Task object leaves it
    // running. Nobody awaits the result, so callers catch exceptions inside the coroutine.
    Q_UNUSED(task);
}

} // namespace TransactionDetailParts
