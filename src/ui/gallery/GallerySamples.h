#pragma once

#include "model/LedgerSnapshot.h"

#include <QStringList>

// The pieces the gallery's sample companies are made of. Each page area's gallery puts together
// the company its screens show; these keep the records of every sample the same shape.
namespace GallerySample {

// The company "c1" named `name` with `members`; the first of them is signed in.
[[nodiscard]] LedgerSnapshot company(const QString &name, const QList<Member> &members);

// An active member.
[[nodiscard]] Member member(const QString &id, const QString &userID, const QString &name,
                            const QString &role);

// Dewi Lestari (member "m1", user "u1"), active in `role`: whom most screens show signed in.
[[nodiscard]] Member dewi(const QString &role);

// An active member with a user and mail box named after the member ("user-<id>",
// "<id>@<mailDomain>"), working in `locale`.
[[nodiscard]] Member person(const QString &id, const QString &name, const QString &role,
                            const QString &mailDomain, const QString &locale);

// An account in `currencies` without balances; `purpose` stays unstated unless given.
[[nodiscard]] Account account(const QString &id, const QString &name,
                              const QList<QString> &currencies,
                              const std::optional<QString> &purpose = std::nullopt);

// A record by `memberID`, created at nine in the morning (UTC) of its day.
[[nodiscard]] LedgerTransaction record(const QString &id, const QString &kind, const QString &date,
                                       const QString &memberID, const QList<LedgerLeg> &legs);

// A movement of the dividend book, recorded at `createdAt`.
[[nodiscard]] DividendMovement movement(const QString &id, const QString &kind,
                                        const QString &participantID, const QString &currency,
                                        qint64 amountMinor, const QString &date,
                                        const QString &createdAt);

// The catalog's categories among `presetIDs` ("cat-<preset>"), numbered in the catalog's order
// as a company that took them from it keeps them.
[[nodiscard]] QList<Category> catalogCategories(const QStringList &presetIDs);

// Adds every leg of the company's records to its account's balance in the leg's currency, so the
// balances are the ones the service would state for those records.
void addRecordedBalances(LedgerSnapshot &snapshot);

} // namespace GallerySample
