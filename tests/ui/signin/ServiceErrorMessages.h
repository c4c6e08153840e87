#pragma once

#include "foundation/LedgerError.h"
#include "service/APIError.h"

// The application registers the service error with the message lookup at start-up; tests that
// read messages do the same once.
inline void registerServiceErrorMessages()
{
    static const bool registered = [] {
        ErrorKinds::addMessageType<APIError>();
        return true;
    }();
    (void)registered;
}
