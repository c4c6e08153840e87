#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Follows the bytes of one connection request by request, ahead of Qt's own HTTP parser, so
// that a request is judged before its body is read: on its head (the server's check may refuse
// it outright, and a declared length over the route's limit is refused).
//
// Its framing is Qt's (QtHttpServer 6.4): Qt skips white space before a request line, ends a
// head at its first empty line, reads a body of Content-Length bytes and nothing else, and reads
// one request for each read signal. Where Qt's parser could read a head otherwise than this gate
// (it drops every header of a block it cannot parse, joins folded lines, ends a head on a bare
// LF, reads chunked bodies by rules of its own), the gate refuses the head instead: it takes a
// request line `METHOD /target HTTP/1.x` (never CONNECT, which names no path), header lines
// `name: value` with a token for a name and no control byte in the value, at most kMaxFields of
// them, every line ended by CRLF, at most one Content-Length of plain digits and no
// Transfer-Encoding. Where Qt's server would answer a head by itself beside the handler (a switch
// to another protocol; an expectation of "100 Continue"), the gate refuses it too, so that each
// request it lets through gets the handler's one answer. It keeps the head of the request being
// read, never a body.
class RequestGate
{
public:
    struct Head
    {
        QByteArray method;
        QString path; // as Qt's request URL gives it, without the leading "/" and the query
        QList<QPair<QByteArray, QByteArray>> headers; // values trimmed, in order
        bool announcesBody = false; // a positive Content-Length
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
        tooLarge, // 413: the declared length passes the limit
        headTooLarge, // 431: the head alone passes kMaxHeadBytes
        malformed, // 400: a head outside the form above, which Qt might read otherwise
        upgrade, // 400: a switch to another protocol, which the service does not speak
        expectation, // 417: an Expect field; the service meets no expectation
        refused, // the check refused the head; refusal() is the answer
    };

    // What one call of feed() did.
    struct Step
    {
        Verdict verdict = Verdict::pass;
        qsizetype taken = 0; // bytes read from the start of those given
        bool requestEnded = false; // the last byte taken ends a request
    };

    // Where the connection stands; the server gives a head and a body each a deadline.
    enum class Phase { idle, head, body };

    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;
    // Qt's parser keeps no header at all of a head with more.
    static constexpr qsizetype kMaxFields = 100;

    explicit RequestGate(Check check) : m_check(std::move(check)) { }

    // Reads the next bytes of the connection up to the end of the first request they complete,
    // as Qt's parser does on one read signal: the caller gives what was not taken again, at the
    // next signal (Qt signals again while bytes are left after a request). Once a step's verdict
    // is other than pass, the connection is to be refused and nothing more is fed.
    Step feed(QByteArrayView bytes);

    [[nodiscard]] Phase phase() const;
    // Requests begun so far (by the first byte of a request line; the white space Qt skips
    // before one begins none), so a new request is told from one still in the same phase.
    [[nodiscard]] quint64 requestsBegun() const { return m_begun; }
    [[nodiscard]] const QByteArray &refusal() const { return m_refusal; }
    // The request being read, or the one just refused, is a HEAD request: its answer, a refusal
    // included, is a head without a body.
    [[nodiscard]] bool isHeadRequest() const { return m_headRequest; }

private:
    Verdict endOfLine();
    Verdict readRequestLine(QByteArrayView line);
    Verdict readHeaderLine(QByteArrayView line);
    Verdict endOfHead();

    Check m_check;
    bool m_inBody = false;
    bool m_inHead = false; // some byte of the next request's head has arrived
    bool m_requestLineRead = false;
    bool m_headRequest = false;
    quint64 m_begun = 0;
    QByteArray m_line; // the line being read
    qsizetype m_headBytes = 0; // of the head being read, its request line included
    Head m_head; // the head being read
    qint64 m_remaining = 0; // of the body
    QByteArray m_refusal;
};
