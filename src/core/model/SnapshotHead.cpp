#include "model/SnapshotHead.h"

#include "model/JsonCodec.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The ids of one answer's transactions in the answer's order, in one block of text.
struct IdSequence
{
    std::string text;
    std::vector<std::size_t> ends; // where each id ends in `text`

    [[nodiscard]] std::size_t size() const { return ends.size(); }
    [[nodiscard]] std::string_view at(std::size_t index) const
    {
        const std::size_t begin = index == 0 ? 0 : ends[index - 1];
        return std::string_view(text).substr(begin, ends[index] - begin);
    }
    void append(std::string_view id)
    {
        text.append(id);
        ends.push_back(text.size());
    }
    void clear()
    {
        text.clear(); // both keep their memory for the next answer
        ends.clear();
    }
};

} // namespace

struct SnapshotHead::Reader::Buffers
{
    QByteArray text; // the answer and the parser's padding after it
    simdjson::ondemand::parser parser;
    QSet<QByteArray> seen; // the ids known at the start and every id reported unseen since
    // Each answer lists nearly the same transactions in the same order as the one before, so
    // its ids are first matched against the last answer's in order, and looked up in `seen`
    // (a cache miss or more each, on a large company) only where the two lists part.
    IdSequence last;
    IdSequence next;
};

SnapshotHead::Reader::Reader(QSet<QByteArray> known) : m_buffers(std::make_unique<Buffers>())
{
    m_buffers->seen = std::move(known);
}

SnapshotHead::Reader::~Reader() = default;

SnapshotHead SnapshotHead::Reader::read(const QByteArray &answer)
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
    const IdSequence &last = m_buffers->last;
    IdSequence &next = m_buffers->next;
    next.clear();
    std::size_t cursor = 0; // the id of the last answer that the next one should match
    for (auto item : transactions) {
        object record;
        if (const auto error = item.get_object().get(record))
            fail("transactions", error);
        const std::string_view id = stringAt(record, "id");
        next.append(id);
        // Every id of the last answer is in `seen`, so a match there answers the question. A
        // record gone from the list shows as a mismatch that the following id mends.
        if (cursor < last.size() && last.at(cursor) == id) {
            ++cursor;
            continue;
        }
        if (cursor + 1 < last.size() && last.at(cursor + 1) == id) {
            cursor += 2;
            continue;
        }
        // A lookup without a copy: the view points into the parser's buffer.
        if (m_buffers->seen.contains(QByteArray::fromRawData(id.data(), qsizetype(id.size()))))
            continue;
        Entry entry{ qtext(id), {}, {}, {} };
        entry.kind = qtext(stringAt(record, "kind"));
        entry.date = qtext(stringAt(record, "date"));
        entry.note = qtext(stringAt(record, "note"));
        head.unseen.append(std::move(entry));
    }
    for (const Entry &entry : std::as_const(head.unseen))
        m_buffers->seen.insert(entry.id.toUtf8());
    std::swap(m_buffers->last, m_buffers->next);
    return head;
}
