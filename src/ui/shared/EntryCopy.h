#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the entry pieces (kind selector, category directory and pins, category browser, income
// help, amount editing, validation, correction and reversal, receipt preview and sharing), which
// the ledger page, the receipt picker and card and the transaction colour page read too.
namespace EntryCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace EntryCopy

// Words of the refund block, the refund save title and the receipt card's reference label.
namespace RefundEntryCopy {

const WordTable &table();

// This table's text; the key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace RefundEntryCopy
