/*
 * Settles the form's opening account, kept destination and category from the lists passed in,
 * holding no state: the first two answer "" for no choice, and the category check answers by
 * throwing.
 */
#include "entry/EntryRules.h"

#include "entry/EntryValidationError.h"
#include "model/RecordLookup.h"
#include "rules/CategoryDirectory.h"

namespace EntryRules {

QString initialAccountID(const std::optional<QString> &explicitID, const QString &preferred,
                         const QString &preferredCurrency, const QList<Account> &accounts)
{
    // Pointers into the caller's list, valid for this call only; the ids returned are copies.
    QList<const Account *> candidates;
    for (const Account &account : accounts) {
        if (!account.archived)
            candidates.append(&account);
    }
    if (explicitID) {
        for (const Account *account : candidates) {
            if (account->id == *explicitID)
                return account->id;
        }
        return {};
    }
    // One open and one archived account give the open one; two open accounts give "", as picking
    // either would be a guess.
    if (preferred.isEmpty())
        return candidates.size() == 1 ? candidates.first()->id : QString();
    // A remembered account that is gone, or no longer holds the remembered currency, gives none.
    for (const Account *account : candidates) {
        if (account->id == preferred && account->currencies.contains(preferredCurrency))
            return preferred;
    }
    return {};
}

QString retainedTarget(const QString &target, const QList<Account> &options)
{
    return RecordLookup::contains(options, target) ? target : QString();
}

void validateCategory(const QString &kind, const QString &categoryID,
                      const QList<Category> &categories)
{
    if (kind != QLatin1String("expense") && kind != QLatin1String("income"))
        return;
    for (const Category &category : CategoryDirectory(categories).ordered(kind, false)) {
        if (category.id == categoryID)
            return;
    }
    // Reached when no listed category has the id, also when none is listed at all.
    throw EntryValidationError(EntryValidationError::Case::categoryRequired);
}

} // namespace EntryRules
