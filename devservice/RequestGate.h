#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Follows the bytes of one connection request by request, ahead of Qt's own HTTP parser, so
// that a request is judged before its body is read: on its head (the server's check may refuse
// it outright, and a declared length over the route's limit is refused) and, for a chunked body,
// as soon as its data passes the limit. It keeps only the head of the request being read, never
// a body.
class RequestGate
{
public:
    struct Head
    {
        QByteArray method;
        QString path; // without the leading "/" and the query
        QList<QPair<QByteArray, QByteArray>> headers; // names and values trimmed, in order
        bool announcesBody = false; // a positive Content-Length or a chunked body
    };
    // What the server makes of a head: its route's body limit, and an answer that refuses the
    // request before its body is read (empty: read on).
    struct Decision
    {
        qsizetype bodyLimit = 0;
        QByteArray refusal;
    };
    using Check = std::function<Decision(const Head &)>;

    enum class Verdict {
        pass,
        tooLarge, // 413: the declared length or the chunked data passes the limit
        headTooLarge, // 431: the head alone passes kMaxHeadBytes
        malformed, // 400: a chunk size that is not a number, or a body length not told by
                   // exactly one plain number or one transfer coding ending in chunked
        refused, // the check refused the head; refusal() is the answer
    };

    // Where the connection stands; the server gives a head and a body each a deadline.
    enum class Phase { idle, head, body };

    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;

    explicit RequestGate(Check check) : m_check(std::move(check)) { }

    // Takes the next bytes of the connection; once it answers other than pass, the connection
    // is to be refused and nothing more is fed.
    Verdict feed(QByteArrayView bytes);

    [[nodiscard]] Phase phase() const;
    // Requests begun so far (a head's first byte, blank lines before it included), so a new
    // request is told from one still in the same phase.
    [[nodiscard]] quint64 requestsBegun() const { return m_begun; }
    [[nodiscard]] const QByteArray &refusal() const { return m_refusal; }

private:
    enum class State { head, body, chunkSize, chunkData, chunkEnd, trailers };

    Verdict endOfHead();
    Verdict endOfChunkSizeLine();

    Check m_check;
    State m_state = State::head;
    bool m_inHead = false; // some byte of the next request's head has arrived
    quint64 m_begun = 0;
    QByteArray m_line; // the head so far, or the current chunk-size or trailer line
    qint64 m_remaining = 0; // of the body or of the current chunk
    qint64 m_chunked = 0; // chunk data so far
    qsizetype m_bodyLimit = 0;
    QByteArray m_refusal;
};
