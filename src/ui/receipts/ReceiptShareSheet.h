#pragma once

#include "foundation/LedgerSheet.h"
#include "receipts/TransactionReceiptDocument.h"

class QPushButton;
class ReceiptShareButton;

// The sheet from which a prepared receipt image leaves the application: the receipt card as it
// looks in the window, a line on what the image holds, and the share button. Its owner wires the
// close button and the share button's checks.
class ReceiptShareSheet : public LedgerSheet
{
    Q_OBJECT

public:
    ReceiptShareSheet(QWidget *parent, const TransactionReceiptDocument &document,
                      const QString &locale);

    [[nodiscard]] QPushButton *closeButton() const { return m_close; }
    [[nodiscard]] ReceiptShareButton *shareButton() const { return m_share; }

private:
    QPushButton *m_close;
    ReceiptShareButton *m_share;
};
