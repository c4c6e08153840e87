/*
 * Keeps one shared set of entries, created on first use.
 */
#include "capital/CapitalHostedPages.h"

namespace CapitalHostedPages {

Entries &entries()
{
    static Entries registered;
    return registered;
}

} // namespace CapitalHostedPages
