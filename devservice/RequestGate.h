#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Follows the bytes of one connection request by request, ahead of Qt's own HTTP parser, so
// that a body over its route's limit is refused before it is read: on the declared length as
// soon as the head is in, and for a chunked body as soon as its data passes the limit. It keeps
// only the head of the request being read, never a body.
class RequestGate
{
public:
    // The body limit of a method and path (without the leading "/").
    using Limit = std::function<qsizetype(const QByteArray &method, const QString &path)>;

    enum class Verdict {
        pass,
        tooLarge, // 413: the declared length or the chunked data passes the limit
        headTooLarge, // 431: the head alone passes kMaxHeadBytes
        malformed, // 400: a chunk size that is not a number
    };

    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;

    explicit RequestGate(Limit limit) : m_limit(std::move(limit)) { }

    // Takes the next bytes of the connection; once it answers other than pass, the connection
    // is to be refused and nothing more is fed.
    Verdict feed(QByteArrayView bytes);

private:
    enum class State { head, body, chunkSize, chunkData, chunkEnd, trailers };

    Verdict endOfHead();
    Verdict endOfChunkSizeLine();

    Limit m_limit;
    State m_state = State::head;
    QByteArray m_line; // the head so far, or the current chunk-size or trailer line
    qint64 m_remaining = 0; // of the body or of the current chunk
    qint64 m_chunked = 0; // chunk data so far
    qsizetype m_bodyLimit = 0;
};
