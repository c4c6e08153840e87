#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <exception>
#include <functional>

class LedgerStore;

// Starts a store call from a button and returns at once; a failure becomes the store's error
// message in the language the store speaks when it fails. The store may go away meanwhile:
// nothing is then published.
void runStoreTask(LedgerStore &store, std::function<QCoro::Task<>()> call);
// The same, with the failure worded by `describe` (given the failure and the store's language)
// where the page knows more of its cause than the shared message table.
void runStoreTask(LedgerStore &store, std::function<QCoro::Task<>()> call,
                  std::function<QString(const std::exception_ptr &, const QString &)> describe);

// Reads the books again from a button, as a store task.
void refreshStoreInBackground(LedgerStore &store);
