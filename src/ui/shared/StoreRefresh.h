#pragma once

class LedgerStore;

// Reads the books again from a button and returns at once; a failure becomes the store's error
// message in its language. The store may go away meanwhile: nothing is then published.
void refreshStoreInBackground(LedgerStore &store);
