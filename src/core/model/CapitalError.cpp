/*
 * Maps each error kind to a string literal, so what() allocates nothing and the pointer stays
 * valid.
 */
#include "model/CapitalError.h"

const char *CapitalError::what() const noexcept
{
    switch (m_kind) {
    case Kind::invalidState:
        return "invalidState";
    case Kind::invalidAmount:
        return "invalidAmount";
    case Kind::amountOverflow:
        return "amountOverflow";
    }
    return "CapitalError";
}
