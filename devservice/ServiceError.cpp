#include "ServiceError.h"

#include "service/APIError.h"

QByteArray ServiceError::envelope() const
{
    return APIError::envelope(code, message);
}

QByteArray ServiceError::closingAnswer(const char *reason, bool toHeadRequest) const
{
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: application/json\r\nCache-Control: no-store\r\n";
    if (toHeadRequest)
        return head + "Connection: close\r\n\r\n";
    const QByteArray body = envelope();
    return head + "Content-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}
