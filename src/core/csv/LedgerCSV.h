#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What the ledger file carries beyond the fixed columns.
struct LedgerCSVOptions
{
    bool includesReceiptIndex = false; // adds "receipt_count" and "receipt_names"

    friend bool operator==(const LedgerCSVOptions &, const LedgerCSVOptions &) = default;
};

// The one field rule and document form of every CSV file the client writes, and the ledger
// detail file itself (one row per leg the signed-in member may view).
namespace LedgerCSV {

// The quoted form of one field. A value that a spreadsheet would start evaluating as a formula
// ("=", "+", "-" or "@" after trimming) gets a leading apostrophe; the value itself is kept
// untrimmed.
[[nodiscard]] QString escaped(const QString &value);

// A whole CSV text: U+FEFF, every cell through escaped(), cells joined by ",", every row (the
// last one too) ended by CR LF. The first row is the header.
[[nodiscard]] QString document(const QList<QStringList> &rows);

// The ledger detail file of a snapshot. Category names are in the language of `locale`, or of the
// current member's locale when it is absent. Never fails: unknown references give empty cells.
[[nodiscard]] QString render(const LedgerSnapshot &snapshot, const std::optional<QString> &locale,
                             const LedgerCSVOptions &options);

} // namespace LedgerCSV
