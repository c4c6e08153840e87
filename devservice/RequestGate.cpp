#include "RequestGate.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

// The bytes of a token (a method or a header name), the same set Qt's parser checks names by.
bool isTokenByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView bytes)
{
    return !bytes.isEmpty() && std::all_of(bytes.begin(), bytes.end(), isTokenByte);
}

// What Qt's parser skips before a request line.
bool isLeadingSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v';
}

// A header value holds no control byte but the tab: no NUL, no bare CR.
bool isValueByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 0x20 && byte != 0x7f);
}

// A request target in origin form: "/" and printable ASCII without spaces.
bool isOriginTarget(QByteArrayView target)
{
    return target.startsWith('/')
        && std::all_of(target.begin(), target.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// Every value of the headers of one name, in order.
QList<QByteArray> headerValues(const QList<QPair<QByteArray, QByteArray>> &headers,
                               QByteArrayView name)
{
    QList<QByteArray> found;
    for (const auto &[key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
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

// The elements of every value of the headers of one name, a comma-separated list each, trimmed;
// empty elements are left out.
QList<QByteArray> listElements(const QList<QPair<QByteArray, QByteArray>> &headers,
                               QByteArrayView name)
{
    QList<QByteArray> elements;
    for (const QByteArray &value : headerValues(headers, name)) {
        for (const QByteArray &element : value.split(',')) {
            if (!element.trimmed().isEmpty())
                elements.append(element.trimmed());
        }
    }
    return elements;
}

bool isNamed(QByteArrayView element, QByteArrayView name)
{
    return element.compare(name, Qt::CaseInsensitive) == 0;
}

// Qt's server reads a connection option as a switch of protocol wherever "upgrade" appears in its
// value.
bool namesUpgrade(const QByteArray &option)
{
    return option.toLower().contains("upgrade");
}

// The head as Qt's parser is to read it: the request line and each field as `name: value`, without
// the fields of an upgrade or an expectation, which the connection deals with.
QByteArray plainHead(QByteArrayView requestLine,
                     const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QByteArray head = requestLine.toByteArray() + "\r\n";
    for (const auto &[name, value] : headers) {
        if (isNamed(name, "Upgrade") || isNamed(name, "HTTP2-Settings") || isNamed(name, "Expect"))
            continue;
        QByteArray kept = value;
        if (isNamed(name, "Connection")) {
            QList<QByteArray> options = value.split(',');
            options.removeIf([](const QByteArray &option) {
                return option.trimmed().isEmpty() || namesUpgrade(option);
            });
            for (QByteArray &option : options)
                option = option.trimmed();
            if (options.isEmpty())
                continue;
            kept = options.join(", ");
        }
        head += name + ": " + kept + "\r\n";
    }
    return head + "\r\n";
}

} // namespace

RequestGate::Step RequestGate::feed(QByteArrayView bytes, QByteArray &forParser)
{
    Step step;
    qsizetype at = 0;
    while (at < bytes.size() && !step.headEnded && !step.requestEnded) {
        if (m_inBody) {
            const qint64 taken = std::min<qint64>(m_remaining, bytes.size() - at);
            forParser.append(bytes.sliced(at, taken));
            at += taken;
            m_remaining -= taken;
            if (m_remaining == 0) {
                m_inBody = false;
                step.requestEnded = true;
            }
            continue;
        }
        if (!m_inHead) {
            // Empty lines after a request are dropped, as Qt's parser skips them: they begin no
            // request, and so no deadline.
            while (at < bytes.size() && isLeadingSpace(bytes[at]))
                ++at;
            if (at == bytes.size())
                break;
            m_inHead = true;
            m_headRequest = false;
            ++m_begun;
        }
        const qsizetype newline = bytes.indexOf('\n', at);
        const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
        m_line.append(bytes.sliced(at, end - at));
        m_headBytes += end - at;
        at = end;
        // A refusal before the request line is whole (its deadline, its size) is a head alone
        // for HEAD too.
        if (!m_requestLineRead)
            m_headRequest = m_line.startsWith("HEAD ");
        if (m_headBytes > kMaxHeadBytes) {
            step.verdict = Verdict::headTooLarge;
            break;
        }
        // Bytes that no request line begins with are refused as they come, not when a line
        // that will never end ends.
        if (!m_requestLineRead && !mayBeginRequestLine(m_line)) {
            step.verdict = Verdict::malformed;
            break;
        }
        if (newline < 0)
            break;
        if (!m_requestLineRead) {
            step.verdict = endOfLine();
        } else if (m_line == "\r\n") {
            m_line.clear();
            step.verdict = endOfHead(forParser);
            step.headEnded = step.verdict == Verdict::pass;
            // A head that announces no body ends its request.
            step.requestEnded = step.headEnded && !m_inBody;
        } else {
            step.verdict = endOfLine();
        }
        if (step.verdict != Verdict::pass)
            break;
    }
    step.taken = at;
    return step;
}

RequestGate::Opening RequestGate::opening(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size() && isLeadingSpace(bytes[at]))
        ++at;
    const QByteArrayView request = bytes.sliced(at);
    const qsizetype newline = request.indexOf('\n');
    if (!mayBeginRequestLine(newline < 0 ? request : request.first(newline + 1)))
        return Opening::malformed;
    return request.contains("\r\n\r\n") ? Opening::head : Opening::partial;
}

bool RequestGate::asksHead(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size() && isLeadingSpace(bytes[at]))
        ++at;
    return bytes.sliced(at).startsWith("HEAD ");
}

bool RequestGate::mayBeginRequestLine(QByteArrayView line)
{
    const auto printable = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f;
    };
    const qsizetype size = line.size();
    qsizetype at = 0;
    while (at < size && isTokenByte(line[at]))
        ++at;
    if (at == size)
        return true;
    if (at == 0 || line[at] != ' ')
        return false;
    if (++at == size)
        return true;
    if (line[at] != '/')
        return false;
    while (at < size && printable(line[at]))
        ++at;
    if (at == size)
        return true;
    if (line[at++] != ' ')
        return false;
    const QByteArrayView version = line.sliced(at);
    return std::ranges::any_of(
        std::array{ QByteArrayView("HTTP/1.1\r\n"), QByteArrayView("HTTP/1.0\r\n") },
        [&](QByteArrayView whole) {
            return version.size() <= whole.size() && whole.startsWith(version);
        });
}

RequestGate::Phase RequestGate::phase() const
{
    if (m_inBody)
        return Phase::body;
    return m_inHead ? Phase::head : Phase::idle;
}

RequestGate::Verdict RequestGate::endOfLine()
{
    const QByteArray line = std::exchange(m_line, {});
    // Some parsers (Qt's among them) end lines on a bare LF too, and a head on an LF followed by
    // CRLF.
    if (!line.endsWith("\r\n"))
        return Verdict::malformed;
    const QByteArrayView content = QByteArrayView(line).chopped(2);
    return m_requestLineRead ? readHeaderLine(content) : readRequestLine(content);
}

RequestGate::Verdict RequestGate::readRequestLine(QByteArrayView line)
{
    m_requestLineRead = true;
    const qsizetype methodEnd = line.indexOf(' ');
    const qsizetype targetEnd = methodEnd < 0 ? -1 : line.indexOf(' ', methodEnd + 1);
    if (targetEnd < 0)
        return Verdict::malformed;
    const QByteArrayView method = line.first(methodEnd);
    const QByteArrayView target = line.sliced(methodEnd + 1, targetEnd - methodEnd - 1);
    const QByteArrayView version = line.sliced(targetEnd + 1);
    m_headRequest = method == "HEAD";
    // CONNECT asks for a tunnel to a host it names instead of a path; with a path it is no
    // request of any kind.
    if (!isToken(method) || method == "CONNECT" || !isOriginTarget(target)
        || (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return Verdict::malformed;
    m_requestLine = line.toByteArray();
    m_head.method = method.toByteArray();
    // The path as the server reads it from Qt's request, so both match it to the same route.
    m_head.path = QUrl::fromEncoded(target.toByteArray()).path();
    if (m_head.path.startsWith(QLatin1Char('/')))
        m_head.path.remove(0, 1);
    return Verdict::pass;
}

RequestGate::Verdict RequestGate::readHeaderLine(QByteArrayView line)
{
    // A name that is not a token (a space before the colon, a NUL) or one field too many makes
    // some parsers (Qt's among them) drop every header of the head; a line starting with white
    // space continues the field before it there. The standard refuses all of these.
    const qsizetype colon = line.indexOf(':');
    if (colon < 0 || !isToken(line.first(colon)) || m_head.headers.size() == kMaxFields)
        return Verdict::malformed;
    const QByteArrayView value = line.sliced(colon + 1);
    if (!std::all_of(value.begin(), value.end(), isValueByte))
        return Verdict::malformed;
    m_head.headers.append({ line.first(colon).toByteArray(), value.trimmed().toByteArray() });
    return Verdict::pass;
}

RequestGate::Verdict RequestGate::endOfHead(QByteArray &forParser)
{
    Head head = std::exchange(m_head, {});
    const QByteArray requestLine = std::exchange(m_requestLine, {});
    // The request line was read whole, its version last.
    const bool http10 = requestLine.endsWith(" HTTP/1.0");
    m_inHead = false;
    m_requestLineRead = false;
    m_headBytes = 0;
    m_awaitsContinue = false;
    m_endsConnection = false;
    m_bodyLength = 0;
    m_sender = {};

    // Qt's parser must find the end of the body where this gate does, and so must the client: a
    // body is told by one plain Content-Length (of two, Qt reads the first), and any transfer
    // coding is refused (the client never sends one).
    const QList<QByteArray> lengths = headerValues(head.headers, "Content-Length");
    if (lengths.size() > 1 || !headerValues(head.headers, "Transfer-Encoding").isEmpty())
        return Verdict::malformed;
    const std::optional<qint64> length
        = lengths.isEmpty() ? std::optional<qint64>(0) : plainLength(lengths.first());
    if (!length)
        return Verdict::malformed;
    // Qt's server carries a WebSocket upgrade out through the handler only to answer it a second
    // time, so one is refused before the check, which would count or carry it out. Any other
    // upgrade is ignored: its fields never reach Qt.
    const QList<QByteArray> protocols = listElements(head.headers, "Upgrade");
    if (std::any_of(protocols.cbegin(), protocols.cend(), [](const QByteArray &protocol) {
            return isNamed(protocol.split('/').constFirst().trimmed(), "websocket");
        }))
        return Verdict::upgrade;
    const QList<QByteArray> expectations = listElements(head.headers, "Expect");
    if (!std::all_of(expectations.cbegin(), expectations.cend(), [](const QByteArray &expectation) {
            return isNamed(expectation, "100-continue");
        }))
        return Verdict::expectation;
    const qint64 declared = *length;
    head.announcesBody = declared > 0;
    Decision decision = m_check(head);
    if (declared > decision.bodyLimit)
        return Verdict::tooLarge;
    if (!decision.refusal.isEmpty()) {
        m_refusal = std::move(decision.refusal);
        return Verdict::refused;
    }
    // An HTTP/1.0 client does not wait for "100 Continue", and a request without a body has
    // nothing to wait with.
    m_awaitsContinue = !expectations.isEmpty() && !http10 && declared > 0;
    const QList<QByteArray> options = listElements(head.headers, "Connection");
    const auto names = [&options](QByteArrayView option) {
        return std::any_of(options.cbegin(), options.cend(),
                           [option](const QByteArray &named) { return isNamed(named, option); });
    };
    m_endsConnection = http10 ? !names("keep-alive") : names("close");
    m_inBody = declared > 0;
    m_bodyLength = declared;
    m_sender = std::move(decision.sender);
    m_remaining = declared;
    forParser += plainHead(requestLine, head.headers);
    return Verdict::pass;
}
