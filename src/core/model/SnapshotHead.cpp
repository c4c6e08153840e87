#include "model/SnapshotHead.h"

#include "model/JsonCodec.h"

#include <algorithm>
#include <cstring>
#include <optional>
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

// Appends the record with id `id` to `unseen` unless `seen` holds the id; a record not seen
// before must carry its texts.
void noteIfUnseen(object &record, std::string_view id, const QSet<QByteArray> &seen,
                  QList<SnapshotHead::Entry> &unseen)
{
    // A lookup without a copy: the view points into the parser's buffer.
    if (seen.contains(QByteArray::fromRawData(id.data(), qsizetype(id.size()))))
        return;
    SnapshotHead::Entry entry{ qtext(id), {}, {}, {} };
    entry.kind = qtext(stringAt(record, "kind"));
    entry.date = qtext(stringAt(record, "date"));
    entry.note = qtext(stringAt(record, "note"));
    unseen.append(std::move(entry));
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

// The bytes two texts share at their start, compared a page at a time.
std::size_t commonPrefix(const char *a, const char *b, std::size_t limit)
{
    constexpr std::size_t kStep = 4096;
    std::size_t done = 0;
    while (done + kStep <= limit && std::memcmp(a + done, b + done, kStep) == 0)
        done += kStep;
    while (done < limit && a[done] == b[done])
        ++done;
    return done;
}

// The bytes two texts share at their end, at most `limit`.
std::size_t commonSuffix(const char *a, std::size_t aSize, const char *b, std::size_t bSize,
                         std::size_t limit)
{
    constexpr std::size_t kStep = 4096;
    std::size_t done = 0;
    while (done + kStep <= limit
           && std::memcmp(a + aSize - done - kStep, b + bSize - done - kStep, kStep) == 0)
        done += kStep;
    while (done < limit && a[aSize - done - 1] == b[bSize - done - 1])
        ++done;
    return done;
}

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// `open`, `text` and `closing` in one text, with the parser's padding after it.
simdjson::padded_string closedText(std::string_view open, std::string_view text,
                                   std::string_view closing)
{
    simdjson::padded_string out(open.size() + text.size() + closing.size());
    // Copied as ranges: an empty part (an empty opening is given as a view with no data) copies
    // nothing, where memcpy would be handed a null pointer.
    char *to = out.data();
    to = std::copy(open.begin(), open.end(), to);
    to = std::copy(text.begin(), text.end(), to);
    std::copy(closing.begin(), closing.end(), to);
    return out;
}

struct HeadIds
{
    QString companyID;
    QString memberID;
};

// The ids an answer's head names, when `head` is everything before its transactions: a JSON
// object up to the "[" that opens its last member, "transactions", so that "]}" after it makes
// a whole document. The strict parser checks every byte of it. The company comes before the
// current member and neither is named twice, so an on-demand read of the whole answer finds
// these very members; anything else is left to such a read.
std::optional<HeadIds> strictHead(simdjson::dom::parser &parser, std::string_view head)
{
    const simdjson::padded_string text = closedText({}, head, "]}");
    simdjson::dom::object root;
    if (parser.parse(text).get_object().get(root))
        return std::nullopt;
    std::optional<HeadIds> ids = HeadIds{};
    bool company = false;
    bool member = false;
    bool list = false; // the transactions were the last member seen
    for (const auto field : root) {
        if (list)
            return std::nullopt;
        std::string_view id;
        if (field.key == "company" || field.key == "currentMember") {
            const bool isCompany = field.key == "company";
            if (company != !isCompany || member || field.value["id"].get_string().get(id))
                return std::nullopt;
            (isCompany ? company : member) = true;
            (isCompany ? ids->companyID : ids->memberID) = qtext(id);
        } else if (field.key == "transactions") {
            simdjson::dom::array records;
            if (field.value.get_array().get(records) || records.size() != 0)
                return std::nullopt;
            list = true;
        }
    }
    if (!company || !member || !list)
        return std::nullopt;
    return ids;
}

// A run of transactions cut out of an answer, checked by the strict parser: one or more
// objects.
bool strictRecords(simdjson::dom::parser &parser, const simdjson::padded_string &list)
{
    simdjson::dom::array records;
    if (parser.parse(list).get_array().get(records) || records.size() == 0)
        return false;
    for (const simdjson::dom::element item : records) {
        if (!item.is_object())
            return false;
    }
    return true;
}

// Where the parts of an accepted answer lie: its head up to the "[" of its transactions, the
// records and the "]" after them. Offsets count from the answer's first byte.
struct AnswerLayout
{
    QByteArray text; // the answer (its first `size` bytes), shared with the caller's
    std::size_t size = 0;
    std::size_t listBegin = 0; // just after the "["
    std::size_t listEnd = 0; // the "]"
    std::vector<std::size_t> starts; // where each record's "{" lies
    HeadIds ids;

    [[nodiscard]] const char *bytes() const { return text.constData(); }
    [[nodiscard]] std::size_t endOf(std::size_t record) const
    {
        return record + 1 < starts.size() ? starts[record + 1] : listEnd;
    }
};

} // namespace

struct SnapshotHead::Reader::Buffers
{
    simdjson::ondemand::parser parser;
    simdjson::dom::parser strictParser; // for the small parts the reader checks strictly
    QSet<QByteArray> seen; // the ids known at the start and every id reported unseen since
    // Each answer lists nearly the same transactions in the same order as the one before, so
    // its ids are first matched against the last answer's in order, and looked up in `seen`
    // (a cache miss or more each, on a large company) only where the two lists part.
    IdSequence last;
    IdSequence next;
    // The last accepted answer, when its layout is known and its head was checked strictly.
    std::optional<AnswerLayout> basis;
};

SnapshotHead::Reader::Reader(QSet<QByteArray> known) : m_buffers(std::make_unique<Buffers>())
{
    m_buffers->seen = std::move(known);
}

SnapshotHead::Reader::~Reader() = default;

SnapshotHead SnapshotHead::Reader::read(const QByteArray &answer)
{
    if (std::optional<SnapshotHead> head = readChanges(answer))
        return std::move(*head);
    return readWhole(answer);
}

// An answer differs from the one before in its head (the balances move with every record) and
// in a few records (one added, mostly); the rest is the same bytes. Comparing bytes costs a
// small part of parsing them, so an answer is read here from the parts that changed only, and
// only when that proves to be the same as reading all of it:
// - the last answer was read whole and its head checked strictly, so its records lie at known
//   places in a valid list, and each of its ids is in `seen`;
// - the new head is checked strictly on its own (`strictHead`): it ends at the "[" of the
//   top-level transactions, in the same state the last answer's head ended in;
// - everything after the last answer's "]" is the same bytes in the new answer;
// - the changed records are cut back to whole records of the last answer on both sides (a
//   shared prefix may end inside a record, or inside an id), and the text between the cuts is
//   a list of whole records that the strict parser accepts.
// Then the new answer is the last one with one run of records replaced by valid ones: the
// records before and after the cuts are those already read, and only the run can hold ids not
// seen. Any other answer, and any answer that fails here, is read whole, with its checks and
// its errors.
std::optional<SnapshotHead> SnapshotHead::Reader::readChanges(const QByteArray &answer)
{
    if (!m_buffers->basis)
        return std::nullopt;
    const AnswerLayout &last = *m_buffers->basis;
    const char *a = last.bytes();
    const std::size_t m = last.size;
    const char *b = answer.constData();
    const std::size_t n = std::size_t(answer.size());
    const std::size_t count = last.starts.size();
    simdjson::dom::parser &strict = m_buffers->strictParser;

    const std::size_t shared = commonPrefix(a, b, std::min(m, n));
    if (shared == n && n == m) {
        // The same answer again (a replayed key): only its memory is another.
        SnapshotHead head;
        head.companyID = last.ids.companyID;
        head.memberID = last.ids.memberID;
        m_buffers->basis->text = answer;
        return head;
    }
    AnswerLayout layout;
    layout.size = n;
    if (shared >= last.listBegin) {
        layout.listBegin = last.listBegin;
        layout.ids = last.ids;
    } else {
        // The new list is found by the text around the last one's start (the key, the "[" and
        // the first record's beginning); the strict check of the head then proves the place.
        const std::size_t before = std::min<std::size_t>(last.listBegin, 32);
        const std::size_t after = std::min<std::size_t>(last.endOf(0) - last.listBegin, 48);
        const std::string_view mark(a + last.listBegin - before, before + after);
        const std::size_t window = std::min(n, last.listBegin + (last.listBegin - shared) + 65536);
        const std::string_view within(b, window);
        const std::size_t at = within.find(mark);
        if (at == std::string_view::npos)
            return std::nullopt;
        layout.listBegin = at + before;
        std::optional<HeadIds> ids = strictHead(strict, std::string_view(b, layout.listBegin));
        if (!ids)
            return std::nullopt;
        layout.ids = std::move(*ids);
    }

    // The records: the new list against the last one, from both ends.
    const std::size_t oldLength = m - last.listBegin;
    const std::size_t newLength = n - layout.listBegin;
    const std::size_t front
        = commonPrefix(a + last.listBegin, b + layout.listBegin, std::min(oldLength, newLength));
    const std::size_t back = commonSuffix(a, m, b, n, std::min(oldLength, newLength) - front);
    if (m - back > last.listEnd)
        return std::nullopt; // what follows the list changed
    const std::ptrdiff_t headShift
        = std::ptrdiff_t(layout.listBegin) - std::ptrdiff_t(last.listBegin);
    const std::ptrdiff_t endShift = std::ptrdiff_t(n) - std::ptrdiff_t(m);
    // Cut back to whole records of the last answer: `first` holds the first difference, and
    // the records from `end` on lie wholly in the shared end.
    const std::size_t firstChange = last.listBegin + front;
    const std::size_t lastChange = m - back;
    std::size_t first
        = std::size_t(std::upper_bound(last.starts.begin(), last.starts.end(), firstChange)
                      - last.starts.begin());
    first = first > 0 ? first - 1 : 0;
    std::size_t end = std::size_t(
        std::lower_bound(last.starts.begin(), last.starts.end(), lastChange) - last.starts.begin());
    std::string_view run;
    for (;;) {
        // The first record's cut is the list's start: what lies before it is checked with it.
        const std::ptrdiff_t from
            = std::ptrdiff_t(first > 0 ? last.starts[first] : last.listBegin) + headShift;
        const std::ptrdiff_t to
            = std::ptrdiff_t(end < count ? last.starts[end] : last.listEnd) + endShift;
        if (to > from) {
            run = std::string_view(b + from, std::size_t(to - from));
            // Before a kept record the run ends with the "," that leads it.
            while (!run.empty() && isJsonSpace(run.back()))
                run.remove_suffix(1);
            if (end < count) {
                if (!run.empty() && run.back() == ',')
                    run.remove_suffix(1);
                else
                    run = {};
            }
        }
        if (!run.empty())
            break;
        // A record removed leaves nothing between the cuts: the run takes a neighbour along.
        if (first > 0)
            --first;
        else if (end < count)
            ++end;
        else
            return std::nullopt;
    }
    // A run as long as a good part of the answer is cheaper to read as part of the whole.
    if (run.size() > std::max<std::size_t>(n / 8, 65536))
        return std::nullopt;
    const simdjson::padded_string list = closedText("[", run, "]");
    if (!strictRecords(strict, list))
        return std::nullopt;

    // The run is valid, so an on-demand walk of it finds its records where they lie.
    SnapshotHead head;
    head.companyID = layout.ids.companyID;
    head.memberID = layout.ids.memberID;
    std::vector<std::size_t> runStarts;
    try {
        simdjson::ondemand::document document;
        if (m_buffers->parser.iterate(list).get(document))
            return std::nullopt;
        simdjson::ondemand::array records;
        if (document.get_array().get(records))
            return std::nullopt;
        const std::size_t runOffset = std::size_t(run.data() - b) - 1; // the "[" before it
        for (auto item : records) {
            const char *where = nullptr;
            object record;
            if (item.current_location().get(where) || item.get_object().get(record))
                return std::nullopt;
            runStarts.push_back(runOffset + std::size_t(where - list.data()));
            noteIfUnseen(record, stringAt(record, "id"), m_buffers->seen, head.unseen);
        }
    } catch (const Json::DecodeError &) {
        return std::nullopt; // an unseen record without its texts: the whole read tells why
    }

    layout.listEnd = std::size_t(std::ptrdiff_t(last.listEnd) + endShift);
    layout.starts.reserve(first + runStarts.size() + (count - end));
    for (std::size_t i = 0; i < first; ++i)
        layout.starts.push_back(std::size_t(std::ptrdiff_t(last.starts[i]) + headShift));
    layout.starts.insert(layout.starts.end(), runStarts.begin(), runStarts.end());
    for (std::size_t i = end; i < count; ++i)
        layout.starts.push_back(std::size_t(std::ptrdiff_t(last.starts[i]) + endShift));
    layout.text = answer;

    for (const Entry &entry : std::as_const(head.unseen))
        m_buffers->seen.insert(entry.id.toUtf8());
    m_buffers->basis = std::move(layout);
    // The ids in order are not gathered here; a whole read after this one finds them in `seen`.
    m_buffers->last.clear();
    return head;
}

SnapshotHead SnapshotHead::Reader::readWhole(const QByteArray &answer)
{
    // An answer read with room past its end (as the client reads them) is parsed where it lies;
    // another is copied first.
    QByteArray text = answer;
    std::size_t capacity = std::size_t(answer.size()) + simdjson::SIMDJSON_PADDING;
    if (!Json::Document::isPadded(answer)) {
        text = QByteArray(answer.size() + qsizetype(simdjson::SIMDJSON_PADDING), '\0');
        std::memcpy(text.data(), answer.constData(), std::size_t(answer.size()));
        capacity = std::size_t(text.size());
    }
    const char *bytes = text.constData();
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
    value list;
    if (const auto error = root.find_field_unordered("transactions").get(list))
        fail("transactions", error);
    // Where the list lies, for reading the next answer from its changes (a location that is
    // not found only leaves that out).
    const char *opening = nullptr;
    const bool located = !list.current_location().get(opening) && *opening == '[';
    simdjson::ondemand::array transactions;
    if (const auto error = list.get_array().get(transactions))
        fail("transactions", error);
    AnswerLayout layout;
    layout.size = std::size_t(answer.size());
    const IdSequence &last = m_buffers->last;
    IdSequence &next = m_buffers->next;
    next.clear();
    std::size_t cursor = 0; // the id of the last answer that the next one should match
    for (auto item : transactions) {
        const char *where = nullptr;
        if (!item.current_location().get(where))
            layout.starts.push_back(std::size_t(where - bytes));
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
        noteIfUnseen(record, id, m_buffers->seen, head.unseen);
    }
    for (const Entry &entry : std::as_const(head.unseen))
        m_buffers->seen.insert(entry.id.toUtf8());
    std::swap(m_buffers->last, m_buffers->next);

    // The answer becomes the ground for reading the next one from its changes when its list
    // and every record in it were located and its head passes the strict check.
    m_buffers->basis.reset();
    const char *after = nullptr;
    if (!located || layout.starts.size() != m_buffers->last.size() || layout.starts.empty()
        || document.current_location().get(after))
        return head;
    std::size_t close = std::size_t(after - bytes);
    while (close > 0 && isJsonSpace(bytes[close - 1]))
        --close;
    if (close == 0 || bytes[close - 1] != ']')
        return head;
    layout.listBegin = std::size_t(opening - bytes) + 1;
    layout.listEnd = close - 1;
    std::optional<HeadIds> ids
        = strictHead(m_buffers->strictParser, std::string_view(bytes, layout.listBegin));
    if (!ids || ids->companyID != head.companyID || ids->memberID != head.memberID)
        return head;
    layout.ids = std::move(*ids);
    layout.text = std::move(text);
    m_buffers->basis = std::move(layout);
    return head;
}
