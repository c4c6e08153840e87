#pragma once

// What every record decoder of outside input must do with arbitrary bytes: refuse them with
// Json::DecodeError, or yield a record that the codec writes back and reads again unchanged.
// Records the client only ever reads (no writer) are held to the first half.
#include "model/JsonCodec.h"

#include <QByteArrayView>

#include <cstdlib>

namespace FuzzRoundTrip {

template <class Record> void checkWritesBack(const Record &record)
{
    const QByteArray encoded = Json::encode(record);
    try {
        // Written again, the record reads back to the same bytes: nothing is lost or invented.
        if (Json::encode(Json::decode<Record>(encoded)) != encoded)
            std::abort();
    } catch (const Json::DecodeError &) {
        std::abort(); // what the codec writes, it must read
    }
}

template <class Record> void check(QByteArrayView bytes)
{
    Record record;
    try {
        record = Json::decode<Record>(bytes);
    } catch (const Json::DecodeError &) {
        return;
    }
    if constexpr (Json::HasCustomWrite<Record> || Json::HasFieldTable<Record>) {
        checkWritesBack(record);
    }
}

// Picks one of the record types by the first byte and checks the rest of the input with it.
template <class... Records> void checkOneOf(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return;
    constexpr std::size_t count = sizeof...(Records);
    const std::size_t chosen = data[0] % count;
    const QByteArrayView rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    std::size_t index = 0;
    ((index++ == chosen ? check<Records>(rest) : void()), ...);
}

} // namespace FuzzRoundTrip
