#pragma once

#include "capital/CapitalFormRoute.h"
#include "model/CapitalState.h"

#include <QList>
#include <QString>

#include <optional>

class LedgerStore;

// What the capital settings page shows and which form routes its buttons hand over, from the
// store alone.
namespace CapitalSettingsData {

// The ownership version in force today; none without the capital right, a snapshot or a book.
[[nodiscard]] std::optional<CapitalOwnershipVersion> latestOwnership(const LedgerStore &store);
// Whether the page offers to fill the dividend ratios from ownership: the right to copy and a
// version in force. The version's total and the switches do not enter it.
[[nodiscard]] bool mayCopy(const LedgerStore &store);

// The baseline that stands for a currency: the latest created, the earlier in the book on a tie.
[[nodiscard]] std::optional<CapitalBaseline> latestBaseline(const CapitalState &book,
                                                            const QString &currency);
// Newest created first; equal creation times keep the book's order.
[[nodiscard]] QList<CapitalOwnershipVersion> versionsNewestFirst(const CapitalState &book);
[[nodiscard]] QList<CapitalBaseline> baselinesNewestFirst(const CapitalState &book);

// A fresh route for the capital action form with only the fields the action needs.
[[nodiscard]] CapitalFormRoute route(const QString &action, const QString &participantID = {},
                                     const QString &currency = {});

} // namespace CapitalSettingsData
