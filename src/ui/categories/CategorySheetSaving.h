#pragma once

#include "foundation/LedgerTask.h"

#include <QPointer>

// Saves through `state`, whose save() reports whether it succeeded, and closes `page` once it
// did. The save runs to its end even when the page goes meanwhile; its state reports failures.
template <typename Page, typename State> void saveCategorySheet(Page *page, State *state)
{
    QPointer<Page> self(page);
    ledgerTask([self, state]() -> QCoro::Task<> {
        const bool saved = co_await state->save();
        if (saved && self)
            self->dismiss();
    });
}
