#pragma once

#include "foundation/LedgerSheet.h"
#include "model/LedgerTransaction.h"

#include <QStringList>

#include <optional>

class LedgerStore;

// The ledger record behind a capital or dividend record, in a sheet of its own: the record's
// detail with a Close button, or a lock with `restrictedTitle` when the record is not there to
// show. Receipts uploaded in the detail are kept in `receipts`, which the opener owns, so they
// survive closing and reopening the sheet.
class CapitalLedgerRecordSheet : public LedgerSheet
{
    Q_OBJECT

public:
    CapitalLedgerRecordSheet(LedgerStore &store, const std::optional<LedgerTransaction> &record,
                             QStringList *receipts, const QString &restrictedTitle,
                             QWidget *parent);
};
