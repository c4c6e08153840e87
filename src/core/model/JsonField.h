#pragma once

#include <string_view>

// The field table of a record: each record lists its JSON members once, as
//   static constexpr auto jsonFields() { return std::tuple{Json::Field{"id", &Account::id}, ...}; }
// A member of type std::optional<T> (or OptionalText) is optional on the wire; every other member
// is required.
// The codec (JsonCodec.h) reads and writes every record through this table; a record with
// an irregular wire form declares readJson/writeJson instead and defines them in its .cpp.

namespace simdjson::dom {
class element;
}

namespace Json {

class Writer;
using Element = simdjson::dom::element;

template <class Record, class Member>
struct Field
{
    std::string_view key;
    Member Record::*member;
};

template <class Record, class Member>
Field(const char *, Member Record::*) -> Field<Record, Member>;

} // namespace Json
