#pragma once

#include "foundation/LedgerTheme.h"
#include "store/LedgerStore.h"

// The colour of an entry kind in the company's colour choices.
inline QColor entryKindColor(const LedgerStore &store, const QString &kind,
                             LedgerTheme::ColorScheme scheme)
{
    const auto &snapshot = store.snapshot();
    return LedgerTheme::transaction(
        kind, scheme,
        snapshot ? snapshot->company.transactionColors.value_or(QMap<QString, QString>())
                 : QMap<QString, QString>());
}
