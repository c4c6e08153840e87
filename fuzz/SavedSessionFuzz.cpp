// Arbitrary bytes as the secret store's item: refused with Json::DecodeError (the client then
// treats the session as absent) or read into a session that survives being written and read
// again.
#include "RoundTrip.h"

#include "model/SavedSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzRoundTrip::check<SavedSession>(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
