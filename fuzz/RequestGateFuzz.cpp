// Arbitrary bytes as a connection to the local service, as its request gate follows them: it
// never fails, always moves on, and reaches the same verdict, the same refusal (with or without
// a body), the same ends of heads and requests, the same bytes for Qt's parser and the same
// place in the stream whether the bytes come in one piece or in two (TCP may split them
// anywhere); and no head it writes for Qt's parser carries a field of an upgrade or an
// expectation, which Qt's server would act on beside the handler. The first two bytes pick the
// split.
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

// What the gate made of a connection's bytes.
struct Reading
{
    RequestGate::Verdict verdict = RequestGate::Verdict::pass;
    QList<qsizetype> headEnds;
    QList<qsizetype> requestEnds;
    QList<bool> continues; // per head: "100 Continue" is due
    QList<bool> endings; // per request: it ends the connection
    QByteArray forParser;

    bool operator==(const Reading &) const = default;
};

// A head as the gate writes it for Qt's parser: the request line, then `name: value` lines, none
// of them a field Qt's server would act on beside the handler.
bool isPlainHead(QByteArrayView head)
{
    if (!head.endsWith("\r\n\r\n"))
        return false;
    // Each line ends in CRLF; after the last of them the split leaves an empty piece.
    const QList<QByteArray> lines = head.chopped(2).toByteArray().split('\n');
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QByteArray line = lines[i].chopped(1).toLower();
        if (!lines[i].endsWith('\r') || !line.contains(": ") || line.startsWith("upgrade:")
            || line.startsWith("expect:") || line.startsWith("http2-settings:")
            || (line.startsWith("connection:") && line.contains("upgrade")))
            return false;
    }
    return true;
}

// Feeds `bytes`, which start at `offset` of the connection, as the server does: request by
// request, each time with what the gate has not taken yet.
void feedAll(RequestGate &gate, QByteArrayView bytes, qsizetype offset, Reading &reading)
{
    qsizetype at = 0;
    while (at < bytes.size() && reading.verdict == RequestGate::Verdict::pass) {
        const qsizetype written = reading.forParser.size();
        const RequestGate::Step step = gate.feed(bytes.sliced(at), reading.forParser);
        if (step.taken <= 0 && step.verdict == RequestGate::Verdict::pass)
            std::abort(); // it must take something, or the connection would stall
        at += step.taken;
        reading.verdict = step.verdict;
        if (step.headEnded) {
            // A step stops at the end of a head: what it wrote is that head.
            if (!isPlainHead(QByteArrayView(reading.forParser).sliced(written)))
                std::abort();
            reading.headEnds.append(offset + at);
            reading.continues.append(gate.awaitsContinue());
        }
        if (step.requestEnded) {
            reading.requestEnds.append(offset + at);
            reading.endings.append(gate.endsConnection());
        }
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
    if (once != twice || whole.refusal() != pieces.refusal()
        || whole.isHeadRequest() != pieces.isHeadRequest())
        std::abort();
    if (once.verdict == RequestGate::Verdict::pass
        && (whole.phase() != pieces.phase() || whole.requestsBegun() != pieces.requestsBegun()))
        std::abort();
    return 0;
}
