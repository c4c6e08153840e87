#include "RequestGate.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Every value of the headers of one name, in order.
QList<QByteArray> headerValues(const Headers &headers, const QByteArray &name)
{
    QList<QByteArray> found;
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            found.append(value);
    }
    return found;
}

// A Content-Length of plain decimal digits that fits 64 bits; anything else (a sign, a base
// prefix, a list, nothing at all) is an empty optional.
std::optional<qint64> plainLength(const QByteArray &value)
{
    if (value.isEmpty()
        || !std::all_of(value.cbegin(), value.cend(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 length = value.toLongLong(&ok);
    return ok ? std::optional(length) : std::nullopt;
}

} // namespace

RequestGate::Verdict RequestGate::feed(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        switch (m_state) {
        case State::head:
        case State::chunkSize:
        case State::trailers: {
            if (m_state == State::head && !m_inHead) {
                m_inHead = true;
                ++m_begun;
            }
            const qsizetype newline = bytes.indexOf('\n', at);
            const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
            m_line.append(bytes.sliced(at, end - at));
            at = end;
            if (m_line.size() > kMaxHeadBytes)
                return Verdict::headTooLarge;
            if (newline < 0)
                break;
            if (m_state == State::head) {
                if (m_line.endsWith("\r\n\r\n") || m_line.endsWith("\n\n")) {
                    if (const Verdict v = endOfHead(); v != Verdict::pass)
                        return v;
                } else if (m_line == "\r\n" || m_line == "\n") {
                    m_line.clear(); // blank lines between requests are allowed
                }
            } else if (m_state == State::chunkSize) {
                if (const Verdict v = endOfChunkSizeLine(); v != Verdict::pass)
                    return v;
            } else if (m_line.trimmed().isEmpty()) {
                m_state = State::head; // the trailers ended, and with them the request
                m_line.clear();
            } else {
                m_line.clear();
            }
            break;
        }
        case State::body:
        case State::chunkData: {
            const qint64 taken = std::min<qint64>(m_remaining, bytes.size() - at);
            at += taken;
            m_remaining -= taken;
            if (m_remaining == 0) {
                m_state = m_state == State::body ? State::head : State::chunkEnd;
                m_line.clear();
            }
            break;
        }
        case State::chunkEnd: {
            // The line break after a chunk's data.
            m_line.append(bytes[at++]);
            if (m_line.endsWith('\n')) {
                m_line.clear();
                m_state = State::chunkSize;
            } else if (m_line.size() > 2) {
                return Verdict::malformed;
            }
            break;
        }
        }
    }
    return Verdict::pass;
}

RequestGate::Phase RequestGate::phase() const
{
    if (m_state != State::head)
        return Phase::body;
    return m_inHead ? Phase::head : Phase::idle;
}

RequestGate::Verdict RequestGate::endOfHead()
{
    const QList<QByteArray> lines = m_line.replace("\r\n", "\n").split('\n');
    m_line.clear();
    m_inHead = false;
    const QList<QByteArray> requestLine = lines.value(0).split(' ');
    Head head;
    head.method = requestLine.value(0);
    head.path = QString::fromLatin1(requestLine.value(1)).section(QLatin1Char('?'), 0, 0);
    if (head.path.startsWith(QLatin1Char('/')))
        head.path.remove(0, 1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            head.headers.append(
                { lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed() });
    }

    // Qt's parser must find the end of the body where this gate does, or a head that is
    // bodiless here could carry a body there past every check (of two lengths, Qt reads the
    // first). So a body's length must be one plain number: several lengths, a length beside a
    // transfer coding or anything but digits is refused.
    // A transfer coding frames the body only when chunked is its last coding: any other last
    // coding leaves the length to whoever reads it, and of two headers the parsers need not pick
    // the same one.
    const QList<QByteArray> encodings = headerValues(head.headers, "Transfer-Encoding");
    const QList<QByteArray> lengths = headerValues(head.headers, "Content-Length");
    if (lengths.size() > 1 || (!lengths.isEmpty() && !encodings.isEmpty()))
        return Verdict::malformed;
    if (encodings.size() > 1
        || (!encodings.isEmpty()
            && encodings.first().split(',').last().trimmed().toLower() != "chunked"))
        return Verdict::malformed;
    const std::optional<qint64> length
        = lengths.isEmpty() ? std::optional<qint64>(0) : plainLength(lengths.first());
    if (!length)
        return Verdict::malformed;
    const bool chunked = !encodings.isEmpty();
    const qint64 declared = *length;
    head.announcesBody = chunked || declared > 0;
    Decision decision = m_check(head);
    m_bodyLimit = decision.bodyLimit;
    if (declared > m_bodyLimit)
        return Verdict::tooLarge;
    if (!decision.refusal.isEmpty()) {
        m_refusal = std::move(decision.refusal);
        return Verdict::refused;
    }
    if (chunked) {
        m_state = State::chunkSize;
        m_chunked = 0;
        return Verdict::pass;
    }
    if (declared == 0) {
        m_state = State::head;
        return Verdict::pass;
    }
    m_state = State::body;
    m_remaining = declared;
    return Verdict::pass;
}

RequestGate::Verdict RequestGate::endOfChunkSizeLine()
{
    QByteArray size = m_line.trimmed();
    m_line.clear();
    if (const qsizetype extension = size.indexOf(';'); extension >= 0)
        size.truncate(extension);
    bool ok = false;
    const qint64 chunk = size.trimmed().toLongLong(&ok, 16);
    if (!ok || chunk < 0)
        return Verdict::malformed;
    if (chunk == 0) {
        m_state = State::trailers;
        return Verdict::pass;
    }
    if (chunk > m_bodyLimit - m_chunked)
        return Verdict::tooLarge;
    m_chunked += chunk;
    m_remaining = chunk;
    m_state = State::chunkData;
    return Verdict::pass;
}
