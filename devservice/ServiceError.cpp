#include "ServiceError.h"

#include "model/JsonCodec.h"

QByteArray ServiceError::envelope() const
{
    Json::Writer writer;
    writer.beginObject();
    writer.key(std::string_view("error"));
    writer.beginObject();
    writer.key(std::string_view("code"));
    writer.string(code);
    writer.key(std::string_view("message"));
    writer.string(message);
    writer.endObject();
    writer.endObject();
    return writer.take();
}

QByteArray ServiceError::closingAnswer(const char *reason) const
{
    const QByteArray body = envelope();
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: application/json\r\nCache-Control: no-store\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}
