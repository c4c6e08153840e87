/*
 * Fills a sheet with either a record's detail or a locked placeholder, and swaps the two as the
 * store changes. The constructor lays out the close bar once, then showContent() asks the lookup
 * and builds the pane below the bar. Each later snapshot runs the lookup again and compares the
 * answer with m_showsRecord, so the pane is rebuilt only when the record appears or disappears.
 */
#include "ledger/CapitalLedgerRecordSheet.h"

#include "foundation/LedgerSurfaces.h"
#include "ledger/TransactionDetailView.h"
#include "shared/DividendsCopy.h"
#include "store/LedgerStore.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CapitalLedgerRecordSheet::CapitalLedgerRecordSheet(LedgerStore &store, Lookup record,
                                                   QStringList *receipts,
                                                   const QString &restrictedTitle, QWidget *parent)
    : LedgerSheet(parent, QSize(560, 540), false), m_store(store), m_record(std::move(record)),
      m_receipts(receipts), m_restrictedTitle(restrictedTitle), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("capitalLedgerRecord"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(16, 12, 16, 12);
    auto *close
        = new QPushButton(DividendsCopy::text(QStringLiteral("close"), store.locale()), this);
    close->setObjectName(QStringLiteral("closeLedgerRecord"));
    connect(close, &QPushButton::clicked, this, &LedgerSheet::dismiss);
    bar->addWidget(close);
    bar->addStretch(1);
    m_layout->addLayout(bar);
    showContent();
    connect(&store, &LedgerStore::snapshotChanged, this, [this] {
        // The detail follows its record by itself; only a record that comes or goes changes
        // what the sheet holds.
        if (m_record().has_value() != m_showsRecord)
            showContent();
    });
}

void CapitalLedgerRecordSheet::showContent()
{
    // Null on the first call, which delete accepts. Later on, deleting the old pane also takes it
    // out of the layout.
    delete m_content;
    const std::optional<LedgerTransaction> record = m_record();
    m_showsRecord = record.has_value();
    if (record) {
        auto *view = new TransactionDetailView(m_store, *record, *m_receipts, this);
        // The receipts uploaded here outlive the pane for as long as the opener keeps them.
        QStringList *receipts = m_receipts;
        // The lambda holds the opener's pointer rather than the sheet, so the list must stay alive
        // for as long as the view can signal.
        connect(view, &TransactionDetailView::pendingReceiptsChanged, this,
                [receipts](const QString &, const QStringList &ids) { *receipts = ids; });
        m_content = view;
    } else {
        m_content = new EmptyLedgerView(m_restrictedTitle, QString(), QStringLiteral("lock"), this);
    }
    m_layout->addWidget(m_content, 1);
}
