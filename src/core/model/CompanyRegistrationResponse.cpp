#include "model/CompanyRegistrationResponse.h"

#include "model/JsonCodec.h"

namespace {

bool hasKey(simdjson::dom::object object, std::string_view key)
{
    Json::Element value;
    return object.at_key(key).get(value) == simdjson::SUCCESS;
}

} // namespace

CompanyRegistrationResponse CompanyRegistrationResponse::readJson(Json::Element element)
{
    const simdjson::dom::object object = Json::objectOf(element);
    if (!hasKey(object, "status"))
        return { Json::Codec<AuthResponse>::readFields(object) };

    PendingCompanyRegistration pending
        = Json::Codec<PendingCompanyRegistration>::readFields(object);
    // A pending reply is only believed when nothing in it suggests a session was opened as well
    // (a "token" or "snapshot" key counts even when null) and it names what is pending.
    const bool valid = pending.status == u"pending" && !hasKey(object, "token")
        && !hasKey(object, "snapshot") && !pending.applicationID.trimmed().isEmpty()
        && !pending.companyName.trimmed().isEmpty() && !pending.email.trimmed().isEmpty();
    if (!valid)
        throw Json::DecodeError(": Invalid pending company registration");
    return { std::move(pending) };
}
