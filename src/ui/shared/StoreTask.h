#pragma once

#include <QCoro/QCoroTask>

#include <functional>

class LedgerStore;

// Starts a store call from a button and returns at once; a failure becomes the store's error
// message in the language the store speaks when it fails. The store may go away meanwhile:
// nothing is then published.
void runStoreTask(LedgerStore &store, std::function<QCoro::Task<>()> call);

// Reads the books again from a button, as a store task.
void refreshStoreInBackground(LedgerStore &store);
