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
