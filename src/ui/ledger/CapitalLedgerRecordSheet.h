#pragma once

#include "foundation/LedgerSheet.h"
#include "model/LedgerTransaction.h"

#include <QStringList>

#include <functional>
#include <optional>

class LedgerStore;
class QVBoxLayout;

// The ledger record behind a capital or dividend record, in a sheet of its own: the record's
// detail with a Close button, or a lock with `restrictedTitle` when the record is not there to
// show. `record` looks the record up in the store's current snapshot; a record that leaves it
// while the sheet is open turns the sheet into the lock. Receipts uploaded in the detail are
// kept in `receipts`, which the opener owns, so they survive closing and reopening the sheet.
class CapitalLedgerRecordSheet : public LedgerSheet
{
    Q_OBJECT

public:
    using Lookup = std::function<std::optional<LedgerTransaction>()>;

    CapitalLedgerRecordSheet(LedgerStore &store, Lookup record, QStringList *receipts,
                             const QString &restrictedTitle, QWidget *parent);

private:
    void showContent();

    LedgerStore &m_store;
    Lookup m_record;
    QStringList *m_receipts;
    QString m_restrictedTitle;
    QVBoxLayout *m_layout;
    QWidget *m_content = nullptr;
    bool m_showsRecord = false;
};
