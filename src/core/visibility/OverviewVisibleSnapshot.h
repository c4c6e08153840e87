#pragma once

#include "model/LedgerSnapshot.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// The part of a snapshot the signed-in member may see. The service sends records of accounts
// the member may not view; every page that shows figures, records or member names reads this
// cut instead, so a member who may use only some accounts never sees the amounts, notes,
// receipts, links or colleagues of the others.
//
// Visible: an account the current member may "view"; on it, only the currencies the account
// itself lists. A record with legs on hidden accounts keeps only its visible legs and loses its
// note, category, receipts and links; a record without a visible leg is dropped.

// The whole cut. Pure and linear in the snapshot's size.
[[nodiscard]] LedgerSnapshot overviewVisibleSnapshot(const LedgerSnapshot &snapshot);

// One record cut by the same rules, without building the whole cut; its receipt ids are not
// checked against the snapshot's attachments.
[[nodiscard]] std::optional<LedgerTransaction>
overviewVisibleTransaction(const QString &id, const LedgerSnapshot &snapshot);

// overviewVisibleTransaction for many ids at once, in two passes over the snapshot rather than
// one per id: each id that gives a record maps to it; the others are left out.
[[nodiscard]] QHash<QString, LedgerTransaction>
overviewVisibleTransactions(const QSet<QString> &ids, const LedgerSnapshot &snapshot);

// A member's name, when the current member may see it: their own always (while active),
// colleagues' only for a member who may view or manage the company.
[[nodiscard]] std::optional<QString> overviewVisibleMemberName(const QString &id,
                                                               const LedgerSnapshot &snapshot);
