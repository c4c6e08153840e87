/*
 * Writes and reads the bodies of changing and reordering categories by hand, because their
 * parentID gives meaning to null. An update tells three cases apart, no member, null and an id,
 * with updateParent carrying the difference between the first two. A reorder has only two cases,
 * so it writes the member every time.
 */
#include "model/CategoryRequests.h"

#include "model/JsonCodec.h"

using namespace std::string_view_literals;

namespace {

void writeOptionalOrNull(Json::Writer &writer, const std::optional<QString> &value)
{
    if (value)
        writer.string(*value);
    else
        writer.null();
}

// An absent member gives nullopt, while one that fails to decode throws an error that names its
// key.
template <class T> std::optional<T> optionalMember(Json::Element object, std::string_view key)
{
    const auto value = Json::member(object, key);
    if (!value)
        return std::nullopt;
    try {
        return Json::read<T>(*value);
    } catch (const Json::DecodeError &error) {
        throw error.within(key);
    }
}

template <class T> T requiredMember(Json::Element object, std::string_view key)
{
    auto value = optionalMember<T>(object, key);
    if (!value)
        Json::failMissing(key);
    return *value;
}

// Looks at the keys alone, so a member whose value is null still counts as present.
bool hasMember(Json::Element object, std::string_view key)
{
    for (auto member : Json::objectOf(object)) {
        if (member.key == key)
            return true;
    }
    return false;
}

} // namespace

void CategoryUpdate::writeJson(Json::Writer &writer) const
{
    writer.beginObject();
    if (names) {
        writer.key("names"sv);
        Json::write(writer, *names);
    }
    if (archived) {
        writer.key("archived"sv);
        writer.boolean(*archived);
    }
    if (symbol) {
        writer.key("symbol"sv);
        writer.string(*symbol);
    }
    // The flag decides, not the value: a parentID set while updateParent is false is not written,
    // and with the flag true an empty one becomes null.
    if (updateParent) {
        writer.key("parentID"sv);
        writeOptionalOrNull(writer, parentID);
    }
    writer.endObject();
}

void CategoryReorder::writeJson(Json::Writer &writer) const
{
    writer.beginObject();
    writer.key("kind"sv);
    writer.string(kind);
    writer.key("parentID"sv);
    writeOptionalOrNull(writer, parentID);
    writer.key("orderedIDs"sv);
    Json::write(writer, orderedIDs);
    writer.key("expectedIDs"sv);
    Json::write(writer, expectedIDs);
    writer.endObject();
}

CategoryUpdate CategoryUpdate::readJson(Json::Element element)
{
    Json::objectOf(element);
    CategoryUpdate out;
    out.names = optionalMember<QMap<QString, QString>>(element, "names");
    out.archived = optionalMember<bool>(element, "archived");
    out.symbol = optionalMember<QString>(element, "symbol");
    // Presence is asked apart from the value, since {} and {"parentID": null} both leave parentID
    // empty but only the second moves the category to the top level.
    out.updateParent = hasMember(element, "parentID");
    out.parentID = optionalMember<QString>(element, "parentID");
    return out;
}

CategoryReorder CategoryReorder::readJson(Json::Element element)
{
    Json::objectOf(element);
    CategoryReorder out;
    out.kind = requiredMember<QString>(element, "kind");
    // Not required when reading: without the member the reorder applies to the top level, the same
    // as null.
    out.parentID = optionalMember<QString>(element, "parentID");
    out.orderedIDs = requiredMember<QList<QString>>(element, "orderedIDs");
    out.expectedIDs = requiredMember<QList<QString>>(element, "expectedIDs");
    return out;
}
