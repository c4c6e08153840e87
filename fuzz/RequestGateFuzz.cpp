// Arbitrary bytes as a connection to the local service, as its request gate follows them: it
// never fails, always moves on, and reaches the same verdict, the same refusal (with or without
// a body), the same request ends and the same place in the stream whether the bytes come in one
// piece or in two (TCP may split them anywhere). The first two bytes pick the split.
#include "RequestGate.h"

#include <QList>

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

// What the gate made of a connection's bytes: its last verdict and where each request ended.
struct Reading
{
    RequestGate::Verdict verdict = RequestGate::Verdict::pass;
    QList<qsizetype> ends;
};

// Feeds `bytes`, which start at `offset` of the connection, as the server does: request by
// request, each time with what the gate has not taken yet.
void feedAll(RequestGate &gate, QByteArrayView bytes, qsizetype offset, Reading &reading)
{
    qsizetype at = 0;
    while (at < bytes.size() && reading.verdict == RequestGate::Verdict::pass) {
        const RequestGate::Step step = gate.feed(bytes.sliced(at));
        if (step.taken <= 0 && step.verdict == RequestGate::Verdict::pass)
            std::abort(); // it must take something, or the connection would stall
        at += step.taken;
        reading.verdict = step.verdict;
        if (step.requestEnded)
            reading.ends.append(offset + at);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const qsizetype split = qsizetype((data[0] << 8 | data[1]) % (bytes.size() + 1));

    RequestGate whole(screen);
    Reading once;
    feedAll(whole, bytes, 0, once);

    RequestGate pieces(screen);
    Reading twice;
    feedAll(pieces, bytes.first(split), 0, twice);
    if (twice.verdict == RequestGate::Verdict::pass)
        feedAll(pieces, bytes.sliced(split), split, twice);
    if (once.verdict != twice.verdict || once.ends != twice.ends
        || whole.refusal() != pieces.refusal() || whole.isHeadRequest() != pieces.isHeadRequest())
        std::abort();
    if (once.verdict == RequestGate::Verdict::pass
        && (whole.phase() != pieces.phase() || whole.requestsBegun() != pieces.requestsBegun()))
        std::abort();
    return 0;
}
