/*
 * Builds the callback that a save dialog runs on the chosen path: it keeps its own copies of
 * source and locale but only a reference to the store, which must therefore outlive it. An empty
 * path gives false with no message set.
 */
#include "ledger/LedgerFileCopy.h"

#include "foundation/L.h"
#include "store/FileCopy.h"
#include "store/LedgerStore.h"

FileChooser::Write ledgerFileCopy(LedgerStore &store, const QString &source, const QString &locale)
{
    return [&store, source, locale](const QString &path) {
        if (path.isEmpty())
            return false;
        if (path == source || FileCopy::whole(source, path))
            return true;
        store.setErrorMessage(L{ locale }(QStringLiteral("saveFailed")));
        return false;
    };
}
