// Arbitrary bytes as a connection to the local service, as its request gate follows them: it
// never fails, and it reaches the same verdict, the same refusal and the same place in the
// stream whether the bytes come in one piece or in two (TCP may split them anywhere). The first
// two bytes pick the split.
#include "RequestGate.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The server's screen in small: one route with a larger limit, as receipts have, and small
// limits so that bodies pass them; a head that announces a body without a token is refused on
// the spot, as the server refuses one.
RequestGate::Decision screen(const RequestGate::Head &head)
{
    RequestGate::Decision decision;
    decision.bodyLimit = head.path == QLatin1String("v1/attachments") ? 4096 : 512;
    const bool token = std::any_of(head.headers.cbegin(), head.headers.cend(), [](const auto &h) {
        return h.first.compare("Authorization", Qt::CaseInsensitive) == 0;
    });
    if (head.announcesBody && !token)
        decision.refusal = "HTTP/1.1 401 Unauthorized\r\nConnection: close\r\n\r\n";
    return decision;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const qsizetype split = qsizetype((data[0] << 8 | data[1]) % (bytes.size() + 1));

    RequestGate whole(screen);
    const RequestGate::Verdict once = whole.feed(bytes);

    RequestGate pieces(screen);
    RequestGate::Verdict twice = pieces.feed(bytes.first(split));
    if (twice == RequestGate::Verdict::pass)
        twice = pieces.feed(bytes.sliced(split));
    if (once != twice || whole.refusal() != pieces.refusal())
        std::abort();
    if (once == RequestGate::Verdict::pass
        && (whole.phase() != pieces.phase() || whole.requestsBegun() != pieces.requestsBegun()))
        std::abort();
    return 0;
}
