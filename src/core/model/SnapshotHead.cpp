#include "model/SnapshotHead.h"

#include "model/JsonCodec.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

Json::Element required(simdjson::dom::object object, std::string_view key)
{
    Json::Element value;
    if (object[key].get(value) != simdjson::SUCCESS)
        Json::failMissing(key);
    return value;
}

std::string_view stringOf(Json::Element element, std::string_view key)
{
    std::string_view value;
    if (element.get_string().get(value) != simdjson::SUCCESS)
        throw Json::DecodeError(std::string(key) + ": expected string");
    return value;
}

QString idOf(simdjson::dom::object owner, std::string_view key)
{
    try {
        const simdjson::dom::object object = Json::objectOf(required(owner, key));
        const std::string_view id = stringOf(required(object, "id"), "id");
        return QString::fromUtf8(id.data(), qsizetype(id.size()));
    } catch (const Json::DecodeError &error) {
        throw error.within(key);
    }
}

QString textAt(simdjson::dom::object record, std::string_view key)
{
    const std::string_view value = stringOf(required(record, key), key);
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

} // namespace

struct SnapshotHead::Reader::Buffers
{
    QByteArray text; // the answer and the parser's padding after it
    simdjson::dom::parser parser;
};

SnapshotHead::Reader::Reader() : m_buffers(std::make_unique<Buffers>()) { }

SnapshotHead::Reader::~Reader() = default;

SnapshotHead SnapshotHead::Reader::read(const QByteArray &answer, const QSet<QByteArray> &seen)
{
    // A resize within the capacity reuses the memory of the answers before.
    QByteArray &text = m_buffers->text;
    text.resize(answer.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    std::memcpy(text.data(), answer.constData(), std::size_t(answer.size()));
    Json::Element document;
    const auto error = m_buffers->parser.parse(text.constData(), std::size_t(answer.size()), false)
                           .get(document);
    if (error != simdjson::SUCCESS)
        throw Json::DecodeError(std::string(": not valid JSON: ") + simdjson::error_message(error));

    const simdjson::dom::object root = Json::objectOf(document);
    SnapshotHead head;
    head.companyID = idOf(root, "company");
    head.memberID = idOf(root, "currentMember");
    simdjson::dom::array transactions;
    if (required(root, "transactions").get_array().get(transactions) != simdjson::SUCCESS)
        throw Json::DecodeError("transactions: expected array");
    qsizetype index = 0;
    for (Json::Element item : transactions) {
        try {
            const simdjson::dom::object record = Json::objectOf(item);
            const std::string_view id = stringOf(required(record, "id"), "id");
            // A lookup without a copy: the view points into the parsed text.
            if (seen.contains(QByteArray::fromRawData(id.data(), qsizetype(id.size()))))
                continue;
            head.unseen.append({ QString::fromUtf8(id.data(), qsizetype(id.size())),
                                 textAt(record, "kind"), textAt(record, "date"),
                                 textAt(record, "note") });
        } catch (const Json::DecodeError &error) {
            throw error.within("[" + std::to_string(index) + "]");
        }
        ++index;
    }
    return head;
}
