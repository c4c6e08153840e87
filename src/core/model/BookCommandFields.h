#pragma once

#include "model/JsonField.h"

#include <tuple>

// The members a capital and a dividend command both lead with, in their wire order: the four
// every command sends (what it does, the book revision it was built on, its day and the key that
// makes a retry safe), then the participant fields that "setParticipant" and most actions name.
template <class Command> constexpr auto bookCommandLeadingFields()
{
    using T = Command;
    return std::tuple{ Json::Field{ "action", &T::action },
                       Json::Field{ "expectedRevision", &T::expectedRevision },
                       Json::Field{ "date", &T::date },
                       Json::Field{ "idempotencyKey", &T::idempotencyKey },
                       Json::Field{ "participantID", &T::participantID },
                       Json::Field{ "name", &T::name },
                       Json::Field{ "memberID", &T::memberID } };
}
