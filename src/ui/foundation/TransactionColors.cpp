/*
 * Looks up entry-kind colours: the store's snapshot yields the company's map, which LedgerTheme
 * then resolves for the kind and scheme.
 */
#include "foundation/TransactionColors.h"

#include "model/LedgerSnapshot.h"
#include "store/LedgerStore.h"

QMap<QString, QString> companyTransactionColors(const Company &company)
{
    return company.transactionColors.value_or(QMap<QString, QString>());
}

QMap<QString, QString> companyTransactionColors(const std::optional<LedgerSnapshot> &snapshot)
{
    return snapshot ? companyTransactionColors(snapshot->company) : QMap<QString, QString>();
}

QColor entryKindColor(const LedgerStore &store, const QString &kind,
                      LedgerTheme::ColorScheme scheme)
{
    // The map is fetched anew on each call; nothing is cached here.
    return LedgerTheme::transaction(kind, scheme, companyTransactionColors(store.snapshot()));
}
