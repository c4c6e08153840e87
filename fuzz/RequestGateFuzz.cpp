// Arbitrary bytes as a connection to the local service, as its request gate follows them: it
// never fails, and it reaches the same verdict whether the bytes come in one piece or in two
// (TCP may split them anywhere). The first two bytes pick the split.
#include "RequestGate.h"

#include <cstdlib>

namespace {

qsizetype limit(const QByteArray &, const QString &path)
{
    // One route with a larger limit, as receipts have; small limits so bodies pass them.
    return path == QLatin1String("v1/attachments") ? 4096 : 512;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const qsizetype split = qsizetype((data[0] << 8 | data[1]) % (bytes.size() + 1));

    RequestGate whole(limit);
    const RequestGate::Verdict once = whole.feed(bytes);

    RequestGate pieces(limit);
    RequestGate::Verdict twice = pieces.feed(bytes.first(split));
    if (twice == RequestGate::Verdict::pass)
        twice = pieces.feed(bytes.sliced(split));
    if (once != twice)
        std::abort();
    return 0;
}
