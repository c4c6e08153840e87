/*
 * Keeps the account action words in function-local statics, each built on its first call and then
 * handed out by reference.
 */
#include "model/AccountGrant.h"

const QList<QString> &AccountGrant::orderedActions()
{
    static const QList<QString> actions{
        "view",   "income",  "expense", "transferOut",  "transferIn",         "exchange",
        "refund", "correct", "opening", "distribution", "capitalContribution"
    };
    return actions;
}

const QSet<QString> &AccountGrant::knownActions()
{
    // Derived from the list, so a word added there is known here without a second edit.
    static const QSet<QString> actions(orderedActions().cbegin(), orderedActions().cend());
    return actions;
}

const QSet<QString> &AccountGrant::creationActions()
{
    static const QSet<QString> actions{ "income",   "expense", "transferOut",
                                        "exchange", "refund",  "opening" };
    return actions;
}
