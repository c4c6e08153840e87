#pragma once

#include "model/LedgerSnapshot.h"

// What the capital screens of the gallery share with the pages that host the capital page.
namespace CapitalGalleryParts {

// The sample company of the dividend screens with a capital book (Dewi Lestari, Lotus Capital
// Partners and the archived Budi Santoso; IDR and USD, a dollar contribution and its reversal)
// and a small dividend book, both features switched on.
[[nodiscard]] LedgerSnapshot company();

} // namespace CapitalGalleryParts
