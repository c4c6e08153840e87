#include "model/SnapshotHead.h"

#include "model/JsonCodec.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

using simdjson::ondemand::object;
using simdjson::ondemand::value;

[[noreturn]] void fail(std::string_view what, simdjson::error_code error)
{
    throw Json::DecodeError(std::string(what) + ": " + simdjson::error_message(error));
}

std::string_view stringAt(object &record, std::string_view key)
{
    std::string_view text;
    if (const auto error = record.find_field_unordered(key).get_string().get(text))
        fail(key, error);
    return text;
}

QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString idOf(object &root, std::string_view key)
{
    object owner;
    if (const auto error = root.find_field_unordered(key).get_object().get(owner))
        fail(key, error);
    return qtext(stringAt(owner, "id"));
}

} // namespace

struct SnapshotHead::Reader::Buffers
{
    QByteArray text; // the answer and the parser's padding after it
    simdjson::ondemand::parser parser;
};

SnapshotHead::Reader::Reader() : m_buffers(std::make_unique<Buffers>()) { }

SnapshotHead::Reader::~Reader() = default;

SnapshotHead SnapshotHead::Reader::read(const QByteArray &answer, const QSet<QByteArray> &seen)
{
    // An answer read with room past its end (as the client reads them) is parsed where it lies;
    // another is copied first. A resize within the capacity reuses the memory of the answers
    // before.
    const char *bytes = answer.constData();
    std::size_t capacity = std::size_t(answer.size()) + simdjson::SIMDJSON_PADDING;
    if (!Json::Document::isPadded(answer)) {
        QByteArray &text = m_buffers->text;
        text.resize(answer.size() + qsizetype(simdjson::SIMDJSON_PADDING));
        std::memcpy(text.data(), answer.constData(), std::size_t(answer.size()));
        bytes = text.constData();
        capacity = std::size_t(text.size());
    }
    // Each answer of an import is a little longer than the one before. A parser sized to the
    // answer exactly would take fresh buffers (and fault in tens of megabytes) for every one, so
    // it grows with room to spare.
    simdjson::ondemand::parser &parser = m_buffers->parser;
    if (parser.capacity() < std::size_t(answer.size())) {
        const std::size_t room = std::size_t(answer.size()) + std::size_t(answer.size()) / 8;
        if (const auto error = parser.allocate(room))
            fail("snapshot", error);
    }
    // On demand: only the members named here are read; the rest is passed over, not built.
    simdjson::ondemand::document document;
    if (const auto error
        = parser.iterate(bytes, std::size_t(answer.size()), capacity).get(document))
        fail("snapshot", error);
    object root;
    if (const auto error = document.get_object().get(root))
        fail("snapshot", error);
    SnapshotHead head;
    head.companyID = idOf(root, "company");
    head.memberID = idOf(root, "currentMember");
    simdjson::ondemand::array transactions;
    if (const auto error = root.find_field_unordered("transactions").get_array().get(transactions))
        fail("transactions", error);
    for (auto item : transactions) {
        object record;
        if (const auto error = item.get_object().get(record))
            fail("transactions", error);
        const std::string_view id = stringAt(record, "id");
        // A lookup without a copy: the view points into the parser's buffer.
        if (seen.contains(QByteArray::fromRawData(id.data(), qsizetype(id.size()))))
            continue;
        Entry entry{ qtext(id), {}, {}, {} };
        entry.kind = qtext(stringAt(record, "kind"));
        entry.date = qtext(stringAt(record, "date"));
        entry.note = qtext(stringAt(record, "note"));
        head.unseen.append(std::move(entry));
    }
    return head;
}
