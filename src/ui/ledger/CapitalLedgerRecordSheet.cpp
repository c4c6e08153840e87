#include "ledger/CapitalLedgerRecordSheet.h"

#include "foundation/LedgerSurfaces.h"
#include "ledger/TransactionDetailView.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CapitalLedgerRecordSheet::CapitalLedgerRecordSheet(LedgerStore &store,
                                                   const std::optional<LedgerTransaction> &record,
                                                   QStringList *receipts,
                                                   const QString &restrictedTitle, QWidget *parent)
    : LedgerSheet(parent, QSize(560, 540), false)
{
    setObjectName(QStringLiteral("capitalLedgerRecord"));
    const QString locale = store.locale();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 12, 16, 12);
    auto *close = new QPushButton(DividendsCopy::text(QStringLiteral("close"), locale), this);
    close->setObjectName(QStringLiteral("closeLedgerRecord"));
    connect(close, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    bar->addWidget(close);
    bar->addStretch(1);
    layout->addLayout(bar);
    if (record) {
        auto *view = new TransactionDetailView(store, *record, *receipts, this);
        // The receipts uploaded here outlive the pane for as long as the opener keeps them.
        connect(view, &TransactionDetailView::pendingReceiptsChanged, this,
                [receipts](const QString &, const QStringList &ids) { *receipts = ids; });
        layout->addWidget(view, 1);
    } else {
        layout->addWidget(
            new EmptyLedgerView(restrictedTitle, QString(), QStringLiteral("lock"), this), 1);
    }
}
