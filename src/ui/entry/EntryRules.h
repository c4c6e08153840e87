#pragma once

#include "model/Account.h"
#include "model/Category.h"

#include <QList>
#include <QString>

#include <optional>

// The entry form's fixed rules for the first account, the kept destination and the category.
// Ids and codes are compared as exact text.
namespace EntryRules {

// The account the form opens on. With a caller's id (even an empty one): that id when an
// unarchived account has it, else none. Without one: with nothing remembered, the only unarchived
// account when there is exactly one; otherwise the remembered account when it is unarchived and
// holds the remembered currency. Never the first of several. "" means none.
[[nodiscard]] QString initialAccountID(const std::optional<QString> &explicitID,
                                       const QString &preferred, const QString &preferredCurrency,
                                       const QList<Account> &accounts);

// The destination when it is still offered, else "": a lost destination is never replaced.
[[nodiscard]] QString retainedTarget(const QString &target, const QList<Account> &options);

// Income and expense need an active category of their kind (the member's own picker selection
// is not consulted); other kinds need none. Throws EntryValidationError(categoryRequired).
void validateCategory(const QString &kind, const QString &categoryID,
                      const QList<Category> &categories);

} // namespace EntryRules
