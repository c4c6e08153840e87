/*
 * Turns a refusal into its JSON envelope or into a complete HTTP/1.1 answer built as raw bytes.
 */
#include "ServiceError.h"

#include "service/APIError.h"

QByteArray ServiceError::envelope() const
{
    return APIError::envelope(code, message);
}

QByteArray ServiceError::closingAnswer(const char *reason, bool toHeadRequest) const
{
    return answer(reason, toHeadRequest, true);
}

QByteArray ServiceError::answer(const char *reason, bool toHeadRequest, bool closes) const
{
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: application/json\r\nCache-Control: no-store\r\n";
    // Either ending includes the blank line that closes the head, so Content-Length has to go in
    // before it.
    const QByteArray ending = closes ? "Connection: close\r\n\r\n" : "\r\n";
    if (toHeadRequest)
        return head + ending;
    const QByteArray body = envelope();
    return head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n" + ending + body;
}
