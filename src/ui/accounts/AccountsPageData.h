#pragma once

#include "model/LedgerSnapshot.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class LedgerStore;

// A new-entry sheet asked for from an account's currency row; a fresh id per request.
struct AccountEntryRoute
{
    QUuid id;
    QString kind; // "expense", "income", "transfer", "exchange" or "opening"
    QString accountID;
    QString currency;

    friend bool operator==(const AccountEntryRoute &, const AccountEntryRoute &) = default;
};

// The fund-movement report of one account and currency.
struct AccountReportRoute
{
    QString companyID;
    QString accountID;
    QString currency;

    friend bool operator==(const AccountReportRoute &, const AccountReportRoute &) = default;
};

// One item of a currency row's entry menu: the entry kind (also its menu title key) and the
// account right it needs.
struct AccountEntryAction
{
    QString kind;
    QString permission;
};

// What the accounts page shows, apart from its widgets: the two lists, the caption and balance
// texts of a block, and the rules behind its menus.
namespace AccountsPage {

struct Lists
{
    QList<Account> active;
    QList<Account> archived;
};

// The accounts the member may see, in the service's order, split by their archived flag.
[[nodiscard]] Lists accountLists(const std::optional<LedgerSnapshot> &snapshot);

// The purpose label and, when the member may see it, the responsible member's name, joined by
// " · ". The label reads the stored purpose: an account that states none is labelled operating,
// even with an owner.
[[nodiscard]] QString caption(const Account &account, const std::optional<LedgerSnapshot> &snapshot,
                              const QString &locale);

// True when every currency has a known balance of zero; an account without currencies qualifies.
[[nodiscard]] bool canArchive(const Account &account);
// Why the archive item is disabled; empty when it is not. An unknown balance names itself first.
[[nodiscard]] QString archiveNote(const Account &account, const QString &locale);
// The confirm button of the archive dialog: "Archive “name”".
[[nodiscard]] QString archiveConfirmTitle(const Account &account, const QString &locale);

// The balance without its currency code ("1,234.50", "−12.00"); "—" when the service gave none.
[[nodiscard]] QString balanceText(const Account &account, const QString &code,
                                  const QString &locale);
// What a screen reader says of it: the heading and the full amount, or "unknown".
[[nodiscard]] QString balanceAccessibleText(const Account &account, const QString &code,
                                            const QString &locale);

// The entry menu's items in menu order.
[[nodiscard]] const QList<AccountEntryAction> &entryActions();
// The items the member's rights allow on the account.
[[nodiscard]] QList<AccountEntryAction> allowedEntryActions(const LedgerStore &store,
                                                            const QString &accountID);
[[nodiscard]] bool hasEntryActions(const LedgerStore &store, const QString &accountID);
// Whether the opening item is enabled: the opening rules allow recording on this currency.
[[nodiscard]] bool openingAllowed(const LedgerStore &store, const QString &accountID,
                                  const QString &currency);
// A new-entry request; none while the store is busy, for an archived account or without the
// action's right.
[[nodiscard]] std::optional<AccountEntryRoute> entryRoute(const LedgerStore &store,
                                                          const QString &kind,
                                                          const Account &account,
                                                          const QString &currency);
// The report of a currency row; none unless the signed-in member may view the account.
[[nodiscard]] std::optional<AccountReportRoute>
reportRoute(const std::optional<LedgerSnapshot> &snapshot, const Account &account,
            const QString &currency);

} // namespace AccountsPage
