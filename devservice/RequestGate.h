#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// Reads the bytes of one connection request by request, ahead of Qt's own HTTP parser, which
// reads only what the gate hands it: a request is judged on its head before its body is read
// (the server's check may refuse it outright, and a declared length over the route's limit is
// refused), and Qt's parser sees each passed head in one plain form the gate wrote itself.
//
// It takes a request line `METHOD /target HTTP/1.x` (never CONNECT, which names no path), header
// lines `name: value` with a token for a name and no control byte in the value, at most
// kMaxFields of them, every line ended by CRLF, at most one Content-Length of plain digits and no
// Transfer-Encoding, and refuses any other head: a head the client meant otherwise than the gate
// reads it must not be carried out. Empty lines before a request line are dropped as they come,
// never kept. Of the fields that ask for more than an answer, the gate keeps from Qt what Qt's
// server would act on beside the handler: an upgrade other than to a WebSocket is ignored (the
// standard allows it; its fields are left out), an upgrade to a WebSocket is refused, and an
// expectation of "100 Continue" is the connection's to meet (any other is refused). It keeps the
// head of the request being read, never a body.
class RequestGate
{
public:
    struct Head
    {
        QByteArray method;
        QString path; // as Qt's request URL gives it, without the leading "/" and the query
        QList<QPair<QByteArray, QByteArray>> headers; // as sent, values trimmed, in order
        bool announcesBody = false; // a positive Content-Length
    };
    // Who sends a request, as far as the server's sharing goes: nobody it knows (no session), a
    // guest (a session anyone can get, a sample company's), or a member (a session of an account
    // with a password). `id` tells a member's requests apart from other members', and a guest's
    // sample company from the others.
    struct Sender
    {
        enum class Standing { none, guest, member };
        Standing standing = Standing::none;
        QString id;
    };
    // What the server makes of a head: its route's body limit, an answer that refuses the request
    // before its body is read (empty: read on), and who sends it.
    struct Decision
    {
        qsizetype bodyLimit = 0;
        QByteArray refusal;
        Sender sender;
    };
    using Check = std::function<Decision(const Head &)>;

    enum class Verdict {
        pass,
        tooLarge, // 413: the declared length passes the limit
        headTooLarge, // 431: the head alone passes kMaxHeadBytes
        malformed, // 400: a head outside the form above
        upgrade, // 400: a switch to a WebSocket, which Qt's server would answer twice
        expectation, // 417: an expectation other than "100 Continue"
        refused, // the check refused the head; refusal() is the answer
    };

    // What one call of feed() did.
    struct Step
    {
        Verdict verdict = Verdict::pass;
        qsizetype taken = 0; // bytes read from the start of those given
        bool headEnded = false; // the last byte taken ends a head that passed
        bool requestEnded = false; // the last byte taken ends a request
    };

    // Where the connection stands; the server gives a head and a body each a deadline.
    enum class Phase { idle, head, body };

    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;
    // Qt's parser keeps no header at all of a head with more.
    static constexpr qsizetype kMaxFields = 100;

    explicit RequestGate(Check check) : m_check(std::move(check)) { }

    // What the first bytes a connection sent make of it, before any is read: only the beginning
    // of a request so far (or only empty lines), a whole head (what may follow it aside), or
    // bytes no request in the form above begins with, however it went on. A whole head may still
    // be refused once read.
    enum class Opening { partial, head, malformed };
    [[nodiscard]] static Opening opening(QByteArrayView bytes);
    // Whether `line`, the first bytes of a request line (up to its end at most), could go on to
    // a request line in the form above.
    [[nodiscard]] static bool mayBeginRequestLine(QByteArrayView line);
    // Whether the first bytes a connection sent begin a HEAD request, whose answer, a refusal
    // included, is a head alone.
    [[nodiscard]] static bool asksHead(QByteArrayView bytes);

    // Reads the next bytes of the connection up to the end of the first head or request they
    // complete, and appends to `forParser` what of them Qt's parser is to read: a head once it has
    // passed, and the bytes of its body as they come. The caller gives what was not taken again.
    // Once a step's verdict is other than pass, the connection is to be refused and nothing more
    // is fed.
    Step feed(QByteArrayView bytes, QByteArray &forParser);

    [[nodiscard]] Phase phase() const;
    // Requests begun so far (by the first byte of a request line; the empty lines before one begin
    // none), so a new request is told from one still in the same phase.
    [[nodiscard]] quint64 requestsBegun() const { return m_begun; }
    [[nodiscard]] const QByteArray &refusal() const { return m_refusal; }
    // The request being read, or the one just refused, is a HEAD request (known from the first
    // bytes of its request line): its answer, a refusal included, is a head without a body.
    [[nodiscard]] bool isHeadRequest() const { return m_headRequest; }
    // The head that passed last asks to be told "100 Continue" before it sends its body.
    [[nodiscard]] bool awaitsContinue() const { return m_awaitsContinue; }
    // The request that passed last ends its connection once answered: HTTP/1.0 without
    // keep-alive, or a "close" connection option.
    [[nodiscard]] bool endsConnection() const { return m_endsConnection; }
    // The declared length of the body of the head that passed last (0 without one).
    [[nodiscard]] qint64 bodyLength() const { return m_bodyLength; }
    // Who sent the head that passed last, as the server's check found.
    [[nodiscard]] const Sender &sender() const { return m_sender; }

private:
    Verdict endOfLine();
    Verdict readRequestLine(QByteArrayView line);
    Verdict readHeaderLine(QByteArrayView line);
    Verdict endOfHead(QByteArray &forParser);

    Check m_check;
    bool m_inBody = false;
    bool m_inHead = false; // some byte of the next request's head has arrived
    bool m_requestLineRead = false;
    bool m_headRequest = false;
    bool m_awaitsContinue = false;
    bool m_endsConnection = false;
    quint64 m_begun = 0;
    QByteArray m_line; // the line being read
    qsizetype m_headBytes = 0; // of the head being read, its request line included
    QByteArray m_requestLine; // of the head being read, without its CRLF
    Head m_head; // the head being read
    qint64 m_bodyLength = 0;
    qint64 m_remaining = 0; // of the body
    Sender m_sender;
    QByteArray m_refusal;
};
