#pragma once

#include "language/WordTable.h"

#include <QString>

// Words of the transaction colour page; the settings directory takes its entry title from
// "title".
namespace TransactionColorsCopy {

const WordTable &table();

// The key itself when the table lacks it.
QString text(const QString &key, const QString &locale);

} // namespace TransactionColorsCopy
