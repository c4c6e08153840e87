// Arbitrary bytes as a service answer: decoding a snapshot either yields records or throws
// Json::DecodeError, never anything else; and what it yields is written back and read again to
// an equal snapshot.
#include "model/JsonCodec.h"
#include "model/LedgerSnapshot.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    LedgerSnapshot snapshot;
    try {
        snapshot = Json::decode<LedgerSnapshot>(
                QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const Json::DecodeError &) {
        return 0;
    }
    const QByteArray encoded = Json::encode(snapshot);
    try {
        if (!(Json::decode<LedgerSnapshot>(encoded) == snapshot))
            std::abort();
    } catch (const Json::DecodeError &) {
        std::abort(); // what the codec writes, it must read
    }
    return 0;
}
