#pragma once

#include "model/LedgerSnapshot.h"

// The part of the company a financial report may see: the member-visible snapshot for a member
// who may view the whole company; for anyone else financialReportShell(), so a report without
// rights is empty, never an error.
[[nodiscard]] LedgerSnapshot financialReportSnapshot(const LedgerSnapshot &snapshot);

// The snapshot without members, accounts, categories, records and receipts; the company, the
// current member, the books and the financial settings stay.
[[nodiscard]] LedgerSnapshot financialReportShell(const LedgerSnapshot &snapshot);
