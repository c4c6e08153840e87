#include "model/JsonCodec.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace Json {

namespace {

const char *typeName(simdjson::dom::element_type type)
{
    using simdjson::dom::element_type;
    switch (type) {
    case element_type::ARRAY:
        return "array";
    case element_type::OBJECT:
        return "object";
    case element_type::INT64:
    case element_type::UINT64:
        return "integer";
    case element_type::DOUBLE:
        return "number";
    case element_type::STRING:
        return "string";
    case element_type::BOOL:
        return "boolean";
    case element_type::NULL_VALUE:
        return "null";
    }
    return "value";
}

void appendEscaped(QByteArray &out, const char *data, qsizetype size, bool escapeSolidus = false)
{
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c != '/')
            continue;
        if (c == '/' && !escapeSolidus)
            continue;
        out.append(data + runStart, i - runStart);
        runStart = i + 1;
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '/':
            out.append("\\/");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default: {
            const char escape[] = { '\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF] };
            out.append(escape, 6);
        }
        }
    }
    out.append(data + runStart, size - runStart);
    out.append('"');
}

} // namespace

DecodeError DecodeError::within(std::string_view segment) const
{
    std::string prefix(segment);
    if (!m_message.empty() && m_message.front() != '[' && m_message.front() != ':')
        prefix += '.';
    return DecodeError(prefix + m_message);
}

void failType(Element element, const char *expected)
{
    throw DecodeError(std::string(": expected ") + expected + ", found "
                      + typeName(element.type()));
}

void failMissing(std::string_view key)
{
    throw DecodeError(std::string(key) + ": required member missing");
}

// A direct-mapped table of short strings seen during a decode. A text takes a slot only when it
// is seen a second time while its slot remembers it, so unique ids (most of what a snapshot
// holds) pass through without touching a shared string, and values that repeat (currency codes,
// kinds, days, account and member ids) are handed out as shared copies of one string.
class StringCache
{
public:
    static constexpr std::size_t kMaxLength = 64;

    QString get(std::string_view text)
    {
        if (text.size() > kMaxLength)
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        const std::uint64_t h = hash(text);
        const std::size_t index = h & (kSlots - 1);
        const auto tag = std::uint32_t(h >> 32);
        Key &key = m_keys[index];
        if (key.tag == tag) {
            Slot &slot = m_slots[index];
            if (slot.length == text.size()
                && std::memcmp(slot.bytes, text.data(), text.size()) == 0)
                return slot.value;
        }
        QString fresh = QString::fromUtf8(text.data(), qsizetype(text.size()));
        if (key.candidate != tag) {
            key.candidate = tag;
            return fresh;
        }
        Slot &slot = m_slots[index];
        slot.value = fresh;
        slot.length = std::uint8_t(text.size());
        std::memcpy(slot.bytes, text.data(), text.size());
        key.tag = tag;
        return fresh;
    }

    void clear()
    {
        m_keys.fill(Key{});
        for (Slot &slot : m_slots) {
            slot.length = kEmpty;
            slot.value = QString();
        }
    }

private:
    static constexpr std::size_t kSlots = 4096;
    static constexpr std::uint8_t kEmpty = 0xFF; // no text is this long

    // Kept apart from the slots, so the unique ids that never take a slot are turned away by a
    // small table that stays in cache.
    struct Key
    {
        std::uint32_t tag = 0; // upper hash bits of the text in the slot
        std::uint32_t candidate = 0; // upper hash bits of the last text that missed the slot
    };

    struct Slot
    {
        std::uint8_t length = kEmpty;
        char bytes[kMaxLength];
        QString value;
    };

    // Mixes every eight-byte word (the last one overlapping the one before) and the length:
    // texts of one shape, such as timestamps of one month, differ only in their middle bytes.
    // Short texts are read as two overlapping fixed-size loads, which the compiler keeps in
    // registers (a copy of a variable length would go through memory and stall the load that
    // follows it).
    static std::uint64_t hash(std::string_view text)
    {
        const char *p = text.data();
        const std::size_t n = text.size();
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, p + i, 8);
                head = (head ^ word) * 0x9E3779B97F4A7C15ull;
                head ^= head >> 29;
            }
            std::memcpy(&tail, p + n - 8, 8);
        } else if (n >= 4) {
            std::uint32_t a = 0;
            std::uint32_t b = 0;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, p + n - 4, 4);
            head = a;
            tail = b;
        } else if (n > 0) {
            head = std::uint64_t(std::uint8_t(p[0])) | std::uint64_t(std::uint8_t(p[n / 2])) << 8
                | std::uint64_t(std::uint8_t(p[n - 1])) << 16;
        }
        std::uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        return h ^ (h >> 29);
    }

    std::array<Key, kSlots> m_keys;
    std::array<Slot, kSlots> m_slots;
};

namespace {

// The table lives as long as its thread and is emptied after each decode, so a decode neither
// allocates it nor keeps strings of an earlier answer alive.
thread_local StringCache t_stringCache;
thread_local int t_stringCacheScopes = 0;

} // namespace

StringCacheScope::StringCacheScope()
{
    ++t_stringCacheScopes;
}

StringCacheScope::~StringCacheScope()
{
    if (--t_stringCacheScopes == 0)
        t_stringCache.clear();
}

QString Codec<QString>::read(Element e)
{
    std::string_view text;
    if (e.get_string().get(text) != simdjson::SUCCESS)
        failType(e, "string");
    if (t_stringCacheScopes > 0)
        return t_stringCache.get(text);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

qint64 Codec<qint64>::read(Element e)
{
    // Only the parser's exact signed type counts: a value past INT64_MAX arrives as UINT64 and
    // anything with a fraction or an exponent as DOUBLE; neither is ever rounded into range.
    if (e.type() != simdjson::dom::element_type::INT64)
        failType(e, "signed 64-bit integer");
    return e.get_int64().value_unsafe();
}

bool Codec<bool>::read(Element e)
{
    bool value = false;
    if (e.get_bool().get(value) != simdjson::SUCCESS)
        failType(e, "boolean");
    return value;
}

namespace {

simdjson::dom::parser g_sharedParser;

// Asks the kernel to back [data, data + size) with huge pages where it can. Only whole small pages
// inside the block are advised, so memory around it is never affected.
void adviseHugePages(const void *data, std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kPage = 4096;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kPage - 1);
    if (end > begin)
        (void)madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

// A parser made for one large text allocates its buffers for that text before parsing, and asks
// for huge pages on them. The buffers are fresh memory on every snapshot (a parser kept between
// snapshots would pin them for the session); in small pages the first touch of each page costs a
// fault, and for a snapshot of tens of megabytes those faults took longer than the parse itself.
void prepareLargeParser(simdjson::dom::parser &parser, std::size_t size)
{
    if (parser.doc.allocate(size) != simdjson::SUCCESS
        || parser.allocate(size) != simdjson::SUCCESS)
        return; // the parse allocates again and reports the failure
    // The parser's own buffers (public members of simdjson 3), by lower bounds of what it
    // allocates for `size` bytes: a tape word and a structural index per byte, room for the
    // strings.
    adviseHugePages(parser.doc.tape.get(), size * sizeof(std::uint64_t));
    adviseHugePages(parser.doc.string_buf.get(), size + size / 2);
    adviseHugePages(parser.implementation->structural_indexes.get(), size * sizeof(std::uint32_t));
}

std::atomic<bool> g_sharedParserTaken{ false };

} // namespace

void adviseLargeBlock(const void *data, std::size_t size)
{
    // Below a few huge pages the faults saved are too few to matter.
    constexpr std::size_t kLarge = std::size_t(8) << 20;
    if (size >= kLarge)
        adviseHugePages(data, size);
}

Document::Document(QByteArrayView bytes) : Document(bytes, false) { }

bool Document::isPadded(const QByteArray &bytes)
{
    // data_ptr() only hands out the array's own pointer; nothing is detached or written.
    return const_cast<QByteArray &>(bytes).data_ptr().freeSpaceAtEnd()
        >= qsizetype(simdjson::SIMDJSON_PADDING);
}

Document::Document(QByteArrayView bytes, bool padded)
{
    // A parser keeps buffers of a few times the largest document it has read. Small answers
    // share one parser so they allocate nothing; a large one (the snapshot of a big company)
    // gets a parser of its own that goes with the document, instead of pinning that much
    // memory for the rest of the session.
    constexpr qsizetype kSharedParserLimit = 1 << 20;
    if (bytes.size() <= kSharedParserLimit
        && !g_sharedParserTaken.exchange(true, std::memory_order_acquire)) {
        m_parser = &g_sharedParser;
    } else {
        m_own = std::make_unique<simdjson::dom::parser>();
        m_parser = m_own.get();
        prepareLargeParser(*m_own, std::size_t(bytes.size()));
    }
    // An empty view may carry no pointer at all, which the parser would hand to memcpy; the
    // empty text is refused the same way from a real one.
    const char *text = bytes.isEmpty() ? "" : bytes.data();
    const bool copy = !padded || bytes.isEmpty();
    const auto error = m_parser->parse(text, std::size_t(bytes.size()), copy).get(m_root);
    if (error != simdjson::SUCCESS) {
        releaseParser();
        throw DecodeError(std::string(": not valid JSON: ") + simdjson::error_message(error));
    }
    // The parsed tree lives in the parser's document alone; its first stage's index of every
    // structural character (four bytes each, tens of megabytes for a large snapshot) is not
    // read again, and would otherwise stay while the records are read from the tree.
    if (m_own)
        m_own->implementation.reset();
}

Document::~Document()
{
    releaseParser();
}

void Document::releaseParser()
{
    if (m_parser == &g_sharedParser)
        g_sharedParserTaken.store(false, std::memory_order_release);
    m_parser = nullptr;
}

Element Document::root() const
{
    return m_root;
}

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::optional<QByteArrayView> lastMemberText(QByteArrayView text, Element root,
                                             std::string_view key)
{
    simdjson::dom::object object;
    if (root.get_object().get(object) != simdjson::SUCCESS)
        return std::nullopt;
    // The text parsed, so it is valid JSON: only the root's own members need telling apart.
    const char *p = text.data();
    const char *const end = p + text.size();
    const auto skipSpace = [&] {
        while (p != end && isSpace(*p))
            ++p;
    };
    // From an opening quote to past the closing one.
    const auto skipString = [&] {
        for (++p; p < end; ++p) {
            if (*p == '\\')
                ++p;
            else if (*p == '"')
                break;
        }
        if (p < end)
            ++p;
    };
    skipSpace();
    if (p == end || *p != '{')
        return std::nullopt;
    ++p;
    std::size_t before = 0;
    for (;;) {
        skipSpace();
        if (p == end || *p != '"')
            return std::nullopt;
        const char *name = p + 1;
        skipString();
        const std::string_view written(name, std::size_t(p - 1 - name));
        skipSpace();
        if (p == end || *p != ':')
            return std::nullopt;
        ++p;
        skipSpace();
        if (written == key)
            break;
        if (p == end || *p == '{' || *p == '[')
            return std::nullopt;
        if (*p == '"') {
            skipString();
        } else {
            while (p != end && *p != ',' && *p != '}' && !isSpace(*p))
                ++p;
        }
        skipSpace();
        if (p == end || *p != ',')
            return std::nullopt;
        ++p;
        ++before;
    }
    // The member found is the root's last, so its value ends where the root's closing brace is.
    if (object.size() != before + 1)
        return std::nullopt;
    const char *last = end;
    while (last != p && isSpace(last[-1]))
        --last;
    if (last == p || last[-1] != '}')
        return std::nullopt;
    --last;
    while (last != p && isSpace(last[-1]))
        --last;
    return QByteArrayView(p, last - p);
}

std::optional<Element> member(Element object, std::string_view key)
{
    Element value;
    if (object.at_key(key).get(value) != simdjson::SUCCESS || value.is_null())
        return std::nullopt;
    return value;
}

simdjson::dom::object objectOf(Element e)
{
    simdjson::dom::object object;
    if (e.get_object().get(object) != simdjson::SUCCESS)
        failType(e, "object");
    return object;
}

void Writer::separate()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_first.isEmpty()) {
        if (m_first.back())
            m_first.back() = false;
        else
            m_out.append(',');
    }
}

void Writer::beginObject()
{
    separate();
    m_out.append('{');
    m_first.append(true);
}

void Writer::endObject()
{
    m_first.removeLast();
    m_out.append('}');
}

void Writer::beginArray()
{
    separate();
    m_out.append('[');
    m_first.append(true);
}

void Writer::endArray()
{
    m_first.removeLast();
    m_out.append(']');
}

void Writer::key(std::string_view name)
{
    separate();
    appendEscaped(m_out, name.data(), qsizetype(name.size()));
    m_out.append(':');
    m_afterKey = true;
}

void Writer::key(const QString &name)
{
    separate();
    const QByteArray utf8 = name.toUtf8();
    appendEscaped(m_out, utf8.constData(), utf8.size());
    m_out.append(':');
    m_afterKey = true;
}

void Writer::string(const QString &text)
{
    separate();
    const QByteArray utf8 = text.toUtf8();
    appendEscaped(m_out, utf8.constData(), utf8.size(), m_escapesSolidus);
}

void Writer::integer(qint64 value)
{
    separate();
    m_out.append(QByteArray::number(value));
}

void Writer::boolean(bool value)
{
    separate();
    m_out.append(value ? "true" : "false");
}

void Writer::null()
{
    separate();
    m_out.append("null");
}

} // namespace Json
