#pragma once

#include "model/JsonField.h"
#include "model/OptionalText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>
#include <QVarLengthArray>

#include <simdjson.h>

#include <array>
#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

// The one JSON codec. Decoding runs on simdjson into the records; encoding writes directly into
// a QByteArray. Rules: a required member that is missing, null or of another type fails the whole
// decode; an optional member that is absent or null stays absent and is never written; unknown
// members are ignored; integers are exact signed 64-bit values (a fraction, an exponent or a
// value past 64 bits fails); malformed JSON and invalid UTF-8 fail the decode.

namespace Json {

// A decode failure. `what()` names the path of the offending member, for tests and debugging;
// it is never shown to users.
class DecodeError : public std::exception
{
public:
    explicit DecodeError(std::string message) : m_message(std::move(message)) { }
    const char *what() const noexcept override { return m_message.c_str(); }
    DecodeError within(std::string_view segment) const;

private:
    std::string m_message;
};

class Writer
{
public:
    Writer() = default;
    // With `escapesSolidus`, string values write "/" as "\/" (as some consumers of embedded
    // JSON expect); keys and everything else are unchanged.
    explicit Writer(bool escapesSolidus) : m_escapesSolidus(escapesSolidus) { }

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name); // a name from a field table: plain ASCII
    void key(const QString &name);     // a map key: escaped like any string
    void string(const QString &text);
    void integer(qint64 value);
    void boolean(bool value);
    void null();
    [[nodiscard]] QByteArray take() { return std::move(m_out); }

private:
    void separate();

    QByteArray m_out;
    QVarLengthArray<bool, 16> m_first; // per open container: nothing written yet
    bool m_afterKey = false;
    bool m_escapesSolidus = false;
};

template <class T>
struct Codec;

template <class T>
concept HasFieldTable = requires { T::jsonFields(); };
template <class T>
concept HasCustomRead = requires(Element e) {
    { T::readJson(e) } -> std::same_as<T>;
};
template <class T>
concept HasCustomWrite = requires(const T &t, Writer &w) { t.writeJson(w); };

template <class T>
T read(Element element)
{
    return Codec<T>::read(element);
}

template <class T>
void write(Writer &writer, const T &value)
{
    Codec<T>::write(writer, value);
}

// A block about to be filled for the first time (the list of a large decode): when it is large,
// asks the kernel to back it with huge pages, so that filling it costs a page fault per 2 MB
// rather than per 4 KB. Smaller blocks are left as they are.
void adviseLargeBlock(const void *data, std::size_t size);

[[noreturn]] void failType(Element element, const char *expected);
[[noreturn]] void failMissing(std::string_view key);
simdjson::dom::object objectOf(Element e); // throws DecodeError when e is not an object

template <>
struct Codec<QString>
{
    static QString read(Element e);
    static void write(Writer &w, const QString &v) { w.string(v); }
};

template <>
struct Codec<qint64>
{
    static qint64 read(Element e);
    static void write(Writer &w, qint64 v) { w.integer(v); }
};

template <>
struct Codec<bool>
{
    static bool read(Element e);
    static void write(Writer &w, bool v) { w.boolean(v); }
};

template <class T>
struct Codec<QList<T>>
{
    static QList<T> read(Element e)
    {
        simdjson::dom::array array;
        if (e.get_array().get(array) != simdjson::SUCCESS)
            failType(e, "array");
        QList<T> out;
        out.reserve(qsizetype(array.size()));
        adviseLargeBlock(out.constData(), std::size_t(out.capacity()) * sizeof(T));
        qsizetype index = 0;
        for (Element item : array) {
            try {
                if constexpr (HasFieldTable<T> && !HasCustomRead<T>) {
                    // Records are read in place: a large record is never built and then moved.
                    Codec<T>::readFieldsInto(out.emplaceBack(), objectOf(item));
                } else {
                    out.append(Json::read<T>(item));
                }
            } catch (const DecodeError &error) {
                throw error.within("[" + std::to_string(index) + "]");
            }
            ++index;
        }
        return out;
    }
    static void write(Writer &w, const QList<T> &list)
    {
        w.beginArray();
        for (const T &item : list)
            Json::write(w, item);
        w.endArray();
    }
};

template <class T>
struct Codec<QMap<QString, T>>
{
    static QMap<QString, T> read(Element e)
    {
        simdjson::dom::object object;
        if (e.get_object().get(object) != simdjson::SUCCESS)
            failType(e, "object");
        QMap<QString, T> out;
        for (auto member : object) {
            const QString key = QString::fromUtf8(member.key.data(), qsizetype(member.key.size()));
            try {
                out.insert(key, Json::read<T>(member.value));
            } catch (const DecodeError &error) {
                throw error.within(member.key);
            }
        }
        return out;
    }
    static void write(Writer &w, const QMap<QString, T> &map)
    {
        w.beginObject();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            w.key(it.key());
            Json::write(w, it.value());
        }
        w.endObject();
    }
};

template <class T>
struct IsOptional : std::false_type
{
};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type
{
};
template <>
struct IsOptional<OptionalText> : std::true_type
{
};

template <class T>
    requires HasCustomRead<T> || HasCustomWrite<T> || HasFieldTable<T>
struct Codec<T>
{
    static T read(Element e)
    {
        if constexpr (HasCustomRead<T>) {
            return T::readJson(e);
        } else {
            simdjson::dom::object object;
            if (e.get_object().get(object) != simdjson::SUCCESS)
                failType(e, "object");
            return readFields(object);
        }
    }

    static void write(Writer &w, const T &value)
    {
        if constexpr (HasCustomWrite<T>) {
            value.writeJson(w);
        } else {
            w.beginObject();
            writeFields(w, value);
            w.endObject();
        }
    }

    // Reads the field table from an object; custom readers use it for their regular part.
    static T readFields(simdjson::dom::object object)
    {
        T out{};
        readFieldsInto(out, object);
        return out;
    }

    // Reads the field table into a default-built record.
    static void readFieldsInto(T &out, simdjson::dom::object object)
    {
        constexpr auto fields = T::jsonFields();
        constexpr std::size_t count = std::tuple_size_v<decltype(fields)>;
        static_assert(count <= 64, "a record has at most 64 fields");
        constexpr auto keys = std::apply(
            [](const auto &...field) { return std::array<std::string_view, count>{ field.key... }; },
            fields);
        std::uint64_t seen = 0;
        // The service writes members in field-table order, so the field after the last match is
        // tried first; any other order still finds its field by the full search.
        std::size_t next = 0;
        for (auto member : object) {
            std::size_t index = 0;
            if (next < count && sameKey(keys[next], member.key)) {
                index = next;
            } else {
                while (index < count && !sameKey(keys[index], member.key))
                    ++index;
                if (index == count)
                    continue; // unknown keys are ignored
            }
            assignAt(out, index, member.value, fields, std::make_index_sequence<count>{});
            seen |= 1ull << index;
            next = index + 1;
        }
        checkRequired(seen, fields, std::make_index_sequence<count>{});
    }

    static void writeFields(Writer &w, const T &value)
    {
        std::apply(
            [&](const auto &...field) {
                (writeField(w, value, field), ...);
            },
            T::jsonFields());
    }

private:
    // Keys are short; a byte loop that stops at the first difference beats a call per compare.
    static bool sameKey(std::string_view key, std::string_view name)
    {
        if (key.size() != name.size())
            return false;
        for (std::size_t i = 0; i < key.size(); ++i) {
            if (key[i] != name[i])
                return false;
        }
        return true;
    }

    template <class Fields, std::size_t... I>
    static void assignAt(T &out, std::size_t index, Element value, const Fields &fields,
                         std::index_sequence<I...>)
    {
        (void)((I == index && (assignField(out, std::get<I>(fields), value), true)) || ...);
    }

    template <class Member>
    static void assignField(T &out, const Field<T, Member> &field, Element value)
    {
        try {
            if constexpr (IsOptional<Member>::value) {
                if (value.is_null())
                    out.*field.member = std::nullopt;
                else
                    out.*field.member = Json::read<typename Member::value_type>(value);
            } else {
                out.*field.member = Json::read<Member>(value);
            }
        } catch (const DecodeError &error) {
            throw error.within(field.key);
        }
    }

    template <class Fields, std::size_t... I>
    static void checkRequired(std::uint64_t seen, const Fields &fields, std::index_sequence<I...>)
    {
        (checkOne(seen, I, std::get<I>(fields)), ...);
    }

    template <class Member>
    static void checkOne(std::uint64_t seen, std::size_t index, const Field<T, Member> &field)
    {
        if constexpr (!IsOptional<Member>::value) {
            if (!(seen & (1ull << index)))
                failMissing(field.key);
        }
    }

    template <class Member>
    static void writeField(Writer &w, const T &value, const Field<T, Member> &field)
    {
        const Member &member = value.*field.member;
        if constexpr (IsOptional<Member>::value) {
            if (!member)
                return;
            w.key(field.key);
            Json::write(w, *member);
        } else {
            w.key(field.key);
            Json::write(w, member);
        }
    }
};

// A parsed document: keeps the parser alive while records are read from it. One parser is
// shared by the process and reused while no other document holds it, so its buffers (about twice
// the size of the largest text parsed) are allocated once rather than for every snapshot; a
// document made while it is taken gets a parser of its own.
class Document
{
public:
    explicit Document(QByteArrayView bytes); // throws DecodeError
    // A byte array whose own allocation already reaches the parser's padding past its end is
    // parsed where it lies instead of being copied first (a snapshot is tens of megabytes).
    template <class Bytes>
        requires std::same_as<Bytes, QByteArray>
    explicit Document(const Bytes &bytes) : Document(QByteArrayView(bytes), isPadded(bytes))
    {
    }
    ~Document();
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;
    Element root() const;

    // Whether the array's own allocation reaches the parser's padding past its end, so that a
    // parser may read it where it lies.
    static bool isPadded(const QByteArray &bytes);

private:
    Document(QByteArrayView bytes, bool padded);
    void releaseParser();

    std::unique_ptr<simdjson::dom::parser> m_own;
    simdjson::dom::parser *m_parser = nullptr;
    simdjson::dom::element m_root;
};

// While alive, short strings read on this thread are shared between equal values (currency
// codes, kinds, days, account and member ids repeat across thousands of records), which saves
// most string allocations of a large decode. Scopes nest; the outermost one empties the thread's
// table when it ends. Only decode() opens one.
class StringCacheScope
{
public:
    StringCacheScope();
    ~StringCacheScope();
    StringCacheScope(const StringCacheScope &) = delete;
    StringCacheScope &operator=(const StringCacheScope &) = delete;
};

// Decodes a whole JSON text into a record; throws DecodeError.
template <class T>
T decode(QByteArrayView bytes)
{
    Document document(bytes);
    StringCacheScope strings;
    return read<T>(document.root());
}

// The same for a byte array, which may be parsed without a copy (see Document).
template <class T, class Bytes>
    requires std::same_as<Bytes, QByteArray>
T decode(const Bytes &bytes)
{
    Document document(bytes);
    StringCacheScope strings;
    return read<T>(document.root());
}

// The same for a byte array the caller gives up: its text goes as soon as it is parsed (the
// parser keeps its own copy of every string), so a large answer is not held beside the records
// read from it. `inspect(root, text)` sees the parsed document and its whole text before the
// text goes (to take a digest of a part of it, say).
template <class T, class Bytes, class Inspect>
    requires std::same_as<Bytes, QByteArray> && std::invocable<Inspect, Element, QByteArrayView>
T decode(Bytes &&bytes, Inspect &&inspect)
{
    Document document(std::as_const(bytes));
    std::forward<Inspect>(inspect)(document.root(), QByteArrayView(bytes));
    bytes = QByteArray();
    StringCacheScope strings;
    return read<T>(document.root());
}

template <class T, class Bytes>
    requires std::same_as<Bytes, QByteArray>
T decode(Bytes &&bytes)
{
    return decode<T>(std::move(bytes), [](Element, QByteArrayView) {});
}

// The text of the value of the root object's member `key`, found without a second parse: only
// when `key` is written without escapes, is the root's last member and every member before it
// holds a string, number, boolean or null. Otherwise (or when the root is no object) nothing.
// `text` is the whole text `root` was parsed from.
std::optional<QByteArrayView> lastMemberText(QByteArrayView text, Element root,
                                             std::string_view key);

template <class T>
QByteArray encode(const T &value)
{
    Writer writer;
    write(writer, value);
    return writer.take();
}

// Helpers for records with a custom reader.
std::optional<Element> member(Element object, std::string_view key); // absent or null: nullopt
simdjson::dom::object objectOf(Element e); // throws DecodeError when e is not an object

} // namespace Json
