/*
 * Reads and writes a snapshot and the new category's id as members of one flat object.
 */
#include "model/CategoryCreationResponse.h"

#include "model/JsonCodec.h"

CategoryCreationResponse CategoryCreationResponse::readJson(Json::Element element)
{
    CategoryCreationResponse out;
    out.snapshot = Json::read<LedgerSnapshot>(element);
    const auto id = Json::member(element, "createdCategoryID");
    if (!id)
        Json::failMissing("createdCategoryID");
    try {
        out.createdCategoryID = Json::read<QString>(*id);
    } catch (const Json::DecodeError &error) {
        throw error.within("createdCategoryID");
    }
    return out;
}

void CategoryCreationResponse::writeJson(Json::Writer &writer) const
{
    writer.beginObject();
    // Writes the snapshot's members without braces of their own, so the id can follow them inside
    // the object opened above.
    Json::Codec<LedgerSnapshot>::writeFields(writer, snapshot);
    writer.key(std::string_view("createdCategoryID"));
    writer.string(createdCategoryID);
    writer.endObject();
}
