/*
 * Creates the sign-in view behind a plain QWidget pointer, so callers need not know its class.
 */
#include "shell/SignInPage.h"

#include "signin/SignInView.h"

QWidget *makeSignInPage(LedgerStore &store, QWidget *parent)
{
    return new SignInView(store, parent);
}
