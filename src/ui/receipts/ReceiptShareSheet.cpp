/*
 * Builds a fixed column of widgets once, in the constructor: title bar, scrolling receipt card,
 * hint and share button. The card gets no fixed appearance, so it follows the window's palette and
 * the current text size. The widgets belong to the sheet through their Qt parents, and m_close and
 * m_share are kept only for the owner to connect.
 */
#include "receipts/ReceiptShareSheet.h"

#include "foundation/L.h"
#include "foundation/LedgerPageScroll.h"
#include "foundation/SheetTitleBar.h"
#include "receipts/ReceiptShareButton.h"
#include "receipts/TransactionReceiptCard.h"
#include "shared/EntryCopy.h"
#include "shared/LedgerTypography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A row with 20 points on either side.
QHBoxLayout *receiptSheetRow(QWidget *widget)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(20, 0, 20, 0);
    row->addWidget(widget);
    return row;
}

} // namespace

ReceiptShareSheet::ReceiptShareSheet(QWidget *parent, const TransactionReceiptDocument &document,
                                     const QString &locale)
    : LedgerSheet(parent, QSize(480, 620), false)
{
    setObjectName(QStringLiteral("receiptShareSheet"));
    const QString title = EntryCopy::text(QStringLiteral("digitalReceipt"), locale);
    setWindowTitle(title);

    m_close = new QPushButton(L{ locale }(QStringLiteral("close")), this);
    m_close->setObjectName(QStringLiteral("closeReceiptSheet"));
    m_close->setMinimumHeight(32);
    auto *heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(LedgerTypography::font(LedgerTypography::Style::headline));
    QHBoxLayout *top = sheetTitleBar(m_close, heading, QMargins(12, 0, 12, 0));

    auto *scroll = makeVerticalScroll(new QScrollArea(this));
    scroll->setObjectName(QStringLiteral("receiptSheetScroll"));
    // With the bar always on, the room for the card does not change with the card's height, so
    // showing a bar cannot rewrap its text.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *holder = new QWidget(scroll);
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(20, 20, 20, 20);
    holderColumn->addWidget(new TransactionReceiptCard(document, holder));
    // Takes the spare height when the card is shorter than the view, so the card stays at the top.
    holderColumn->addStretch();
    scroll->setWidget(holder);

    auto *hint = new QLabel(EntryCopy::text(QStringLiteral("receiptShareHint"), locale), this);
    hint->setObjectName(QStringLiteral("receiptShareHint"));
    hint->setTextFormat(Qt::PlainText);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    hint->setFont(LedgerTypography::font(LedgerTypography::Style::caption));
    hint->setForegroundRole(QPalette::PlaceholderText);

    // Does nothing when chosen until the owner sets its prepare and validate closures.
    m_share = new ReceiptShareButton(EntryCopy::text(QStringLiteral("shareReceipt"), locale),
                                     locale, this);

    auto *column = new QVBoxLayout(this);
    // No side margins here: the scroll area reaches both edges, while the rows below it bring
    // their own 20.
    column->setContentsMargins(0, 12, 0, 16);
    column->setSpacing(12);
    column->addLayout(top);
    column->addWidget(scroll, 1);
    column->addLayout(receiptSheetRow(hint));
    column->addLayout(receiptSheetRow(m_share));
}
