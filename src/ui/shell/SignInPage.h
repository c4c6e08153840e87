#pragma once

class LedgerStore;
class QWidget;

// The page a window shows while nobody is signed in, for the store.
QWidget *makeSignInPage(LedgerStore &store, QWidget *parent);
