#include "ServiceError.h"

#include "service/APIError.h"

QByteArray ServiceError::envelope() const
{
    return APIError::envelope(code, message);
}

QByteArray ServiceError::closingAnswer(const char *reason) const
{
    const QByteArray body = envelope();
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: application/json\r\nCache-Control: no-store\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}
